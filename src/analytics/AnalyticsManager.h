#pragma once

#include <string>

#include "platform/core/Object.h"

namespace mw {

// The game's shared vocabulary of analytics events; lives for the whole run.
class AnalyticsManager : public Component {
    MW_COMPONENT(AnalyticsManager)
  public:
    MW_NESTED_ENUM(LevelModeType, NestMode, BeachMode, SeaMode, FreeMode)
    MW_NESTED_ENUM(ClickButton, MenuPlay, MenuExit, Inapplay, StartOk)
    MW_NESTED_ENUM(FunModeType, outDoor, inDoor)
    MW_NESTED_ENUM(PlayerColors, Orange, Blue, Pink, Green, Brown)

    static inline Ref<AnalyticsManager> instance;

    // Text last produced by each naming operation.
    std::string modeType;
    std::string buttonType;
    std::string funModeType;
    std::string currentPlayerColor;

    void awake() override;

    void InappPlayerNumber(int playerColors);
    void ClickButtonEvent(ClickButton clickButton);
    void FunModeStart(FunModeType type);
    void LevelStartEvent(LevelModeType levelModeType, int levelid);
    void LevelFailedEvent(LevelModeType levelModeType, int levelid);
    void LevelSuccessEvent(LevelModeType levelModeType, int levelid);

    std::string GetModeName(LevelModeType type);
    std::string GetBasicClick(ClickButton type);
    std::string GetFunModeName(FunModeType type);
    std::string GetPlayerColor(int playerColors);
    static int GetBeachLevel(int num);
    static int GetSeaLevel(int num);

    // Scene bindings take the enumerations as their integer values.
    void ClickButtonEventOp(int clickButton) { ClickButtonEvent(static_cast<ClickButton>(clickButton)); }
    void FunModeStartOp(int type) { FunModeStart(static_cast<FunModeType>(type)); }
};

// The naming rules of the level events.
namespace levelevents {
enum class Kind { Start, Restart, Failed, Success };
// The label of a level's mode (the level table's "NestMode", ...). A level of no mode reads
// as free mode when it starts or restarts and falls back to the nest label when it ends.
std::string modeLabel(Kind kind, const std::string& mode);
// "LevelStartNumber: 3_NestMode_Character: 1" and so on.
std::string eventName(Kind kind, int level, const std::string& mode, int skin);
}  // namespace levelevents

}  // namespace mw

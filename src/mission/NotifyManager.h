#pragma once

#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace mw {

class QuestManager;

// Shows a level's start-up hint, success line or failure line on a small panel for 2 s.
class NotifyManager : public Component {
    MW_COMPONENT(NotifyManager)
  public:
    static constexpr float kShowTime = 2;

    struct CutSceneInfo {
        MW_RECORD(CutSceneInfo)
        std::vector<std::string> info;
    };

    static inline Ref<NotifyManager> instance;

    Ref<GameObject> notifyPanel;
    std::vector<CutSceneInfo> startup_info;
    std::vector<std::string> success_info;
    std::vector<std::string> failed_info;
    Ref<QuestManager> qm;

    void start() override;

    void ShowStartUpInfo(int val);
    void ShowLevelSuccessInfo();
    void ShowLevelFailedInfo();
    void ShowRandomInfo(std::string text);
    // The running level's failure line on one line ("" when it has none).
    std::string failedLine() const;

  private:
    int level() const;
    void show(const std::string& text);
    Routine hideLater();
};

}  // namespace mw

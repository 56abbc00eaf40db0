/*
 * Turns enumerators and numbers into the wording of analytics events. The component's text getters
 * keep their result in a member and return a copy of it, while the level-number helpers are static
 * and touch no state. The event methods have empty bodies; only InappPlayerNumber produces output,
 * a debug line built through GetPlayerColor. The levelevents functions stand apart from the
 * component and build a full event name from their arguments alone.
 */
#include "analytics/AnalyticsManager.h"

#include "platform/core/Log.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/World.h"

namespace mw {

void AnalyticsManager::describe(Describe<AnalyticsManager>& d) {
    d.op("InappPlayerNumber", &AnalyticsManager::InappPlayerNumber)
        .op("ClickButtonEvent", &AnalyticsManager::ClickButtonEventOp)
        .op("FunModeStart", &AnalyticsManager::FunModeStartOp);
}
MW_REGISTER(AnalyticsManager)

void AnalyticsManager::awake() {
    keepSingleInstance(instance, *this, {.surviveLoads = true});
}

void AnalyticsManager::InappPlayerNumber(int playerColors) {
    logDebug("Inapp Player Selected  " + GetPlayerColor(playerColors));
}

// These have the texts at hand but report nothing in this game.
void AnalyticsManager::ClickButtonEvent(ClickButton) {}
void AnalyticsManager::FunModeStart(FunModeType) {}
void AnalyticsManager::LevelStartEvent(LevelModeType, int) {}
void AnalyticsManager::LevelFailedEvent(LevelModeType, int) {}
void AnalyticsManager::LevelSuccessEvent(LevelModeType, int) {}

// There is no default case: a value outside the enumeration leaves modeType alone, so the previous
// text comes back, or an empty one before the first call. GetBasicClick and GetFunModeName work
// the same way with their own members.
std::string AnalyticsManager::GetModeName(LevelModeType type) {
    switch (type) {
        case LevelModeType::NestMode:
            modeType = "Nest Mode";
            break;
        case LevelModeType::BeachMode:
            modeType = "Beach Mode";
            break;
        case LevelModeType::SeaMode:
            modeType = "Sea Mode";
            break;
        case LevelModeType::FreeMode:
            modeType = "Free Mode";
            break;
    }
    return modeType;
}

std::string AnalyticsManager::GetBasicClick(ClickButton type) {
    switch (type) {
        case ClickButton::MenuPlay:
            buttonType = "Main Menu Play Button Click";
            break;
        case ClickButton::MenuExit:
            buttonType = "Main Menu Exit Button Click";
            break;
        case ClickButton::Inapplay:
            buttonType = "Inapp Play Button Click";
            break;
        case ClickButton::StartOk:
            buttonType = "Start Ok Button Click";
            break;
    }
    return buttonType;
}

std::string AnalyticsManager::GetFunModeName(FunModeType type) {
    switch (type) {
        case FunModeType::outDoor:
            funModeType = "Fun Mode Out Door Start";
            break;
        case FunModeType::inDoor:
            funModeType = "Fun Mode In Door Start";
            break;
    }
    return funModeType;
}

std::string AnalyticsManager::GetPlayerColor(int playerColors) {
    // The order must match PlayerColors, since the index is that enumeration's integer value: 0 is
    // "Orange", 4 is "Brown". A new skin needs an entry here and a higher bound in the check
    // below.
    static const char* kNames[] = {"Orange", "Blue", "Pink", "Green", "Brown"};
    // An index outside the five skins names nothing rather than reading past the table.
    currentPlayerColor = playerColors >= 0 && playerColors < 5 ? kNames[playerColors] : "";
    return currentPlayerColor;
}

// Maps 10 to 17 onto 1 to 8, so 12 becomes 3. Numbers outside that range come back unchanged: 9
// stays 9 and 18 stays 18.
int AnalyticsManager::GetBeachLevel(int num) {
    return num >= 10 && num <= 17 ? num - 9 : num;
}

// Maps 20 to 23 onto 1 to 4, so 21 becomes 2; other numbers pass through unchanged.
int AnalyticsManager::GetSeaLevel(int num) {
    return num >= 20 && num <= 23 ? num - 19 : num;
}

namespace levelevents {

// A mode that is given goes in verbatim, unchecked against the known ones. The label ends in ": "
// because eventName appends the skin number directly after it.
std::string modeLabel(Kind kind, const std::string& mode) {
    if (!mode.empty()) return "_" + mode + "_Character: ";
    return kind == Kind::Start || kind == Kind::Restart ? "_FreeMode_Character: " : "_NestMode_Character: ";
}

std::string eventName(Kind kind, int level, const std::string& mode, int skin) {
    const char* prefix = "LevelStartNumber: ";
    switch (kind) {
        // Start needs no assignment, as prefix already holds its text.
        case Kind::Start:
            break;
        case Kind::Restart:
            prefix = "LevelRestartNumber: ";
            break;
        case Kind::Failed:
            prefix = "LevelFailedNumber: ";
            break;
        case Kind::Success:
            prefix = "LevelSuccessNumber: ";
            break;
    }
    // The level goes in as passed, without the beach or sea renumbering. Failed with level 12, no
    // mode and skin 2 gives "LevelFailedNumber: 12_NestMode_Character: 2".
    return prefix + std::to_string(level) + modeLabel(kind, mode) + std::to_string(skin);
}

}  // namespace levelevents
}  // namespace mw

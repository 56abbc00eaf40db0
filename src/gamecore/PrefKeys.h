#pragma once

// The preference keys the game reads and writes, spelled once.
namespace mw::prefkeys {

inline constexpr const char* kTotalScore = "TotalScore";
inline constexpr const char* kQuest = "Quest";
inline constexpr const char* kSavedQuest = "SavedQuest";
inline constexpr const char* kTutorial = "Tutorial";
inline constexpr const char* kPlayerName = "PlayerName";
inline constexpr const char* kPlayerVal = "playerVal";
inline constexpr const char* kSelectedLvl = "SelectedLvl_";
inline constexpr const char* kCurrentNestMode = "CurrentNestMode";
inline constexpr const char* kCurrentBeachMode = "CurrentBeachMode";
inline constexpr const char* kCurrentSeaMode = "CurrentSeaMode";
inline constexpr const char* kCar1 = "car1";
inline constexpr const char* kCar2 = "car2";
inline constexpr const char* kWatchYes = "WatchYes";
inline constexpr const char* kMusic = "music";
inline constexpr const char* kWatchV = "watchv";
inline constexpr const char* kWatchTime = "watchtime";
inline constexpr const char* kNameAdded = "NameAdded";
inline constexpr const char* kFreeModeLock = "FreeModeLock";
inline constexpr const char* kFreeMode = "FreeMode";
inline constexpr const char* kFirstDate = "Firstdate";
inline constexpr const char* kPrivacyPolicy = "PrivacyPolicy";
inline constexpr const char* kMyRewardKey = "MY_REWARD_KEY";
// Prefixes: "P1".."P4" the skins bought, "Class1".."Class5" the texture classes unlocked.
inline constexpr const char* kSkinPrefix = "P";
inline constexpr const char* kClassPrefix = "Class";

}  // namespace mw::prefkeys

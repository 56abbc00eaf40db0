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
// What the player wears, kept across restarts: skin index 0..4, gadget type (4 = none), colour 0..2.
inline constexpr const char* kWornSkin = "WornSkin";
inline constexpr const char* kWornGadget = "WornGadget";
inline constexpr const char* kWornGadgetColour = "WornGadgetColour";
// Free-mode exploration: one bit per shell found, 1 once the all-found bonus was paid, and the
// local day ("2027-01-02") whose first-flight bonus was paid.
inline constexpr const char* kShellsFound = "ShellsFound";
inline constexpr const char* kShellsAllPaid = "ShellsAllPaid";
inline constexpr const char* kFirstFlightDay = "FirstFlightDay";
// Prefixes: "P1".."P4" the skins bought, "Class1".."Class5" the texture classes unlocked.
inline constexpr const char* kSkinPrefix = "P";
inline constexpr const char* kClassPrefix = "Class";

}  // namespace mw::prefkeys

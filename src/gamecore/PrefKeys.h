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

}  // namespace mw::prefkeys

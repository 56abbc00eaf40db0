#pragma once

#include <optional>
#include <string>

#include "gamecore/PrefKeys.h"
#include "platform/core/Object.h"

namespace mw {

// Level progress: the keys of the three career modes, what the map writes when it opens,
// what a skip and a won level do to them. Sits next to the mission manager in the play scene;
// the static helpers are shared with the level map.
class CLProgress : public Component {
    MW_COMPONENT(CLProgress)
  public:
    struct CareerMode {
        std::string key;  // the mode's highest unlocked level
        int first = 0;
        int last = 0;
        int panel = 0;  // nest 0, beach 1, sea 2: the map's panel and button parent
    };
    enum class AfterWin { Stay, MainMenu, LevelMap };

    // key = currentLevel + 1, and the map's lock bound raised to it (never lowered).
    void updateLevel(const std::string& key, int currentLevel);
    int getUpdatedLevel(const std::string& key, int currentLevel);
    void ResetData();

    // The career mode chosen in the main menu (nest before beach before sea), if any.
    static std::optional<CareerMode> careerMode();
    static bool freeModeChosen();
    static CareerMode nestMode() { return {prefkeys::kCurrentNestMode, 0, 6, 0}; }
    static CareerMode beachMode() { return {prefkeys::kCurrentBeachMode, 10, 17, 1}; }
    static CareerMode seaMode() { return {prefkeys::kCurrentSeaMode, 20, 23, 2}; }
    // The map opening for a mode: a key never written starts at the mode's first level, and
    // the lock bound becomes the key. Returns the key's value.
    static int openMode(const CareerMode& mode);
    // After leaving the success box of level questId: the mode key becomes questId + 1 (even
    // when lower) unless it already holds the mode's last level. questId follows the key.
    // Says which scene the next control goes to; nothing is loaded here.
    static AfterWin advanceAfterWin(int& questId);
};

}  // namespace mw

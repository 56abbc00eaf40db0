/*
 * Stores level progress per career mode, beside one shared saved quest. The menu's choice selects
 * a mode's key with its first and last level; openMode() copies that mode's level into the saved
 * quest, and advanceAfterWin() moves the mode's key on and tells the caller where to go next.
 */
#include "mission/CLProgress.h"

#include "gamecore/MenuChoices.h"
#include "gamecore/PrefKeys.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"

namespace mw {

void CLProgress::describe(Describe<CLProgress>& d) {
    d.op("ResetData", &CLProgress::ResetData);
}
MW_REGISTER(CLProgress)

void CLProgress::updateLevel(const std::string& key, int currentLevel) {
    Prefs::setInt(key, currentLevel + 1);
    // The saved quest can rise here but not fall: winning level 4 stores 5 under the key, which
    // lifts a saved 3 to 5 but leaves a saved 7.
    if (Prefs::getInt(prefkeys::kSavedQuest) < Prefs::getInt(key)) {
        Prefs::setInt(prefkeys::kSavedQuest, Prefs::getInt(key));
        logDebug("Proceed to level : " + std::to_string(currentLevel + 1));
    }
}

int CLProgress::getUpdatedLevel(const std::string& key, int currentLevel) {
    Prefs::setInt(key, currentLevel + 1);
    if (Prefs::getInt(prefkeys::kSavedQuest) < Prefs::getInt(key))
        Prefs::setInt(prefkeys::kSavedQuest, Prefs::getInt(key));
    return Prefs::getInt(key);
}

void CLProgress::ResetData() {
    Prefs::setInt(prefkeys::kSavedQuest, 0);
}

std::optional<CLProgress::CareerMode> CLProgress::careerMode() {
    const ChosenModes* chosen = chosenmode::current();
    if (!chosen) return std::nullopt;
    // If several flags are set, nest wins over beach and beach over sea.
    if (chosen->nestmode) return nestMode();
    if (chosen->beachmode) return beachMode();
    if (chosen->seamode) return seaMode();
    return std::nullopt;
}

bool CLProgress::freeModeChosen() {
    const ChosenModes* chosen = chosenmode::current();
    return chosen && chosen->freemode;
}

int CLProgress::openMode(const CareerMode& mode) {
    // A stored 0 counts as not started and becomes the mode's first level.
    if (Prefs::getInt(mode.key) == 0) Prefs::setInt(mode.key, mode.first);
    Prefs::setInt(prefkeys::kSavedQuest, Prefs::getInt(mode.key));
    return Prefs::getInt(mode.key);
}

CLProgress::AfterWin CLProgress::advanceAfterWin(int& questId) {
    auto mode = careerMode();
    if (!mode) return freeModeChosen() ? AfterWin::MainMenu : AfterWin::Stay;
    // Tested before the increment, so at the last level both questId and the key stay unchanged.
    if (Prefs::getInt(mode->key) == mode->last) return AfterWin::MainMenu;
    questId += 1;
    Prefs::setInt(mode->key, questId);
    return AfterWin::LevelMap;
}

}  // namespace mw

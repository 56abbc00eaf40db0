/*
 * Shows the lock over free mode according to stored preferences and lets the player open, accept
 * or decline an offer. start() sets the lock button and ties Unlock() to the mediation manager's
 * FreeMode event. OpenLockPanel() turns the controls off, and both answers, WatchVid() and
 * NoUnlock(), turn them on again.
 */
#include "flow/ModeSelection.h"

#include "ads/MediationManager.h"
#include "funmode/DuckFeatures.h"
#include "gamecore/ControlsLock.h"
#include "gamecore/PrefKeys.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefStore.h"

namespace mw {

void ModeSelection::describe(Describe<ModeSelection>& d) {
    d.field("Tutoralpanel", &ModeSelection::Tutoralpanel)
        .field("lockbtn", &ModeSelection::lockbtn)
        .field("lockPanel", &ModeSelection::lockPanel)
        .field("Df", &ModeSelection::Df)
        .op("OpenLockPanel", &ModeSelection::OpenLockPanel)
        .op("WatchVid", &ModeSelection::WatchVid)
        .op("NoUnlock", &ModeSelection::NoUnlock)
        .op("Unlock", &ModeSelection::Unlock)
        .op("PlayFreeMode", &ModeSelection::PlayFreeMode);
}
MW_REGISTER(ModeSelection)

void ModeSelection::start() {
    Df = Ref<DuckFeatures>(world().findObjectOfType<DuckFeatures>());
    MediationManager::FreeMode.subscribe(this, &ModeSelection::Unlock);
    if (lockbtn) lockbtn->setActive(Prefs::getInt(prefkeys::kFreeMode) == 0);
    if (Prefs::getInt(prefkeys::kTutorial) == 0 && Tutoralpanel) Tutoralpanel->setActive(true);
}

// Pairs with the subscription in start(), so the event does not call into a menu that has been
// disabled.
void ModeSelection::onDisable() {
    MediationManager::FreeMode.unsubscribe(this, &ModeSelection::Unlock);
}

void ModeSelection::OpenLockPanel() {
    if (lockPanel) lockPanel->setActive(true);
    controlslock::off();
}

void ModeSelection::WatchVid() {
    controlslock::on();
    // The offer's video is a rewarded one; it pays as the free-coin controls' videos do.
    MediationManager::AskRewardedVideo();
}

void ModeSelection::NoUnlock() {
    controlslock::on();
}

// Runs from the FreeMode event or as a registered op. It hides the button only; lockPanel keeps
// its state.
void ModeSelection::Unlock() {
    if (lockbtn) lockbtn->setActive(false);
}

void ModeSelection::PlayFreeMode() {
    world().loadScene("Loading");
}

}  // namespace mw

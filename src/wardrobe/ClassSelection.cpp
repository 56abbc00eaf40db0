/*
 * Runs a screen that unlocks texture classes with coins or after a video. CheckPanel stores the
 * touched class in checkvalue and opens either the purchase panel or the video panel. UnlockScore
 * and ifVideoWatched later act on that stored number, so CheckPanel has to come first. Both go
 * through Unlock, which ends in Level to refresh the coin count and the locks.
 */
#include "wardrobe/ClassSelection.h"

#include "gamecore/Wallet.h"
#include "platform/core/Log.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Ui.h"
#include "wardrobe/SelectTexture.h"

namespace mw {

void ClassSelection::describe(Describe<ClassSelection>& d) {
    d.field("Score", &ClassSelection::Score)
        .field("LockButton", &ClassSelection::LockButton)
        .field("CanvasWatchvideo", &ClassSelection::CanvasWatchvideo)
        .field("CanvasUnlock", &ClassSelection::CanvasUnlock)
        .field("ShowScore", &ClassSelection::ShowScore)
        .op("CheckPanel", &ClassSelection::CheckPanel)
        .op("UnlockScore", &ClassSelection::UnlockScore)
        .op("No", &ClassSelection::No)
        .op("watchVideo", &ClassSelection::watchVideo)
        .op("ifVideoWatched", &ClassSelection::ifVideoWatched)
        .op("ifVideoNotWatched", &ClassSelection::ifVideoNotWatched)
        .op("Unlock", &ClassSelection::Unlock)
        .op("Level", &ClassSelection::Level)
        .op("Reset", &ClassSelection::Reset);
}
MW_REGISTER(ClassSelection)

void ClassSelection::awake() {
    // The function-local static registers the reset handler once, however many instances wake up.
    [[maybe_unused]] static const bool reset = classstate::onReset([] { checkvalue = 0; });
    // The live screen is kept across loads before a second one steps aside.
    if (instance) world().dontDestroyOnLoad(instance->gameObject());
    keepSingleInstance(instance, *this, {.removeObject = false});
}

void ClassSelection::start() {
    // keepSingleInstance in awake has already settled which instance stays; another one must not
    // touch the panels or keys.
    if (instance.get() != this) return;  // stepping aside
    setActive(CanvasWatchvideo, false);
    setActive(CanvasUnlock, false);
    Score = wallet::read();
    if (ShowScore) ShowScore->text = std::to_string(Score);
    // Creates the class keys before Level asks for the locks to be drawn.
    textureclass::createMissingKeys();
    Level();
}

void ClassSelection::Level() {
    Score = wallet::read();
    if (ShowScore) ShowScore->text = std::to_string(Score);
    textureclass::showLocks(LockButton);
}

void ClassSelection::CheckPanel(int LevelNo) {
    checkvalue = LevelNo;
    // Uses the Score last read by start, Level or UnlockScore, not a fresh wallet value.
    const bool buys =
        textureclass::affords(kPricePerClass, checkvalue, textureclass::AtThePrice::Refused, Score);
    logDebug(std::to_string(checkvalue) + " " + std::to_string(Score));
    setActive(buys ? CanvasUnlock : CanvasWatchvideo, true);
}

void ClassSelection::UnlockScore() {
    logDebug(std::to_string(wallet::read()));
    // The price follows from the class: class 3 at 100 per class number costs 300.
    Score = textureclass::pay(kPricePerClass, checkvalue);
    setText(ShowScore, std::to_string(Score));
    setActive(CanvasUnlock, false);
    Unlock(checkvalue);
}

void ClassSelection::Unlock(int levelno) {
    textureclass::unlock(levelno);
    Level();
}

void ClassSelection::No() {
    setActive(CanvasWatchvideo, false);
    setActive(CanvasUnlock, false);
}

void ClassSelection::watchVideo() {
    logDebug(std::to_string(checkvalue));
    // Closing the panel unlocks nothing; that waits for ifVideoWatched.
    setActive(CanvasWatchvideo, false);
}

void ClassSelection::ifVideoWatched() {
    Unlock(checkvalue);
    setActive(CanvasWatchvideo, false);
}

void ClassSelection::ifVideoNotWatched() {
    world().loadScene("Class Selection");
}

void ClassSelection::Reset() {
    textureclass::relockAll();
    Level();
}

}  // namespace mw

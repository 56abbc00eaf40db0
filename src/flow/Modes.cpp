/*
 * Keeps the free-mode lock picture in step with the stored career progress and starts either mode.
 * Each play method stores its choice under kFreeMode before it loads a scene, so the value is
 * already there when that scene starts.
 */
#include "flow/Modes.h"

#include "flow/watchvideo.h"
#include "gamecore/PrefKeys.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefStore.h"

namespace mw {

void Modes::describe(Describe<Modes>& d) {
    d.field("CnvFreeMode", &Modes::CnvFreeMode)
        .field("lockImage", &Modes::lockImage)
        .op("playCareerMode", &Modes::playCareerMode)
        .op("playFreeMode", &Modes::playFreeMode)
        .op("showCnvFreeMode", &Modes::showCnvFreeMode)
        .op("hideCnvFreeMode", &Modes::hideCnvFreeMode)
        .op("watchVideo", &Modes::watchVideo)
        .op("hideLocker", &Modes::hideLocker);
}
MW_REGISTER(Modes)

void Modes::start() {
    // The comparison is strict: a stored quest of 8 changes nothing, 9 writes "unlocked". It must
    // come before the read below, which then sees the new value in the same start().
    if (Prefs::getInt(prefkeys::kQuest) > 8) Prefs::setString(prefkeys::kFreeModeLock, "unlocked");
    const bool unlocked =
        Prefs::hasKey(prefkeys::kFreeModeLock) && Prefs::getString(prefkeys::kFreeModeLock) == "unlocked";
    if (lockImage) lockImage->setActive(!unlocked);
}

void Modes::playCareerMode() {
    Prefs::setInt(prefkeys::kFreeMode, 0);
    logDebug("Career Mode");
    world().loadScene("InAppPurchase");
}

void Modes::playFreeMode() {
    Prefs::setInt(prefkeys::kFreeMode, 1);
    logDebug("Free Mode");
    world().loadScene("Loading");
}

void Modes::showCnvFreeMode() {
    if (CnvFreeMode) CnvFreeMode->setActive(true);
}

void Modes::hideCnvFreeMode() {
    if (CnvFreeMode) CnvFreeMode->setActive(false);
}

void Modes::hideLocker() {
    if (CnvFreeMode) CnvFreeMode->setActive(false);
    if (lockImage) lockImage->setActive(false);
}

// The video is left to a watchvideo component on this same object; without one the call does
// nothing.
void Modes::watchVideo() {
    if (auto* gate = getComponent<watchvideo>()) gate->watchVideo();
}

}  // namespace mw

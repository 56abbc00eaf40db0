/*
 * Runs the door sequence for both zone types, which differ only in their fade time, wait time and
 * side. A collider tagged Player starts Fade, which whitens the screen, moves the player and swaps
 * the sets after one wait, then clears the screen over a second wait.
 */
#include "funmode/DoorZone.h"

#include "platform/physics/Collider.h"
#include "platform/ui/Graphic.h"

namespace mw {

void InsideObject::describe(Describe<InsideObject>& d) {
    describeDoor(d);
}
MW_REGISTER(InsideObject)

void OutsideObject::describe(Describe<OutsideObject>& d) {
    describeDoor(d);
}
MW_REGISTER(OutsideObject)

void DoorZone::start() {
    if (!WhiteScreen) return;
    WhiteScreen->gameObject().setActive(false);
    WhiteScreen->setAlpha(0);
}

void DoorZone::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    startCoroutine(Fade(Ref<GameObject>(&other.gameObject())));
}

void DoorZone::Fadein() {
    if (WhiteScreen) WhiteScreen->crossFadeAlpha(1, fadeTime_, false);
}

void DoorZone::FadeOut() {
    if (WhiteScreen) WhiteScreen->crossFadeAlpha(0, fadeTime_, true);
}

Routine DoorZone::Fade(Ref<GameObject> player) {
    fades += 1;
    if (WhiteScreen) {
        // start switched the image off, so it has to be active again, and at alpha 0, before
        // Fadein raises it.
        WhiteScreen->gameObject().setActive(true);
        WhiteScreen->setAlpha(0);
    }
    Fadein();
    co_await wait(waitTime_);
    // The switch happens under the white, before it is fully opaque.
    if (player && PlayerPosition) player->transform().setPosition(PlayerPosition->transform().position());
    if (InsideObjects) InsideObjects->setActive(inside_);
    for (auto& o : OutsideObjects)
        if (o) o->setActive(!inside_);
    FadeOut();
    co_await wait(waitTime_);
    // The second wait is shorter than the fade: for InsideObject the image goes off 2 s into a 3 s
    // fade-out.
    if (WhiteScreen) WhiteScreen->gameObject().setActive(false);
}

}  // namespace mw

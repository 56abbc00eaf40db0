/*
 * Walks the gull to a door by coroutine with the controls locked, waits for something else to
 * carry it through, then turns it to FaceOnArrival and unlocks. GoInside and GoOutside differ only
 * in the door they pass to walkTo. Independently of the walk, update shows the controls that match
 * the side IndoorSet reports.
 */
#include "funmode/DoorWalk.h"

#include "funmode/DuckFeatures.h"
#include "gamecore/ControlsLock.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"

namespace mw {

void DoorWalk::describe(Describe<DoorWalk>& d) {
    d.field("Gull", &DoorWalk::Gull)
        .field("Df", &DoorWalk::Df)
        .field("OutdoorDoor", &DoorWalk::OutdoorDoor)
        .field("IndoorDoor", &DoorWalk::IndoorDoor)
        .field("IndoorSet", &DoorWalk::IndoorSet)
        .field("OutdoorOnly", &DoorWalk::OutdoorOnly)
        .field("IndoorOnly", &DoorWalk::IndoorOnly)
        .field("Speed", &DoorWalk::Speed)
        .field("FaceOnArrival", &DoorWalk::FaceOnArrival)
        .field("settle", &DoorWalk::settle)
        .state("walking", &DoorWalk::walking)
        .op("GoInside", &DoorWalk::GoInside)
        .op("GoOutside", &DoorWalk::GoOutside);
}
MW_REGISTER(DoorWalk)

void DoorWalk::update() {
    const bool inside = IndoorSet && IndoorSet->activeSelf();
    // Only objects in the wrong state are touched, so setActive is not called again every frame.
    for (auto& o : OutdoorOnly)
        if (o && o->activeSelf() == inside) o->setActive(!inside);
    for (auto& o : IndoorOnly)
        if (o && o->activeSelf() != inside) o->setActive(inside);
}

void DoorWalk::GoInside() {
    if (!walking) startCoroutine(walkTo(OutdoorDoor));
}

void DoorWalk::GoOutside() {
    if (!walking) startCoroutine(walkTo(IndoorDoor));
}

Routine DoorWalk::walkTo(Ref<GameObject> door) {
    if (!Gull || !door) co_return;
    if (!Df) Df = Ref<DuckFeatures>(world().findObjectOfType<DuckFeatures>());
    controlslock::off();
    walking = true;
    Animator* anim = Gull->getComponent<Animator>();
    if (anim) anim->setBool("walk", true);
    Vec3 last = Gull->transform().position();
    // Until the door zone moves the gull away (or it stands in the door and nothing happens).
    for (float t = 0; t < 20.0f; t += Time::deltaTime()) {
        co_await nextFrame();
        if (!Gull || !door) co_return;
        Vec3 at = Gull->transform().position();
        // last is the position this loop set, so the distance counts only moves made by others;
        // more than 1 is taken as the jump through the door.
        if (glm::length(at - last) > 1.0f) break;
        Vec3 to = door->transform().position() - at;
        to.y = 0;
        const float left = glm::length(to);
        // Also keeps the divisions by left away from zero.
        if (left < 0.05f) break;
        Gull->transform().setForward(to / left);
        // The min prevents overshoot: at Speed 1.5 and a 0.1 s frame the step is 0.15, but with
        // 0.06 left it moves 0.06.
        at += to / left * std::min(left, Speed * Time::deltaTime());
        Gull->transform().setPosition(at);
        last = at;
    }
    if (!Gull) co_return;
    if (anim) anim->setBool("walk", false);
    Gull->transform().setEulerAngles(FaceOnArrival);
    // walking stays true through this wait, so no second walk can begin before the controls
    // return.
    co_await wait(settle);
    walking = false;
    controlslock::on();
}

}  // namespace mw

/*
 * Lets callers drive the seagull, its camera and its player rig through plain functions, without
 * knowing the component classes. Functions that need a component look it up at each call and do
 * nothing, or return false or null, when it is absent; no reference is kept between calls.
 */
#include "mission/SeagullLink.h"

#include "platform/core/Object.h"
#include "seagull/VehicleCamera.h"
#include "seagull/dogsactive.h"
#include "seagull/flying.h"
#include "seagull/gameplay.h"

namespace mw::seagull {

namespace {
// A null hero is accepted and treated like one without the component.
flying* flight(GameObject* hero) {
    return hero ? hero->getComponent<flying>() : nullptr;
}
}  // namespace

void takeOff(GameObject* hero) {
    flying* f = flight(hero);
    if (!f) return;
    // A landing still under way (the tutorial's last step) would pull the level's start down.
    f->Nofly = false;
    f->flyingin();
}

bool inFlight(GameObject* hero) {
    flying* f = flight(hero);
    return f && f->flying_status;
}

bool flightSound(GameObject* hero) {
    flying* f = flight(hero);
    return f && f->Flying;
}

void placeAt(GameObject& player, Vec3 position, Quat rotation) {
    player.transform().setPositionAndRotation(position, rotation);
}

// Only the component is switched; the camera's object stays active or inactive as it was.
void followCamera(GameObject& mainCam, bool on) {
    if (auto* c = mainCam.getComponent<VehicleCamera>()) c->setEnabled(on);
}

void rigComponents(GameObject& manager, bool on) {
    if (auto* rig = manager.getComponent<dogsactive>()) {
        if (on)
            rig->enableComponents();
        else
            rig->disableComponents();
    }
}

int modelIndex() {
    return gameplay::count;
}

Animator* rigAnimator(GameObject& manager) {
    auto* rig = manager.getComponent<dogsactive>();
    return rig ? rig->activeAnimator() : nullptr;
}

}  // namespace mw::seagull

#include "seagull/DriveZone.h"

#include "mission/SeagullLink.h"
#include "platform/input/MovementJoystick.h"
#include "platform/physics/Collider.h"
#include "seagull/Tranformation.h"
#include "seagull/dogsactive.h"

namespace mw {

void DriveZone::describe(Describe<DriveZone>& d) {
    d.field("Manager", &DriveZone::Manager)
        .field("wheel", &DriveZone::wheel)
        .field("parking", &DriveZone::parking);
}
MW_REGISTER(DriveZone)

Tranformation* DriveZone::swap() const {
    return Manager ? Manager->getComponent<Tranformation>() : nullptr;
}

bool DriveZone::mine() const {
    const Tranformation* t = swap();
    return t && t->driving && t->vehicle.get() == &gameObject();
}

void DriveZone::start() {
    if (Transform* a = transform().find("ArrowObject")) a->gameObject().setActive(false);
}

void DriveZone::update() {
    const bool now = mine();
    // Just got in: the arrow (taken by the swap as the vehicle's) turns to the bay.
    if (now && !driving_ && parking)
        if (Tranformation* t = swap()) t->changeArrowDelay(parking);
    driving_ = now;
    // The swap hides the arrow when the gull gets out; while it drives, the arrow leads.
    if (!now) return;
    if (Transform* a = transform().find("ArrowObject"); a && !a->gameObject().activeSelf())
        a->gameObject().setActive(true);
}

void DriveZone::onTriggerEnter(Collider& other) {
    Tranformation* t = swap();
    if (!t || t->driving || other.gameObject().tag != "Player") return;
    // Only from the ground: getting out puts the gull down at its own height. The soaring
    // glider passing low is no driver either.
    if (t->flying || seagull::inFlight(&other.gameObject())) return;
    t->showDriveButton(Ref<GameObject>(&gameObject()));
    if (wheel) {
        wheel->xAxisTarget = Ref<GameObject>(&gameObject());
        wheel->yAxisTarget = Ref<GameObject>(&gameObject());
    }
}

void DriveZone::onTriggerExit(Collider& other) {
    Tranformation* t = swap();
    if (!t || t->driving || other.gameObject().tag != "Player") return;
    if (t->vehicle.get() == &gameObject()) t->hideDriveButton();
}

}  // namespace mw

/*
 * Reaches the flight, camera and rig components by type name and calls their operations and fields
 * through reflection, so no header of theirs is needed here. A missing component makes a query
 * answer false and a command do nothing.
 */
#include "mission/SeagullLink.h"

#include "platform/core/Object.h"
#include "platform/core/Reflect.h"

namespace mw::seagull {

namespace {
Component* part(GameObject* go, const char* type) {
    return go ? go->getComponent(type) : nullptr;
}
// Gets a bool by serialising the field to JSON. An absent component, an unknown field name or a
// non-boolean value all read as false, so renaming a field elsewhere changes the answer here
// without a build error.
bool flag(Component* c, const char* name) {
    if (!c) return false;
    const TypeInfo& t = c->typeInfo();
    const FieldInfo* f = t.field(name);
    if (!f) return false;
    WriteContext w;
    const Json j = f->write(t.self(c), w);
    return j.is_boolean() && j.get<bool>();
}
}  // namespace

void takeOff(GameObject* hero) {
    if (Component* f = part(hero, "flying")) f->callOp("flyingin");
}

bool inFlight(GameObject* hero) {
    return flag(part(hero, "flying"), "flying_status");
}

bool flightSound(GameObject* hero) {
    return flag(part(hero, "flying"), "Flying");
}

void placeAt(GameObject& player, Vec3 position, Quat rotation) {
    player.transform().setPositionAndRotation(position, rotation);
}

void followCamera(GameObject& mainCam, bool on) {
    if (Component* c = mainCam.getComponent("VehicleCamera")) c->setEnabled(on);
}

void rigComponents(GameObject& manager, bool on) {
    if (Component* rig = manager.getComponent("dogsactive"))
        rig->callOp(on ? "enableComponents" : "disableComponents");
}

int modelIndex() {
    return 0;
}

Animator* rigAnimator(GameObject& manager) {
    (void)manager;
    return nullptr;
}

}  // namespace mw::seagull

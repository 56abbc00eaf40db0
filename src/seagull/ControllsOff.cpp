/*
 * Each frame, reads a flag from the player's cutscene component and, while it is set, switches
 * four control objects off; nothing here switches them on again.
 */
#include "seagull/ControllsOff.h"

namespace mw {

void ControllsOff::describe(Describe<ControllsOff>& d) {
    d.field("Player", &ControllsOff::Player)
        .field("Joystick", &ControllsOff::Joystick)
        .field("PlayerCfpp", &ControllsOff::PlayerCfpp)
        .field("Singlefire", &ControllsOff::Singlefire)
        .field("Multiplefire", &ControllsOff::Multiplefire);
}
MW_REGISTER(ControllsOff)

// The ride cutscene is read by name: its class comes with the level cutscenes.
bool ControllsOff::rideHoldsControls() const {
    if (!Player) return false;
    Component* ride = Player->getComponent("BikeCutscene");
    if (!ride) return false;
    const FieldInfo* flag = ride->typeInfo().field("controlsoff");
    if (!flag) return false;
    WriteContext w;
    // The value is read in its written form, as the class is unknown here. A missing player,
    // component or field, or a non-boolean value, counts as false.
    const Json v = flag->write(ride->typeInfo().self(ride), w);
    return v.is_boolean() && v.get<bool>();
}

void ControllsOff::update() {
    if (!rideHoldsControls()) return;
    for (Ref<GameObject>* o : {&Joystick, &PlayerCfpp, &Singlefire, &Multiplefire})
        if (*o) (*o)->setActive(false);
}

}  // namespace mw

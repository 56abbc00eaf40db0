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

void ControllsOff::update() {}
bool ControllsOff::rideHoldsControls() const {
    return false;
}

}  // namespace mw

#include "seagull/ControllsOff.h"

#include "gamecore/ControlsLock.h"

namespace mw {

void ControllsOff::describe(Describe<ControllsOff>& d) {
    d.field("Player", &ControllsOff::Player)
        .field("Joystick", &ControllsOff::Joystick)
        .field("PlayerCfpp", &ControllsOff::PlayerCfpp)
        .field("Singlefire", &ControllsOff::Singlefire)
        .field("Multiplefire", &ControllsOff::Multiplefire);
}
MW_REGISTER(ControllsOff)

// The ride cutscene comes with the level cutscenes, a floor up: it is found by what it does.
bool ControllsOff::rideHoldsControls() const {
    if (!Player) return false;
    for (const HoldsControls* h : Player->getComponents<HoldsControls>())
        if (h->holdsControlsOff()) return true;
    return false;
}

void ControllsOff::update() {
    if (!rideHoldsControls()) return;
    for (Ref<GameObject>* o : {&Joystick, &PlayerCfpp, &Singlefire, &Multiplefire})
        if (*o) (*o)->setActive(false);
}

}  // namespace mw

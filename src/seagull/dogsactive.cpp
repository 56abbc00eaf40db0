#include "seagull/dogsactive.h"

#include "platform/anim/Animator.h"
#include "platform/input/MovementJoystick.h"

namespace mw {

void dogsactive::describe(Describe<dogsactive>& d) {
    d.field("germanshepherds", &dogsactive::germanshepherds)
        .field("models", &dogsactive::models)
        .field("Anim", &dogsactive::Anim)
        .field("joysticks", &dogsactive::joysticks)
        .field("cams", &dogsactive::cams)
        .field("completed", &dogsactive::completed)
        .field("Joystick", &dogsactive::Joystick)
        .field("Player", &dogsactive::Player)
        .field("PlayerTexture", &dogsactive::PlayerTexture)
        .op("enableComponents", &dogsactive::enableComponents)
        .op("disableComponents", &dogsactive::disableComponents);
}
MW_REGISTER(dogsactive)

void dogsactive::start() {}
void dogsactive::enableComponents() {}
void dogsactive::disableComponents() {}
Animator* dogsactive::activeAnimator() const {
    return nullptr;
}

}  // namespace mw

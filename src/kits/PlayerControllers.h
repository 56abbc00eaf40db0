#pragma once

#include "platform/core/World.h"

namespace mw {

// The flight kit's controls on a flying model: braking and the weapon in hand.
class PlayerControllers : public Component {
    MW_COMPONENT(PlayerControllers)
  public:
    int weaponCount = 2;
    int weapon = 0;
    bool braking = false;
    int brakes = 0;

    void brake();
    void weaponSwitch();
};

}  // namespace mw

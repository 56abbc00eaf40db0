#pragma once

#include "platform/core/World.h"

namespace mw {

class MovementJoystick;

// The flight kit's controls on a flying model: it soars forward on its own, the stick turns it
// (x) and climbs or dives (y), and the brake slows it to a hover-like glide. The weapon in hand
// belongs to the kit's other games.
class PlayerControllers : public Component {
    MW_COMPONENT(PlayerControllers)
  public:
    int weaponCount = 2;
    int weapon = 0;
    bool braking = false;
    int brakes = 0;

    Ref<MovementJoystick> stick;  // without one the model stays where it is put
    float speed = 12;             // forward, metres per second
    float brakeSpeed = 3;         // forward while braking
    float turnSpeed = 70;         // degrees per second at full stick
    float climbSpeed = 5;         // metres per second at full stick
    float ceiling = 60;           // no higher than this

    // Shown again, it is off the brake: the swap that shows it then always starts it braked.
    void onEnable() override { braking = false; }
    void update() override;
    void brake();
    void weaponSwitch();
};

}  // namespace mw

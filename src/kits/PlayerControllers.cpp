/*
 * Flies a model forward each frame, with the stick setting turn and climb. The turn comes first,
 * so the motion follows the new heading; it then goes through the object's mover or, without one,
 * straight to the position. brake() just flips a flag that the next update reads.
 */
#include "kits/PlayerControllers.h"

#include <algorithm>

#include "platform/input/MovementJoystick.h"

namespace mw {

void PlayerControllers::describe(Describe<PlayerControllers>& d) {
    d.field("weaponCount", &PlayerControllers::weaponCount)
        .field("weapon", &PlayerControllers::weapon)
        .field("stick", &PlayerControllers::stick)
        .field("speed", &PlayerControllers::speed)
        .field("brakeSpeed", &PlayerControllers::brakeSpeed)
        .field("turnSpeed", &PlayerControllers::turnSpeed)
        .field("climbSpeed", &PlayerControllers::climbSpeed)
        .field("ceiling", &PlayerControllers::ceiling)
        .state("braking", &PlayerControllers::braking)
        .op("brake", &PlayerControllers::brake)
        .op("weaponSwitch", &PlayerControllers::weaponSwitch);
}
MW_REGISTER(PlayerControllers)

void PlayerControllers::update() {
    if (!stick) return;
    const float dt = Time::deltaTime();
    const Vec2 v = stick->value();
    Transform& t = transform();
    if (v.x != 0) t.rotate(kVec3Up, turnSpeed * v.x * dt, Space::World);
    Vec3 motion = t.forward() * ((braking ? brakeSpeed : speed) * dt);
    // Height comes from the stick alone, so the model's pitch must not add to it.
    motion.y = 0;
    float climb = climbSpeed * v.y * dt;
    // At height 59.95 under a ceiling of 60, a climb of 0.1 is cut to 0.05.
    if (t.position().y + climb > ceiling) climb = std::max(0.0f, ceiling - t.position().y);
    motion.y = climb;
    // Walls and roofs stop it where it has a mover; the ground lands nothing, it glides along.
    if (auto* mover = getComponent<Mover>())
        mover->moveBy(motion);
    else
        t.setPosition(t.position() + motion);
}

void PlayerControllers::brake() {
    braking = !braking;
    ++brakes;
}

void PlayerControllers::weaponSwitch() {
    // Two weapons cycle 0, 1, 0; a count of zero or less gives 0 and avoids a modulo by zero.
    weapon = weaponCount > 0 ? (weapon + 1) % weaponCount : 0;
}

}  // namespace mw

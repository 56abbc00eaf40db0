/*
 * Keeps a brake toggle with a count of its uses, and a weapon index that cycles.
 */
#include "kits/PlayerControllers.h"

namespace mw {

void PlayerControllers::describe(Describe<PlayerControllers>& d) {
    d.field("weaponCount", &PlayerControllers::weaponCount)
        .field("weapon", &PlayerControllers::weapon)
        .op("brake", &PlayerControllers::brake)
        .op("weaponSwitch", &PlayerControllers::weaponSwitch);
}
MW_REGISTER(PlayerControllers)

void PlayerControllers::brake() {
    braking = !braking;
    ++brakes;
}

void PlayerControllers::weaponSwitch() {
    // With 2 weapons, 0 goes to 1 and 1 back to 0. A count of zero or less gives 0, which avoids a
    // division by zero.
    weapon = weaponCount > 0 ? (weapon + 1) % weaponCount : 0;
}

}  // namespace mw

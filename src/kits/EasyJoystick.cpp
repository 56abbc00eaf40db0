/*
 * Registers the joystick component and exposes its speed pair as a field.
 */
#include "kits/EasyJoystick.h"

namespace mw {
void EasyJoystick::describe(Describe<EasyJoystick>& d) {
    d.field("speed", &EasyJoystick::speed);
}
MW_REGISTER(EasyJoystick)
}  // namespace mw

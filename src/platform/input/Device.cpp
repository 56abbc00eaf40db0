#include "platform/input/Device.h"

#include "platform/input/Gamepad.h"
#include "platform/prefs/Settings.h"

namespace mw {
namespace {
int vibrations = 0;
}

void Device::vibrate() {
    if (!Settings::vibration()) return;
    // No motor on the desktop: the request is counted, and a gamepad rumbles in its place.
    ++vibrations;
    Gamepad::rumble(0.6f, 0.25f);
}
int Device::vibrateCount() {
    return vibrations;
}
void Device::resetVibrateCount() {
    vibrations = 0;
}

}  // namespace mw

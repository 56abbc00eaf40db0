#include "platform/input/Device.h"

namespace mw {
namespace {
int vibrations = 0;
}

void Device::vibrate() {
    // No motor on the desktop: the request is only counted.
    ++vibrations;
}
int Device::vibrateCount() {
    return vibrations;
}
void Device::resetVibrateCount() {
    vibrations = 0;
}

}  // namespace mw

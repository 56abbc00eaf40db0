#pragma once

// The phone's own hardware beyond the screen. Desktop and headless runs count the
// requests so tests can see them.

namespace mw {

class Device {
  public:
    static void vibrate();
    static int vibrateCount();
    static void resetVibrateCount();
};

}  // namespace mw

#pragma once

// The app going to the background and coming back (window focus on the desktop). The window
// reports it; the game listens (adverts pause, music stops, ...).

#include <functional>
#include <vector>

#include "platform/core/Event.h"

namespace mw {

class Display {
  public:
    // Raised with true when the app goes to the background, false when it comes back.
    static Event<bool>& onPause();
    // For code that is not a component.
    static void addPauseListener(std::function<void(bool)> fn);
    static void clearPauseListeners();
    static bool paused();

    // Called by the window (and tests); repeats of the same state are ignored.
    static void reportFocus(bool focused);
};

}  // namespace mw

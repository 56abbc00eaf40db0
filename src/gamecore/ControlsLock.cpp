/*
 * Broadcasts the controls' on or off state through one shared event, storing no state.
 */
#include "gamecore/ControlsLock.h"

namespace mw::controlslock {

Event<bool>& changed() {
    static Event<bool> event;
    return event;
}

void off() {
    changed().raise(false);
}

void on() {
    changed().raise(true);
}

}  // namespace mw::controlslock

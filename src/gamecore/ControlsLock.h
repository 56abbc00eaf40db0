#pragma once

#include "platform/core/Event.h"

namespace mw::controlslock {

// The fun mode's controls (its buttons, the gull's tap and drag reactions) go off while an
// activity, a panel or a tutorial has the screen, and on again afterwards. Calls do not nest:
// the last one wins. Whoever owns those controls listens; with no listener nothing happens.
Event<bool>& changed();  // true: the controls are on
void off();
void on();

}  // namespace mw::controlslock

namespace mw {

// A component on the player that can hold its driving and firing controls off (the bike ride
// does); the controls' guard finds it on the player by this interface.
class HoldsControls {
  public:
    virtual ~HoldsControls() = default;
    virtual bool holdsControlsOff() const = 0;
};

}  // namespace mw

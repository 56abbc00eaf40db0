#pragma once

#include "platform/core/Event.h"

namespace mw::daynight {

// The fun mode's day and night: raised by the switch, heard by whoever follows it (the music
// picks its night arrangement). True: night has begun.
Event<bool>& changed();

}  // namespace mw::daynight

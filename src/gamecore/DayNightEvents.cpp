/*
 * Holds one event shared by its callers, created on first use.
 */
#include "gamecore/DayNightEvents.h"

namespace mw::daynight {

Event<bool>& changed() {
    static Event<bool> event;
    return event;
}

}  // namespace mw::daynight

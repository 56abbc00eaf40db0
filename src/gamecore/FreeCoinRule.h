#pragma once

// The free-coin rule that the main menu and the wardrobe share: three grants of 100 coins,
// then a one-day cooldown kept in "watchv", "watchtime" and "Firstdate". The screens keep
// their own labels and controls; this keeps the keys.

#include <optional>
#include <string>

#include "gamecore/DateText.h"

namespace mw::freecoins {

// Pays one grant unless three were paid in this window; the third starts the cooldown and
// returns its end in `cooldownEnd`. False when nothing was paid.
bool grant(std::optional<LocalTime>& cooldownEnd);

enum class Cooldown {
    None,     // no cooldown: the screen leaves its controls as they are
    Running,  // counting down: timers shown with `left`, free-coin controls locked
    Ended,    // just ended (or its end could not be read): the window is open again
};
struct Status {
    Cooldown state = Cooldown::None;
    std::string left;  // "h:m:s" while running
};

// Reads the cooldown against the clock; ends it (resetting the keys) when it has run out.
Status check();

}  // namespace mw::freecoins

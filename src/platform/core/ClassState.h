#pragma once

// Class-wide state: statics of game classes (a counter, a cooldown, the single instance of a
// manager) that outlive scenes. A class says once how to put its statics back to how a fresh
// run starts; the test fixture puts all of them back before each test.

#include <functional>

namespace mw::classstate {

// Registers a reset; true, so it can initialise a static flag. Safe from static initialisers.
bool onReset(std::function<void()> reset);
// Runs every registered reset, in registration order.
void resetAll();

}  // namespace mw::classstate

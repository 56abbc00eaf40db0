#pragma once

// The timed-rewards facility: a table of rewards (a unit and an amount each) that the player
// claims one at a time. Claims are announced with the reward's index.
//
// Its timer: the rewards come in table order, round and round. The first is ready at once;
// each next one a fixed wait after the last claim. The line and the last claim's time are kept
// in the preference store, so a restart does not reset the wait.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Event.h"

namespace mw::timedrewards {

using Clock = std::chrono::system_clock;

struct Reward {
    std::string unit;
    int amount = 0;
};

// Replaces the reward table.
void setRewards(std::vector<Reward> rewards);
const std::vector<Reward>& rewards();
std::optional<Reward> reward(int index);

// Raised with the index of a claimed reward.
Event<int>& claimed();
// Claims reward `index`; false (nothing raised) for an index outside the table.
bool claim(int index);

// The wait between two claims (default 4 hours).
void setInterval(Clock::duration wait);
Clock::duration interval();
// The reward in line (an index of the table; 0 for an empty table).
int nextIndex();
// Time until the reward in line is ready at `now`: zero when it is. A clock put back before
// the last claim waits no longer than one interval.
Clock::duration waitLeft(Clock::time_point now);
// Claims the reward in line when it is ready: raises `claimed`, moves the line on and starts
// the wait. The claimed index, or nothing (not ready, or no table).
std::optional<int> claimNext(Clock::time_point now);

// The preference keys of the timer (the facility's own, beside the game's).
inline constexpr const char* kNextKey = "timedrewards.next";
inline constexpr const char* kLastClaimKey = "timedrewards.lastClaim";

}  // namespace mw::timedrewards

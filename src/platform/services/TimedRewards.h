#pragma once

// The timed-rewards facility: a table of rewards (a unit and an amount each) that the player
// claims one at a time. Claims are announced with the reward's index.

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Event.h"

namespace mw::timedrewards {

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

}  // namespace mw::timedrewards

/*
 * Keeps the program's one reward table and announces claims through an event. It neither remembers
 * claims nor pays anything out, so claiming the same index twice raises the event twice.
 */
#include "platform/services/TimedRewards.h"

namespace mw::timedrewards {
namespace {
std::vector<Reward>& table() {
    static std::vector<Reward> t = {{"coins", 50}, {"coins", 100}, {"coins", 200}};
    return t;
}
}  // namespace

void setRewards(std::vector<Reward> r) {
    table() = std::move(r);
}

const std::vector<Reward>& rewards() {
    return table();
}

// A negative or too large index gives nullopt, which claim relies on.
std::optional<Reward> reward(int index) {
    if (index < 0 || index >= static_cast<int>(table().size())) return std::nullopt;
    return table()[static_cast<size_t>(index)];
}

Event<int>& claimed() {
    static Event<int> e;
    return e;
}

bool claim(int index) {
    if (!reward(index)) return false;
    claimed().raise(index);
    return true;
}

}  // namespace mw::timedrewards

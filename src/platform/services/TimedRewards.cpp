/*
 * Hands out rewards from a table, either by explicit index or in turn after a wait. The table and
 * the wait live in function-local statics, while the next index and the last claim's time are read
 * from the preference store when needed. Both ways of claiming end in the same event, but only the
 * timed one checks the wait and writes the store.
 */
#include "platform/services/TimedRewards.h"

#include <charconv>

#include "platform/prefs/PrefStore.h"

namespace mw::timedrewards {
namespace {
std::vector<Reward>& table() {
    static std::vector<Reward> t = {{"coins", 50}, {"coins", 100}, {"coins", 200}};
    return t;
}
Clock::duration& waitBetween() {
    static Clock::duration d = std::chrono::hours(4);
    return d;
}

// The last claim as seconds since the epoch, kept as text: an int of the store ends in 2038.
std::optional<Clock::time_point> lastClaim() {
    const std::string text = Prefs::getString(kLastClaimKey, "");
    long long secs = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), secs);
    // Text that is empty or not wholly a number, such as "12x", counts as no claim, so the next
    // reward is ready at once.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return Clock::time_point(std::chrono::seconds(secs));
}
}  // namespace

void setRewards(std::vector<Reward> r) {
    table() = std::move(r);
}

const std::vector<Reward>& rewards() {
    return table();
}

std::optional<Reward> reward(int index) {
    if (index < 0 || index >= static_cast<int>(table().size())) return std::nullopt;
    return table()[static_cast<size_t>(index)];
}

Event<int>& claimed() {
    static Event<int> e;
    return e;
}

// Leaves the timer alone: neither the line nor the wait changes.
bool claim(int index) {
    if (!reward(index)) return false;
    claimed().raise(index);
    return true;
}

void setInterval(Clock::duration wait) {
    waitBetween() = wait < Clock::duration::zero() ? Clock::duration::zero() : wait;
}

Clock::duration interval() {
    return waitBetween();
}

int nextIndex() {
    const int n = static_cast<int>(table().size());
    if (n == 0) return 0;
    const int i = Prefs::getInt(kNextKey, 0);
    return i >= 0 && i < n ? i : 0;  // a shorter table than the one the line was kept for
}

Clock::duration waitLeft(Clock::time_point now) {
    auto last = lastClaim();
    if (!last) return Clock::duration::zero();
    const Clock::duration since = now - *last;
    if (since < Clock::duration::zero()) return waitBetween();
    return since >= waitBetween() ? Clock::duration::zero() : waitBetween() - since;
}

std::optional<int> claimNext(Clock::time_point now) {
    // The empty-table test also keeps the modulo below from dividing by zero; with three rewards,
    // index 2 wraps to 0.
    if (table().empty() || waitLeft(now) > Clock::duration::zero()) return std::nullopt;
    const int i = nextIndex();
    // The line moves on first: a listener that reads it sees the next reward.
    Prefs::setInt(kNextKey, (i + 1) % static_cast<int>(table().size()));
    const auto secs = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    Prefs::setString(kLastClaimKey, std::to_string(secs));
    // Raised after both keys are set, so a listener asking for the wait already gets the new one.
    claimed().raise(i);
    return i;
}

}  // namespace mw::timedrewards

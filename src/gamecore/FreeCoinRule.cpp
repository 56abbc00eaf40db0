/*
 * Pays coins in windows of three grants and holds the day-long cooldown that follows. grant()
 * raises a stored count and, on the third grant, writes the end time as text; check() parses that
 * text against the game clock and, once it has passed, resets the three keys so that grant() pays
 * again.
 */
#include "gamecore/FreeCoinRule.h"

#include <chrono>
#include "gamecore/PrefKeys.h"

#include "gamecore/Wallet.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"

namespace mw::freecoins {

bool grant(std::optional<LocalTime>& cooldownEnd) {
    cooldownEnd.reset();
    if (Prefs::getInt(prefkeys::kWatchV) > 2) return false;
    wallet::add(100);
    Prefs::setInt(prefkeys::kWatchV, Prefs::getInt(prefkeys::kWatchV) + 1);
    logDebug("free");
    // The count is read back after the increment, so the grant that takes it from 2 to 3 starts
    // the cooldown.
    if (Prefs::getInt(prefkeys::kWatchV) == 3) {
        Prefs::setInt(prefkeys::kWatchTime, 1);
        LocalTime end = GameClock::now() + std::chrono::hours(24);
        Prefs::setString(prefkeys::kFirstDate, formatLocalDateTime(end));
        logDebug(formatLocalDateTime(end));
        cooldownEnd = end;
    }
    return true;
}

namespace {
Status open() {
    Prefs::setInt(prefkeys::kWatchV, 0);
    Prefs::setInt(prefkeys::kWatchTime, 0);
    Prefs::setString(prefkeys::kFirstDate, "");
    return {Cooldown::Ended, ""};
}
}  // namespace

Status check() {
    const std::string first = Prefs::getString(prefkeys::kFirstDate);
    const std::optional<LocalTime> end = parseLocalDateTime(first);
    const LocalTime now = GameClock::now();
    if (Prefs::getInt(prefkeys::kWatchTime) == 1 && !end) {
        // An end that cannot be read would keep the controls locked for good.
        logWarning("Firstdate \"" + first + "\" unreadable: no cooldown pending");
        return open();
    }
    if (!first.empty() && Prefs::getInt(prefkeys::kWatchV) == 3 && end && *end <= now) return open();
    // An end is present here, because a flag of 1 without a readable end has already returned
    // above.
    if (Prefs::getInt(prefkeys::kWatchTime) == 1) return {Cooldown::Running, countdownText(*end - now)};
    return {};
}

}  // namespace mw::freecoins

#include "gamecore/FreeCoinRule.h"

#include <chrono>

#include "gamecore/Wallet.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"

namespace mw::freecoins {

bool grant(std::optional<LocalTime>& cooldownEnd) {
    cooldownEnd.reset();
    if (Prefs::getInt("watchv") > 2) return false;
    wallet::add(100);
    Prefs::setInt("watchv", Prefs::getInt("watchv") + 1);
    logDebug("free");
    if (Prefs::getInt("watchv") == 3) {
        Prefs::setInt("watchtime", 1);
        LocalTime end = GameClock::now() + std::chrono::hours(24);
        Prefs::setString("Firstdate", formatLocalDateTime(end));
        logDebug(formatLocalDateTime(end));
        cooldownEnd = end;
    }
    return true;
}

namespace {
Status open() {
    Prefs::setInt("watchv", 0);
    Prefs::setInt("watchtime", 0);
    Prefs::setString("Firstdate", "");
    return {Cooldown::Ended, ""};
}
}  // namespace

Status check() {
    const std::string first = Prefs::getString("Firstdate");
    const std::optional<LocalTime> end = parseLocalDateTime(first);
    const LocalTime now = GameClock::now();
    if (Prefs::getInt("watchtime") == 1 && !end) {
        // An end that cannot be read would keep the controls locked for good.
        logWarning("Firstdate \"" + first + "\" unreadable: no cooldown pending");
        return open();
    }
    if (!first.empty() && Prefs::getInt("watchv") == 3 && end && *end <= now) return open();
    if (Prefs::getInt("watchtime") == 1) return {Cooldown::Running, countdownText(*end - now)};
    return {};
}

}  // namespace mw::freecoins

/*
 * Keeps found shells as bits in one saved integer and pays coins for each new shell, for the full
 * set and for the first flight of a day. The saved marks are written before the wallet is paid, so
 * repeating a find or a same-day flight pays nothing.
 */
#include "gamecore/Exploration.h"

#include <bit>
#include <cstdint>

#include "gamecore/DateText.h"
#include "gamecore/PrefKeys.h"
#include "gamecore/Wallet.h"
#include "platform/prefs/PrefStore.h"

namespace mw::exploration {

static_assert(kShells <= 31, "one bit per shell in a non-negative 32-bit int");

namespace {
uint32_t bits() {
    // Bits past the last shell (a hand-edited or damaged store) count for nothing.
    return static_cast<uint32_t>(Prefs::getInt(prefkeys::kShellsFound)) & ((1u << kShells) - 1);
}
}  // namespace

bool found(int shell) {
    return shell >= 0 && shell < kShells && (bits() >> shell) & 1u;
}

int foundCount() {
    return std::popcount(bits());
}

Find collect(int shell) {
    Find f;
    if (shell < 0 || shell >= kShells || found(shell)) return f;
    Prefs::setInt(prefkeys::kShellsFound, static_cast<int>(bits() | (1u << shell)));
    f.isNew = true;
    f.coins = kCoinsPerShell;
    // The separate paid mark keeps the full-set bonus to one payment even if the shell bits are
    // cleared and collected again.
    if (foundCount() == kShells && Prefs::getInt(prefkeys::kShellsAllPaid) != 1) {
        Prefs::setInt(prefkeys::kShellsAllPaid, 1);
        f.coins += kCoinsForAll;
        f.completed = true;
    }
    wallet::add(f.coins);
    return f;
}

std::string today() {
    // The first 10 characters are the date, so the day changes at local midnight.
    return formatLocalDateTime(GameClock::now()).substr(0, 10);
}

bool firstFlightPaidToday() {
    return Prefs::getString(prefkeys::kFirstFlightDay) == today();
}

int payFirstFlight() {
    if (firstFlightPaidToday()) return 0;
    Prefs::setString(prefkeys::kFirstFlightDay, today());
    wallet::add(kFirstFlightCoins);
    return kFirstFlightCoins;
}

}  // namespace mw::exploration

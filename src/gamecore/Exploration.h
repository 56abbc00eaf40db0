#pragma once

// Free-mode exploration: the shells hidden around the world, each paid once when first
// found and a bonus when the last one is, and the coins for the first flight of each day.
// Kept in "ShellsFound" (one bit per shell), "ShellsAllPaid" and "FirstFlightDay".

#include <string>

namespace mw::exploration {

inline constexpr int kShells = 30;
inline constexpr int kCoinsPerShell = 10;
inline constexpr int kCoinsForAll = 500;
inline constexpr int kFirstFlightCoins = 50;

bool found(int shell);
int foundCount();

// What finding a shell paid: nothing when it was found before (or is no shell of ours).
struct Find {
    bool isNew = false;
    int coins = 0;
    bool completed = false;  // this find was the last one
};
Find collect(int shell);

// The local day of the wall clock, "2027-01-02".
std::string today();
bool firstFlightPaidToday();
// Pays the bonus once per local day; the coins paid, or 0 when today's was paid already.
int payFirstFlight();

}  // namespace mw::exploration

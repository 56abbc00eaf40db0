#include "gamecore/Wallet.h"

#include <climits>
#include <cstdint>

#include "gamecore/PrefKeys.h"
#include "platform/prefs/PrefStore.h"

namespace mw::wallet {

int saturatingSum(int a, int b) {
    const int64_t sum = static_cast<int64_t>(a) + static_cast<int64_t>(b);
    if (sum > INT_MAX) return INT_MAX;
    if (sum < 0) return 0;
    return static_cast<int>(sum);
}

int read() {
    const int v = Prefs::getInt(prefkeys::kTotalScore);
    return v < 0 ? 0 : v;
}

// Sums go to the store as sums, so a second writer's coins are added to, not overwritten.
int add(int coins) {
    return Prefs::addInt(prefkeys::kTotalScore, coins, 0, INT_MAX);
}

bool spend(int price) {
    if (price < 0) return false;
    if (read() < price) return false;
    Prefs::addInt(prefkeys::kTotalScore, -price, 0, INT_MAX);
    return true;
}

void set(int coins) {
    Prefs::setInt(prefkeys::kTotalScore, coins < 0 ? 0 : coins);
}

}  // namespace mw::wallet

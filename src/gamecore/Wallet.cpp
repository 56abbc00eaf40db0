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

int add(int coins) {
    const int v = saturatingSum(read(), coins);
    Prefs::setInt(prefkeys::kTotalScore, v);
    return v;
}

bool spend(int price) {
    if (price < 0) return false;
    const int v = read();
    if (v < price) return false;
    Prefs::setInt(prefkeys::kTotalScore, v - price);
    return true;
}

void set(int coins) {
    Prefs::setInt(prefkeys::kTotalScore, coins < 0 ? 0 : coins);
}

}  // namespace mw::wallet

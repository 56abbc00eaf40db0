#pragma once

namespace mw::wallet {

// The coin wallet ("TotalScore"). Every add and spend goes through here: sums saturate at the
// largest int and the wallet never goes below 0.
int read();
// Adds `coins` (a negative amount spends), saturating; returns the new wallet.
int add(int coins);
// Takes `price` when the wallet holds at least that much; returns whether it did.
bool spend(int price);
// Writes a value already computed by a caller, clamped to 0 and above.
void set(int coins);
// a + b, held within [0, INT_MAX].
int saturatingSum(int a, int b);

}  // namespace mw::wallet

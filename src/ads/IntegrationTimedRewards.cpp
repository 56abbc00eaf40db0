/*
 * Listens for claimed rewards while enabled and adds each amount to a stored total.
 */
#include "ads/IntegrationTimedRewards.h"

#include "gamecore/PrefKeys.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/services/TimedRewards.h"

namespace mw {

void IntegrationTimedRewards::describe(Describe<IntegrationTimedRewards>& d) {
    d.op("OnClaim", &IntegrationTimedRewards::OnClaim);
}
MW_REGISTER(IntegrationTimedRewards)

void IntegrationTimedRewards::onEnable() {
    timedrewards::claimed().subscribe(this, &IntegrationTimedRewards::OnClaim);
}

void IntegrationTimedRewards::onDisable() {
    timedrewards::claimed().unsubscribe(this, &IntegrationTimedRewards::OnClaim);
}

// An index without a reward leaves the total unchanged.
void IntegrationTimedRewards::OnClaim(int index) {
    auto reward = timedrewards::reward(index);
    if (!reward) return;
    logDebug(reward->unit);
    logDebug(std::to_string(reward->amount));
    // Adds to the stored value instead of replacing it: 20 stored and an amount of 5 give 25. The
    // save follows the write so that it includes the new total.
    Prefs::setInt(prefkeys::kMyRewardKey, Prefs::getInt(prefkeys::kMyRewardKey) + reward->amount);
    Prefs::save();
}

}  // namespace mw

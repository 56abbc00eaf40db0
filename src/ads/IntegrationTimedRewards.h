#pragma once

#include "platform/core/Object.h"

namespace mw {

// Adds each claimed timed reward to the running total "MY_REWARD_KEY".
class IntegrationTimedRewards : public Component {
    MW_COMPONENT(IntegrationTimedRewards)
  public:
    void onEnable() override;
    void onDisable() override;
    void OnClaim(int index);
};

}  // namespace mw

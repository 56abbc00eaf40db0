#pragma once

#include "platform/core/Object.h"

namespace mw {

// A footprint mark that removes itself after `stayForTime` seconds.
class Footprints : public Component {
    MW_COMPONENT(Footprints)
  public:
    float stayForTime = 4.0f;
    void start() override;

  private:
    Routine fade();
};

// Keeps the fun-mode seagull from reacting to touch while a reward pop-up's canvas shows.
class RewardCanvusSetUP : public Component {
    MW_COMPONENT(RewardCanvusSetUP)
  public:
    Ref<GameObject> Player;
    void update() override;
};

}  // namespace mw

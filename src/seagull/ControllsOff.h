#pragma once

#include "platform/core/Object.h"

namespace mw {

// Hides the driving and firing controls while the player's ride cutscene holds them off.
class ControllsOff : public Component {
    MW_COMPONENT(ControllsOff)
  public:
    Ref<GameObject> Player;
    Ref<GameObject> Joystick;
    Ref<GameObject> PlayerCfpp;
    Ref<GameObject> Singlefire;
    Ref<GameObject> Multiplefire;

    void update() override;

  private:
    bool rideHoldsControls() const;
};

}  // namespace mw

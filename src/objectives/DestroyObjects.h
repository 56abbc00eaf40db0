#pragma once

#include "platform/core/Object.h"

namespace mw {

// On the seagull: shoves the "Dragable" things its mover bumps into (deckchairs, crates),
// then lets each rest 4 s before it can be shoved again.
class DestroyObjects : public Component {
    MW_COMPONENT(DestroyObjects)
  public:
    static constexpr float kPushForce = 1000;
    static constexpr float kRestTime = 4;

    int pushes = 0;  // run-time: bumps that pushed something

    void onControllerColliderHit(const ControllerHit& hit) override;

  private:
    Routine retagLater(Ref<GameObject> bumped);
};

}  // namespace mw

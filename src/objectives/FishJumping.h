#pragma once

#include "platform/core/Object.h"

namespace mw {

// A fish that swims straight ahead and every few seconds leaps: a second of rising with the
// nose pitched up, then 2.2 s of falling nose down, then level again.
class FishJumping : public Component {
    MW_COMPONENT(FishJumping)
  public:
    bool up = false;
    bool Down = false;
    Ref<GameObject> Player;  // the fish model that pitches during a leap
    bool jump = false;
    bool AllowRepeate = true;

    void start() override;
    void update() override;

    void Jumping();
    void CancelInvoking();

  private:
    Routine Jump();
    void setMotor(bool on);
};

}  // namespace mw

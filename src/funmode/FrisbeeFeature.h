#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Object.h"
#include "platform/scene/Assets.h"

namespace mw {

class Animator;
class DuckFeatures;

// The thrower sends a frisbee off; the fun-mode gull chases it, catches it and lands.
class FrisbeeFeature : public Component {
    MW_COMPONENT(FrisbeeFeature)
  public:
    static constexpr float kTakeOff = 1;
    static constexpr float kFlightAt = 2.32f;
    static constexpr float kLanding = 2;

    Ref<DuckFeatures> Df;
    Ref<GameObject> Player;
    Ref<Animator> Anim;
    Ref<GameObject> Target;
    Ref<GameObject> FlySound;
    Ref<GameObject> FrisbeeModel;  // carries FrisbeeWorking
    Ref<GameObject> FrisbeePosition;
    Ref<GameObject> FrisbeeModel_Child;  // the frisbee in the beak; the route shows it
    Asset<AudioClip> FrisbeeSound;

    void start() override;
    void Frisbee_Throw();
    void Drop();  // the walker at a final waypoint marked Frisbee

  private:
    Routine DelayPick();
    Routine DelayDrop();
};

}  // namespace mw

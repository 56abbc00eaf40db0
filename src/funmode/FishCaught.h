#pragma once

#include "objectives/patrolling.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Object.h"
#include "platform/scene/Assets.h"

namespace mw {

class Animator;
class DuckFeatures;

// The fun-mode gull takes off after a leaping fish, snatches it at the pick marker and lands
// with it in its beak.
class FishCaught : public Component, public FishInBeak {
    MW_COMPONENT(FishCaught)
  public:
    static constexpr float kTakeOff = 1;       // wings up
    static constexpr float kFlightAt = 2.32f;  // the walker starts: the flight begins
    static constexpr float kLeapAfter = 3;     // after the flight starts
    static constexpr float kLanding = 2;

    Ref<DuckFeatures> Df;
    Ref<GameObject> Player;
    Ref<Animator> Anim;
    Ref<GameObject> Target;
    Ref<GameObject> FlySound;
    Ref<GameObject> FishModel;  // carries FishJumping
    Ref<GameObject> FishModelStartPosition;
    Ref<GameObject> FishModel_Child;  // the fish in the beak
    Asset<AudioClip> FishCaughtSound;

    void start() override;
    void Fishing();
    void Drop();  // the walker at a final waypoint marked FishCaught

    GameObject* fishModel() const override { return FishModel.get(); }
    GameObject* fishModelChild() const override { return FishModel_Child.get(); }
    const Asset<AudioClip>& fishCaughtSound() const override { return FishCaughtSound; }

  private:
    Routine DelayPick();
    Routine DelayDrop();
};

}  // namespace mw

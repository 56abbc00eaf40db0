#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Object.h"
#include "platform/scene/Assets.h"

namespace mw {

class Animator;
class DuckFeatures;

// The fun-mode gull flies out to a balloon and bursts it in flight.
class SmashBallons : public Component {
    MW_COMPONENT(SmashBallons)
  public:
    Ref<DuckFeatures> Df;
    Ref<GameObject> Player;
    Ref<Animator> Anim;
    Ref<GameObject> Target;
    Ref<GameObject> FlySound;
    Ref<GameObject> BallonModel;
    Asset<ObjectTemplate> BallonParticles;
    Ref<GameObject> InstPoint;
    Asset<AudioClip> BallonSmashSound;

    void start() override;
    void FlyOn();
    void Smash();   // the walker at a DestroyBallon marker
    void FlyOff();  // a landing like the tree's; the route ends through FlyOnTree.FlyOff

  private:
    Routine DelaySmash();
};

}  // namespace mw

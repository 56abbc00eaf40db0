#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Object.h"
#include "platform/scene/Assets.h"

namespace mw {

class Animator;
class DuckFeatures;

// The fun-mode gull swoops on a child and snatches the food from its hand; the child waves.
class SnatchFood : public Component {
    MW_COMPONENT(SnatchFood)
  public:
    Ref<DuckFeatures> Df;
    Ref<GameObject> Player;
    Ref<Animator> Anim;
    Ref<GameObject> Target;
    Ref<GameObject> FlySound;
    Ref<Animator> KidAnim;
    Asset<AudioClip> HumanSound;

    void start() override;
    void FlyOn();
    void Snatch();  // the walker at a SnatchFood marker
    void FlyOff();  // a landing like the tree's; the route ends through FlyOnTree.FlyOff

  private:
    Routine DelaySnatch();
};

}  // namespace mw

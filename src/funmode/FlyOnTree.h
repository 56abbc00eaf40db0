#pragma once

#include "platform/core/Object.h"

namespace mw {

class Animator;
class DuckFeatures;

// The fun-mode gull flies to the tree, perches for 2 s, and flies back to land.
class FlyOnTree : public Component {
    MW_COMPONENT(FlyOnTree)
  public:
    static constexpr float kPerch = 2;

    Ref<DuckFeatures> Df;
    Ref<GameObject> Player;  // carries the walker: the gull itself
    Ref<Animator> Anim;
    Ref<GameObject> Target;  // the route's first waypoint
    Ref<GameObject> FlySound;

    void start() override;
    void FlyOn();
    void SitOnTree();  // the walker at a Sit marker
    void FlyOff();     // the walker at a final waypoint marked Flyoff

  private:
    Routine DelaySitOnTree();
};

}  // namespace mw

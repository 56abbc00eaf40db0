#pragma once

#include "platform/core/Object.h"
#include "platform/scene/Assets.h"

namespace mw {

// Leaves the fun-mode gull's footprints where it walks: one mark (a template carrying
// `Footprints`, which removes itself) every `Step` metres, left and right foot in turn,
// only while the gull is on the ground.
class FootprintTrail : public Component {
    MW_COMPONENT(FootprintTrail)
  public:
    Ref<GameObject> Feet;
    Asset<ObjectTemplate> Mark;
    float Step = 0.22f;
    float MaxHeight = 0.05f;  // above this the gull is flying
    float Lift = 0.04f;       // the mark sits this far above the feet, over floor boards
    float Stance = 0.05f;     // half the distance between the feet

    int marks = 0;  // run-time: marks left so far

    void start() override;
    void update() override;

  private:
    Vec3 last_{0.0f};
    bool left_ = true;
};

}  // namespace mw

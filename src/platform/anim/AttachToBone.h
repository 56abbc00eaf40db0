#pragma once

#include <string>

#include "platform/core/Object.h"

namespace mw {

// Keeps this object on a bone of the nearest model above it (a cap on the gull's head), after
// the animators pose their bones each frame. The object stays where the scene put it in the
// tree, so paths to it do not change; `position` and `rotation` (Euler degrees) are offsets in
// the bone's space.
class AttachToBone : public Component {
    MW_COMPONENT(AttachToBone)
  public:
    std::string bone;
    Vec3 position{0.0f};
    Vec3 rotation{0.0f};

    void onEnable() override;
    void onDisable() override;
    // Run by the animation pass; also right away when enabled.
    void follow();

  private:
    Ref<GameObject> boneObject_;
    bool warned_ = false;
};

}  // namespace mw

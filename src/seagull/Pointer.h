#pragma once

#include "platform/core/Object.h"

namespace mw {

// A marker that bobs between two local positions, half a second each way.
class Pointer : public Component {
    MW_COMPONENT(Pointer)
  public:
    static constexpr float kLeg = 0.5f;

    Vec3 initPosition{0.0f};
    Vec3 finalPosition{0.0f};
    Vec3 temp{0.0f};
    bool isUp = false;

    void start() override;
    void update() override;
    void ResetPosition();
};

}  // namespace mw

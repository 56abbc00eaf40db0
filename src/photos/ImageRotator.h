#pragma once

#include "platform/core/Object.h"

namespace mw {

// Turns its object steadily about the viewing axis (z); x and y stay as set.
class ImageRotator : public Component {
    MW_COMPONENT(ImageRotator)
  public:
    float MoveDirectionSpeed = 0;  // degrees per second; negative turns the other way
    Vec3 rotationEuler{0.0f};      // the starting orientation, then the angles reached

    void update() override;
};

}  // namespace mw

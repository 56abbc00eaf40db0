#pragma once

#include "platform/core/Object.h"

namespace mw {

// Turns the fun-mode seagull while the player drags and sets it back to its display
// rotation 5 s after the drag ends.
class CFPPRotate : public Component {
    MW_COMPONENT(CFPPRotate)
  public:
    static constexpr float kReturnAfter = 5;

    float rotateSpeed = 120;
    float horizontal = 0;
    bool IsRotate = true;
    // Where a release turns the gull back to: its display rotation in the scene.
    Vec3 displayRotation{0.0f, -90.0f, 0.0f};

    void start() override;
    void update() override;

  private:
    Routine returnRotation();
};

}  // namespace mw

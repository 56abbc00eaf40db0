#pragma once

#include "platform/core/World.h"

namespace mw {

// The older character kit's walking motor. While it is on (enabled, with `canControl`), it
// pulls its object down through the object's character mover and walks it along
// `inputMoveDirection`; switched off, other code alone moves the object.
class CharacterMotorC : public Component {
    MW_COMPONENT(CharacterMotorC)
  public:
    struct Movement {
        MW_RECORD(Movement)
        float maxForwardSpeed = 3.0f;
        float gravity = 10.0f;
        float maxFallSpeed = 20.0f;
    };

    bool canControl = true;
    Movement movement;
    Vec3 inputMoveDirection{0.0f};  // world space, length up to 1

    void update() override;
    void onDisable() override { fallSpeed_ = 0; }
    float fallSpeed() const { return fallSpeed_; }

  private:
    float fallSpeed_ = 0;
};

}  // namespace mw

#pragma once

#include "platform/core/World.h"

namespace mw {

// The older touch kit's joystick: only its speed pair is used by the game.
class EasyJoystick : public Component {
    MW_COMPONENT(EasyJoystick)
  public:
    Vec2 speed{0.0f};
};

}  // namespace mw

#pragma once

#include "platform/core/Object.h"

namespace mw {

class MovementJoystick;

// The movement joystick's turn and forward speeds for walking and flying.
class Sprint : public Component {
    MW_COMPONENT(Sprint)
  public:
    static constexpr float kTurn = 80;
    static constexpr float kWalk = 4;
    static constexpr float kFly = 10;
    static constexpr float kSprint = 9;

    bool SprintOnOff = false;
    Ref<MovementJoystick> joystick;

    void start() override;
    void OnSprint();
    void OffSprint();
    void Sprinting();

  private:
    void speeds(float x, float y);
};

}  // namespace mw

#pragma once

#include "platform/core/Object.h"

namespace mw {

// A swipe gate: while armed it waits for one swipe in one of the four directions, then
// restores normal time and disarms.
class SwipeManager : public Component {
    MW_COMPONENT(SwipeManager)
  public:
    enum class Direction { None, Up, Down, Left, Right };
    static constexpr float kMinLength = 20;   // pixels
    static constexpr float kMinStartY = 250;  // pixels from the bottom

    Vec2 firstPressPos{0.0f};
    Vec2 secondPressPos{0.0f};
    Vec2 currentSwipe{0.0f};
    Ref<GameObject> player;
    bool mobileControls = false;
    bool allowSwipe = false;

    void update() override;
    void playAnimation(int value);

    // The direction of a unit swipe vector; None for diagonals.
    static Direction classify(Vec2 unit);

  private:
    void recognise(Direction d, bool touch);
};

}  // namespace mw

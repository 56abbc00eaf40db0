#pragma once

// The player's comfort settings for the on-screen controls: the left-handed layout (the
// stick on the right, the action controls on the left) and the stick's size. It moves the
// controls only; which of them are shown stays the game's business.

#include <vector>

#include "platform/core/Object.h"

namespace mw {

class MovementJoystick;

class HudLayout : public Component {
    MW_COMPONENT(HudLayout)
  public:
    struct Pair {
        MW_RECORD(Pair)
        Ref<GameObject> a;
        Ref<GameObject> b;
    };
    // Mirrored across the screen's vertical middle in the left-handed layout.
    std::vector<Ref<GameObject>> mirrored;
    // Mirrored, then trading places, so a left/right pair keeps its order on the other side.
    std::vector<Pair> pairs;
    Ref<MovementJoystick> joystick;

    bool leftHanded() const { return mirroredNow_; }

    void awake() override;
    void update() override;
    // Applies the settings now (awake and update do it when they change).
    void apply();

  private:
    static void mirror(GameObject& g);
    static void swapSides(GameObject& a, GameObject& b);
    bool mirroredNow_ = false;
    uint64_t applied_ = 0;
    bool haveBase_ = false;
    Vec2 baseCentre_{0.0f};
    float baseRadius_ = 0;
    Vec2 basePivot_{0.0f};  // reference pixels, unmirrored
};

}  // namespace mw

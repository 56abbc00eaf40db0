#pragma once

#include "platform/core/Object.h"

namespace mw {

// A slow swell of the object's size, so a screen that waits still looks alive (the title
// while the menu comes up). Real time: it keeps breathing with the game paused.
class Breathe : public Component {
    MW_COMPONENT(Breathe)
  public:
    float amount = 0.04f;  // share of the size it swells by
    float period = 2.4f;   // seconds per breath

    void start() override;
    void update() override;
    void onDisable() override;

  private:
    Vec3 base_{1.0f};
    double start_ = 0;
    bool started_ = false;
};

}  // namespace mw

#pragma once

// Moves a box sideways, to the right, off something shown over the screen beside it (the
// medium advert the game shows at the top left with its pause, start, success and game-over
// boxes), as far as the screen leaves room; back where it was once that is gone.

#include <string>

#include "platform/core/Object.h"

namespace mw {

class KeepClear : public Component {
    MW_COMPONENT(KeepClear)
  public:
    // Found by path each frame the box is shown: an advert lives outside the scene.
    std::string of;
    float margin = 24;  // reference pixels kept between them and from the screen's right edge

    void update() override;

  private:
    bool haveRest_ = false;
    Vec2 rest_{0.0f};
};

}  // namespace mw

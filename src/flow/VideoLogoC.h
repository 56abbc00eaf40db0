#pragma once

#include "platform/core/Object.h"

namespace mw {

// The logo scene: shows the logo, then hands over to the main menu.
class VideoLogoC : public Component {
    MW_COMPONENT(VideoLogoC)
  public:
    float startGameAfterSec = 5;

    void start() override;

  private:
    Routine startGame();
};

}  // namespace mw

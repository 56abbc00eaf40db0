#pragma once

#include <vector>

#include "platform/core/Object.h"

namespace mw {

// The intro film's screen: the film is drawn in the 3D world, under every canvas, so while it
// shows the canvases that would lie over it (the loading bar, the policy) are faded out, as the
// old full-screen picture covered them. Their own logic goes on; they come back as it ends.
class IntroFilm : public Component {
    MW_COMPONENT(IntroFilm)
  public:
    std::vector<Ref<GameObject>> covers;

    void onEnable() override;
    void onDisable() override;

  private:
    std::vector<float> kept_;  // each cover's group alpha before the film
};

}  // namespace mw

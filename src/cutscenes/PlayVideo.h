#pragma once

#include "platform/core/Object.h"

namespace mw {

// The intro video over the main menu, played until the player first presses play in a run.
class PlayVideo : public Component {
    MW_COMPONENT(PlayVideo)
  public:
    static inline bool firstLaunch = true;

    Ref<GameObject> Video;
    Ref<GameObject> mainCanvas;
    Ref<GameObject> Exitscreen;
    Ref<GameObject> MainCam;

    void awake() override;

  private:
    Routine playIntro();
};

}  // namespace mw

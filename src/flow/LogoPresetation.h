#pragma once

#include "platform/core/Object.h"

namespace mw {

// The timed loading bar of the main menu; starts the analytics service on the way.
class LogoPresetation : public Component {
    MW_COMPONENT(LogoPresetation)
  public:
    Ref<GameObject> mainCanvas;
    Ref<GameObject> ExitCanvas;
    Ref<GameObject> MainPanel;  // may be left empty
    float loadSceneAfter = 4;
    Ref<GameObject> loadobj;
    Ref<GameObject> loadingBarFiller;  // carries the bar's fill image
    Ref<GameObject> Slider;            // carries a 0..1 slider
    float Speed = 0.2f;                // fill per second

    void awake() override;
    void start() override;
    void update() override;
    void StartMainCanvas();

  private:
    bool full_ = false;
};

}  // namespace mw

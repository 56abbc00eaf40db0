#pragma once

#include <vector>

#include "platform/core/Object.h"

namespace mw {

// The fun mode's one switch: its buttons and the seagull's tap and drag reactions go off
// while an activity, panel or tutorial runs. Calls do not nest; the last one wins.
class DuckFeatures : public Component {
    MW_COMPONENT(DuckFeatures)
  public:
    std::vector<Ref<GameObject>> Feature_Buttons;
    Ref<GameObject> Hero;  // carries TouchScreen (allowSwipe) and CFPPRotate (IsRotate)
    // The main menu's panel: while it is up its buttons are the only layer, so the fun-mode
    // buttons wait for it to go (the tutorial's end and Feathers' close switch them on).
    Ref<GameObject> MenuPanel;

    void awake() override;
    void start() override;
    void lateUpdate() override;
    void ControllsOff();
    void ControllsOn();
    void ChangeSound();
    void ChangeSoundToMenu();

  private:
    void setControls(bool on);  // the controls lock's listener
    void showButtons();
    bool on_ = false;
    int shown_ = -1;  // what the buttons were last set to; -1 before the first time
};

}  // namespace mw

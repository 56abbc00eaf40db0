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

    void awake() override;
    void start() override;
    void ControllsOff();
    void ControllsOn();
    void ChangeSound();
    void ChangeSoundToMenu();

  private:
    void setControls(bool on);  // the controls lock's listener
};

}  // namespace mw

#pragma once

#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace mw {

// Desktop keys standing in for on-screen controls: a key presses the control it names while
// that control is shown (a button clicks on key down; a hold button presses on key down and
// lets go on key up). Touch screens leave it idle: the controls are the only input there.
class DesktopKeys : public Component {
    MW_COMPONENT(DesktopKeys)
  public:
    struct Binding {
        MW_RECORD(Binding)
        std::string key;
        Ref<GameObject> control;
    };
    struct AxisKeys {
        MW_RECORD(AxisKeys)
        std::string axis;
        std::string negative;
        std::string positive;
    };

    std::vector<Binding> bindings;
    std::vector<AxisKeys> axes;  // extra keys for the virtual axes (WASD beside the arrows)

    void awake() override;
    void update() override;

  private:
    std::vector<Ref<GameObject>> held_;  // hold buttons pressed by a key, by binding
    std::vector<bool> shown_;
};

}  // namespace mw

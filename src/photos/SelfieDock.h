#pragma once

#include "platform/core/Object.h"

namespace mw {

// Keeps the selfie's controls on screen exactly while the movement stick is: the pose is taken
// on the move, and the controls go with the stick under boxes, cutscenes and the pause.
class SelfieDock : public Component {
    MW_COMPONENT(SelfieDock)
  public:
    Ref<GameObject> Stick;
    Ref<GameObject> Controls;

    void lateUpdate() override;
};

}  // namespace mw

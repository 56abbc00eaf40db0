#pragma once

#include "platform/core/Object.h"

namespace mw {

class Animator;

// Bends the model's right hand and gaze onto targets while the selfie pose is on.
class Ikscript : public Component {
    MW_COMPONENT(Ikscript)
  public:
    Ref<Animator> animator;
    bool ikActive = false;
    Ref<GameObject> rightHandObj;
    Ref<GameObject> lookObj;

    void onAnimatorIK(int layer) override;
};

}  // namespace mw

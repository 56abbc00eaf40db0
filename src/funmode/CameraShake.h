#pragma once

#include "platform/core/Object.h"

namespace mw {

// A short random jitter of the menu camera. Set shakeDuration and enable it; at rest it holds
// the camera where it was when enabled.
class CameraShake : public Component {
    MW_COMPONENT(CameraShake)
  public:
    Ref<GameObject> camTransform;  // its own object when not set
    float shakeDuration = 0;
    float shakeAmount = 0.7f;
    float decreaseFactor = 1;
    Vec3 originalPos{0.0f};

    void awake() override;
    void onEnable() override;
    void update() override;

  private:
    Transform& target() const;
};

}  // namespace mw

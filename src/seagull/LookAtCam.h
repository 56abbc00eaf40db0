#pragma once

#include "platform/core/Object.h"

namespace mw {

class Camera;

// Keeps a label level and turned toward the camera.
class LookAtCam : public Component {
    MW_COMPONENT(LookAtCam)
  public:
    Ref<Camera> cameraToLookAt;

    void update() override;
};

}  // namespace mw

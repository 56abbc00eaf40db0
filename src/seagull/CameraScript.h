#pragma once

#include <vector>

#include "platform/core/Object.h"

namespace mw {

// Holds the follow camera's fixed views.
class CameraScript : public Component {
    MW_COMPONENT(CameraScript)
  public:
    std::vector<Ref<GameObject>> cameraSwitchView;
};

}  // namespace mw

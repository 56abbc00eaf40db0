#pragma once

#include "platform/core/Object.h"

namespace mw {

// Keeps a minimap icon over its target, at the icon's own height.
class MinimapMark : public Component {
    MW_COMPONENT(MinimapMark)
  public:
    Ref<GameObject> target;

    void start() override;
    void update() override;
};

}  // namespace mw

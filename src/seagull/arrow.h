#pragma once

#include "platform/core/Object.h"

namespace mw {

// A guidance arrow that keeps pointing at its target.
class arrow : public Component {
    MW_COMPONENT(arrow)
  public:
    Ref<GameObject> destination;
    Ref<GameObject> target;

    void start() override;
    void update() override;
    void setTarget(Ref<GameObject> tgt) { target = tgt; }
};

}  // namespace mw

#pragma once

#include "platform/core/Object.h"

namespace mw {

// One push and one twist for a physics object when it first runs (thrown props, debris).
class AddForce : public Component {
    MW_COMPONENT(AddForce)
  public:
    Vec3 Force{0.0f};
    bool RandomForce = false;
    Vec3 TurqueForce{0.0f};
    bool RandomTurque = false;

    void start() override;
};

}  // namespace mw

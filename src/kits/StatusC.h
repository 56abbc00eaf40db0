#pragma once

#include "platform/core/World.h"

namespace mw {

// The combat kit's attack values, read by whatever shoots from this object.
class StatusC : public Component {
    MW_COMPONENT(StatusC)
  public:
    int addAtk = 0;
    int addMatk = 0;
};

}  // namespace mw

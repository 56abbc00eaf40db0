#pragma once

#include "platform/core/Object.h"

namespace mw {

// The soft top of the world: a flying gull climbs no higher than `ceiling`. A solid lid would
// catch the gull's mover from below and hold it there; this just stops the climb.
class WorldLimits : public Component {
    MW_COMPONENT(WorldLimits)
  public:
    float ceiling = 66;
    Ref<GameObject> player;  // found when first run: the object with the flight controller

    void start() override;
    void lateUpdate() override;
};

}  // namespace mw

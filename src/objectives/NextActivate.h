#pragma once

#include "platform/core/Object.h"

namespace mw {

// Route marker on a waypoint zone: the walker's next target and what to do on arrival.
// No behaviour of its own; the walkers read it.
class NextActivate : public Component {
    MW_COMPONENT(NextActivate)
  public:
    Ref<GameObject> Target;
    bool AllowPick = false;
    bool Sit = false;
    bool Frisbee = false;
    bool FishCaught = false;
    bool Flyoff = false;
    bool SnatchFood = false;
    bool DestroyBallon = false;
};

}  // namespace mw

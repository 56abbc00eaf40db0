#pragma once

#include "platform/core/Object.h"

namespace mw {

// Sits on a level button next to the map's level choice; remembers which level number the
// player picked so the play scene can label its analytics events.
class Lvls : public Component {
    MW_COMPONENT(Lvls)
  public:
    int lvln = 0;

    void setLvl();
};

}  // namespace mw

#pragma once

#include "platform/core/Object.h"

namespace mw {

// The second kind of level button: the same level-number hand-over as Lvls.
class LvlNum : public Component {
    MW_COMPONENT(LvlNum)
  public:
    int lvln = 0;

    void setLvl();
};

}  // namespace mw

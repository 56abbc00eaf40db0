#pragma once

#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace mw {

// The advert manager. For now only its class-wide events exist: FreeCoins is raised when a
// rewarded video pays out (after "WatchYes" = 1), FreeMode when one unlocks free mode.
class MediationManager : public Component {
    MW_COMPONENT(MediationManager)
  public:
    static inline Event<> FreeCoins;
    static inline Event<> FreeMode;
};

}  // namespace mw

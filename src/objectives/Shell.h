#pragma once

#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace mw {

// One of the shells hidden around the world for free mode. The gull picks it up by touch;
// a shell found in an earlier flight stays gone.
class Shell : public Component {
    MW_COMPONENT(Shell)
  public:
    int id = 0;  // 0..29, its bit in the store

    // Raised with the coins a find paid (its own and, for the last one, the bonus).
    static inline Event<int> Found;

    void awake() override;
    void onTriggerEnter(Collider& other) override;
};

}  // namespace mw

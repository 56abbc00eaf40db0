#pragma once

#include "platform/core/Object.h"

namespace mw {

// A zone at the end of a boat's route that puts the boat back where it set out, so it sails
// the route again.
class ResetBoatPostion : public Component {
    MW_COMPONENT(ResetBoatPostion)
  public:
    Ref<GameObject> BoatStartPosition;
    Ref<GameObject> Boat;

    void onTriggerEnter(Collider& other) override;
};

}  // namespace mw

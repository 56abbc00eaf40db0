#pragma once

#include "platform/core/Object.h"

namespace mw {

// Keeps a control shown exactly while another one is: an offer that belongs beside a control
// of the HUD (only on the ground, only while the HUD is up) without the HUD knowing of it.
class ShownWith : public Component {
    MW_COMPONENT(ShownWith)
  public:
    Ref<GameObject> Leader;
    Ref<GameObject> Follower;

    void update() override;
};

}  // namespace mw

#pragma once

#include "platform/core/Object.h"

namespace mw {

// Keeps its object turned toward the player (pitch included).
class Target : public Component {
    MW_COMPONENT(Target)
  public:
    Ref<GameObject> player;

    void start() override;
    void update() override;
};

}  // namespace mw

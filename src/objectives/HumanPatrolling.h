#pragma once

#include "platform/core/Object.h"

namespace mw {

class Animator;

// A walker for people: runs straight from one waypoint zone to the next, taking each zone's
// route marker as its next target, and stops at the final one.
class HumanPatrolling : public Component {
    MW_COMPONENT(HumanPatrolling)
  public:
    bool moving = false;
    Ref<GameObject> Target;
    float Speed = 10;
    Ref<Animator> Anim;

    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;
};

}  // namespace mw

#pragma once

#include "platform/core/Object.h"

namespace mw {

// The seagull's attack once it leaves the beak: flies ahead for a while and hurts the
// enemies whose zones it passes through.
class AttackSetting : public Component {
    MW_COMPONENT(AttackSetting)
  public:
    Vec3 relativeDirection{0.0f, 0.0f, 1.0f};
    float Speed = 0;
    float duration = 0;
    int damage = 0;

    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;
};

}  // namespace mw

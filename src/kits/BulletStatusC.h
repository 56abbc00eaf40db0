#pragma once

#include <string>

#include "platform/core/World.h"

namespace mw {

// A projectile of the combat kit: set up by its shooter, it flies straight ahead and ends
// after its lifetime or on what it flies into; an enemy it strikes takes its attack.
class BulletStatusC : public Component {
    MW_COMPONENT(BulletStatusC)
  public:
    float speed = 20.0f;
    float lifetime = 2.0f;
    // Set by Setting().
    int atk = 0;
    int matk = 0;
    std::string shooterTag;
    Ref<GameObject> shooter;

    void Setting(int attack, int magicAttack, const std::string& tag, GameObject* from);
    void update() override;
    void onTriggerEnter(Collider& other) override;
    float age() const { return age_; }
    bool ended() const { return ended_; }

  private:
    float age_ = 0;
    bool ended_ = false;
};

}  // namespace mw

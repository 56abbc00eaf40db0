#pragma once

#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Object.h"
#include "platform/scene/Assets.h"

namespace mw {

class Animator;

// The fun-mode gull's water shot: hold "WaterShoot" (or press J), a 2 s wind-up, the shot,
// and 1 s before it can fire again.
class ShootWater : public Component {
    MW_COMPONENT(ShootWater)
  public:
    static constexpr float kWindUp = 2;
    static constexpr float kRearm = 1;

    Asset<AnimationClip> powerAnim;
    Ref<Animator> anim;
    Ref<GameObject> controls;  // carries the EasyJoystick
    bool allowAttack = true;
    std::vector<Ref<GameObject>> attackPoint;
    Asset<ObjectTemplate> SkillPrefab;  // carries BulletStatusC
    int str = 0;
    int matk = 0;
    Asset<AudioClip> FireSound;

    void update() override;
    void allowattackFuncion();

  private:
    Routine ShootWaterr();
};

}  // namespace mw

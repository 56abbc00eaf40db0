#pragma once

#include <string>

#include "platform/core/Object.h"
#include "platform/scene/Assets.h"

namespace mw {

class Animator;

// The seagull's attack: sound, attack animation and a spawned attack object.
class SeagullActionController : public Component {
    MW_COMPONENT(SeagullActionController)
  public:
    Asset<ObjectTemplate> attackPrefab;
    Ref<GameObject> attackPoint;
    std::string attackAnim;
    Ref<Animator> anim;

    void update() override;
    void Attack();
};

}  // namespace mw

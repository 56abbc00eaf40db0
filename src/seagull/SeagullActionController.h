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
    // The desktop test key; the play scene moves it off A, which walks there.
    std::string attackKey = "a";

    void update() override;
    void Attack();
};

}  // namespace mw

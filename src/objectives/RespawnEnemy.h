#pragma once

#include <vector>

#include "platform/core/Object.h"
#include "platform/scene/Assets.h"

namespace mw {

class QuestManager;

// On the mission manager's object: on level 10, each raising of the manager's `count` flag
// brings one enemy at a random spawn point.
class RespawnEnemy : public Component {
    MW_COMPONENT(RespawnEnemy)
  public:
    std::vector<Asset<ObjectTemplate>> Enemys;
    std::vector<Ref<GameObject>> SpwanPoints;

    void update() override;

  private:
    bool warned_ = false;
};

}  // namespace mw

#pragma once

#include "platform/core/Object.h"

namespace mw {

class QuestManager;

// Which buildings stand for the level being played.
class Terrainobj : public Component {
    MW_COMPONENT(Terrainobj)
  public:
    Ref<GameObject> Terrain;
    Ref<GameObject> SuperMarket;
    Ref<GameObject> House;
    Ref<GameObject> Club;
    Ref<GameObject> Cafe;
    Ref<GameObject> Office;
    Ref<GameObject> CafeOutDoor;  // stands in every level
    Ref<QuestManager> QuestM;

    void start() override;
};

}  // namespace mw

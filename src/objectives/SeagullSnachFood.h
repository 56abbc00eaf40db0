#pragma once

#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/scene/Assets.h"

namespace mw {

class Animator;
class CharacterMover;
class QuestManager;

// Directs the food-snatch level: a scripted gull flies its route, the boy runs and throws,
// and every throw that misses counts. Three misses win; the fifth stone in flight loses.
class SeagullSnachFood : public Component {
    MW_COMPONENT(SeagullSnachFood)
  public:
    static inline Ref<SeagullSnachFood> instance;

    Ref<GameObject> player;
    Ref<GameObject> playerfod;
    Ref<GameObject> dummySeagull;
    Ref<Animator> anim;                       // the scripted gull's, found when first run
    Ref<CharacterMover> characterController;  // likewise
    bool isPatrolling = false;
    float speed = 0;
    std::vector<Ref<GameObject>> patrollingPoints;
    int currentIndex = 0;
    Vec3 distance{0.0f};
    Ref<Animator> boy;
    std::string boyIdleState = "S_IDLE";  // the boy model's idle clip, played as the route ends
    Asset<ObjectTemplate> stone;
    Ref<GameObject> stonePos;
    Ref<QuestManager> questManager;
    int countForSuccess = 0;
    bool success = true;

    void awake() override;
    void start() override;
    void update() override;

    void StartThrouhgh();
    void thrugh();
    void Check();
    void CountSuccess();
    void Success();
    void BoyWin();

  private:
    QuestManager* quest();
    void advance();
    void won();
    bool warned_ = false;
};

}  // namespace mw

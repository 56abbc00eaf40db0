#pragma once

#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Object.h"
#include "platform/scene/Assets.h"

namespace mw {

class QuestManager;

// A scripted pick-up: the gull is set down at a spot, plays its pick, and the object moves
// from where it rests into the gull's hold.
class PickObject : public Component {
    MW_COMPONENT(PickObject)
  public:
    Ref<QuestManager> QuestM;
    Ref<GameObject> PickPosition;
    Asset<AnimationClip> PickAnimation;
    Ref<GameObject> Object_on_Table;
    std::vector<Ref<GameObject>> Object_in_Hand;  // one per seagull model
    std::vector<Ref<GameObject>> EnableObjects;
    std::vector<Ref<GameObject>> DisableObjects;
    std::string Statement;
    bool isStatement = false;
    bool isNext = false;

    bool picking = false;  // run-time: the sequence runs

    void Execute();
    void EnableDisableObjects();

  private:
    Routine DelaySitting();
};

}  // namespace mw

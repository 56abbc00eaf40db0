#pragma once

#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Object.h"
#include "platform/scene/Assets.h"

namespace mw {

class QuestManager;

// A scripted sit-and-eat: the gull is set down at a spot, sits and eats, then hears the
// statement.
class SitPlayer : public Component {
    MW_COMPONENT(SitPlayer)
  public:
    Ref<GameObject> SitPosition;
    Asset<AnimationClip> SitAnimation;
    Asset<AnimationClip> EatAnimation;
    Ref<QuestManager> QuestM;
    std::string Statement;
    std::vector<Ref<GameObject>> EnableObjects;
    std::vector<Ref<GameObject>> DisableObjects;

    bool sitting = false;  // run-time: the sequence runs

    void Execute();
    void EnableDisableObjects();

  private:
    Routine DelaySitting();
};

}  // namespace mw

#pragma once

#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Object.h"
#include "platform/scene/Assets.h"

namespace mw {

class QuestManager;
class Animator;

// The birthday picnic: the gull is set by the cake, cuts it with its knife while the guests
// clap, and the level counts its "Success" once.
class CakeCutscene : public Component {
    MW_COMPONENT(CakeCutscene)
  public:
    Ref<QuestManager> QuestM;
    std::vector<Ref<Animator>> Anim;  // the guests: "Clap"
    bool isSuccess = true;
    Asset<AnimationClip> cutAnimation;
    Ref<GameObject> PlayerPosition;
    std::vector<Ref<GameObject>> Knife;  // one per seagull model

    void start() override;
    void Execute();
    void Success();

  private:
    Routine DelayExecute();
    Routine SuccessDelay();
};

}  // namespace mw

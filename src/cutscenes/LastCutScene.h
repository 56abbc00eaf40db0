#pragma once

#include "platform/core/Object.h"

namespace mw {

class QuestManager;

// The finale: a white flash, the gull's family drives off in the cutscene camera's view, a
// closing line, and the level counts "Success". The controls stay off: the level ends here.
class LastCutScene : public Component {
    MW_COMPONENT(LastCutScene)
  public:
    Ref<QuestManager> QuestM;
    Ref<GameObject> WhiteScreen;
    Ref<GameObject> VehicleCutsceneModel;  // carries a route walker
    Ref<GameObject> CutSceneCamera;
    Ref<GameObject> LastText;
    bool isSuccess = true;

    void start() override;
    void Execute();
    void Success();
    void Fadein();
    void FadeOut();

  private:
    Routine DelayExecute();
    Routine FadeEnter();
    Routine SuccessDelay();
};

}  // namespace mw

#pragma once

#include "platform/core/Object.h"

namespace mw {

class QuestManager;

// The costume booth: the screen fades to white, the gull comes out dressed at the booth's
// door, and the screen clears. Counts "Success" only where the level sets isSuccess.
class ChangeCloth : public Component {
    MW_COMPONENT(ChangeCloth)
  public:
    Ref<QuestManager> QuestM;
    Ref<GameObject> WhiteScreen;
    Ref<GameObject> PlayerPosition;
    bool isSuccess = false;

    void start() override;
    void Execute();
    void Success();
    void Fadein();
    void FadeOut();

  private:
    Routine Fading();
    Routine SuccessDelay();
};

}  // namespace mw

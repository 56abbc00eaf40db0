#pragma once

#include <vector>

#include "platform/core/Object.h"

namespace mw {

class QuestManager;
class Animator;

// The gift handed over: whoever receives it jumps for joy, and the level counts "Success"
// once. The controls stay as they are.
class GiftCutScene : public Component {
    MW_COMPONENT(GiftCutScene)
  public:
    Ref<QuestManager> QuestM;
    bool isSuccess = true;
    std::vector<Ref<Animator>> Anim;  // "Joy"

    void start() override;
    void Execute();
    void Success();

  private:
    Routine DelayExecute();
    Routine SuccessDelay();
};

}  // namespace mw

#pragma once

#include "platform/core/Object.h"

namespace mw {

class QuestManager;

// A target reached by touch: reports the toucher to the mission manager and goes.
class FinishObj : public Component {
    MW_COMPONENT(FinishObj)
  public:
    Ref<QuestManager> QuestM;

    void start() override;
    void onTriggerEnter(Collider& other) override;
};

}  // namespace mw

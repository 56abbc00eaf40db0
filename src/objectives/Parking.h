#pragma once

#include "platform/core/Object.h"

namespace mw {

class QuestManager;

// The car park's zone: particle effects that drift into it are put out.
class Parking : public Component {
    MW_COMPONENT(Parking)
  public:
    Ref<QuestManager> QuestM;
    int levelno = 0;
    Ref<GameObject> Hero;

    void start() override;
    void onTriggerEnter(Collider& other) override;
};

}  // namespace mw

#pragma once

#include <string>

#include "platform/core/Object.h"

namespace mw {

class QuestManager;

// The fish level's own countdown: when it runs out before a fish is picked, the level is lost.
// Its first child shows the time left as mm:ss.
class FishCatchTimer : public Component {
    MW_COMPONENT(FishCatchTimer)
  public:
    static inline Ref<FishCatchTimer> instance;

    bool KeepTimming = false;
    float Timeleft = 0;
    Ref<QuestManager> qm;

    // Whole minutes and the seconds rounded half to even, 60 carried into the minutes.
    static std::string timeText(float seconds);

    void awake() override;
    void start() override;
    void update() override;

    void Disabled();
};

}  // namespace mw

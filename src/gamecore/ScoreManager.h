#pragma once

#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace mw {

// The wallet refresh service: survives scene loads, one per run.
class ScoreManager : public Component {
    MW_COMPONENT(ScoreManager)
  public:
    static inline Ref<ScoreManager> instance;
    static inline int totalScore = 0;  // copy of "TotalScore", refreshed before each event
    static inline Event<> ScoreUpdate;

    int coins = 0;  // run-time: the wallet at the last refresh

    void awake() override;
    void start() override;
    void UpdateScore();
};

}  // namespace mw

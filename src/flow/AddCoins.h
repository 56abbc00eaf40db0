#pragma once

#include "platform/core/Object.h"

namespace mw {

// Tells the player a rewarded video paid out, and has the wallet refreshed.
class AddCoins : public Component {
    MW_COMPONENT(AddCoins)
  public:
    Ref<GameObject> AddScorePanel;

    void start() override;
    void onDisable() override;
    void AddScore();
};

}  // namespace mw

#pragma once

#include <string>

#include "platform/core/Object.h"

namespace mw {

class Text;

// Tells the player a rewarded video paid out, and has the wallet refreshed. When the day's
// grants are used up the video pays nothing, and the panel says so instead of a "+100".
class AddCoins : public Component {
    MW_COMPONENT(AddCoins)
  public:
    Ref<GameObject> AddScorePanel;
    Ref<Text> message;  // optional: the panel's line, rewritten when nothing was paid

    void start() override;
    void onDisable() override;
    void AddScore();

  private:
    std::string paidText_;
    int paidSize_ = 0;
};

}  // namespace mw

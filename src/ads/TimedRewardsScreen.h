#pragma once

#include <string>

#include "platform/core/Object.h"

namespace mw {

class Button;
class Text;

// The menu's gift screen over the timed-rewards facility: what the next gift is, how long
// until it is ready, and a Claim that pays it into the wallet. A mark on the menu's button
// tells the player a gift is waiting.
class TimedRewardsScreen : public Component {
    MW_COMPONENT(TimedRewardsScreen)
  public:
    Ref<GameObject> Panel;
    Ref<Text> Gift;        // "100 coins"
    Ref<Text> Status;      // ready, the wait left, or what the last claim paid
    Ref<Button> Claim;     // interactable only while a gift is ready
    Ref<Text> WalletText;  // the wallet, shown in the screen itself
    Ref<GameObject> ReadyMark;

    std::string paid;  // run-time: what the last claim paid, shown until the screen closes

    void update() override;
    void Open();
    void Close();
    void ClaimGift();

  private:
    void refresh();
};

}  // namespace mw

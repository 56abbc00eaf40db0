#pragma once

#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace mw {

// The rate-us dialog: a fill animation, then the player taps a star; a good rating offers
// the store page, a low one a mail to the makers.
class RateUsStarManager : public Component {
    MW_COMPONENT(RateUsStarManager)
  public:
    float numberOfStarsToAcceptReview = 2.5f;
    std::vector<Ref<GameObject>> stars;
    Ref<GameObject> buttonRateUs;
    Ref<GameObject> buttonWriteUs;
    std::string mailto = "hello@marlowind.example";
    std::string subject = "Marlowind feedback";
    std::string body = "Hello,";

    int rating = 0;  // run-time: stars of the last tap or animation step

    void awake() override;

    void test();
    void OnClicked(int num);
    void Rateus();
    void SendEmail();
    static void SetColorAlpha(GameObject* obj, float alpha);
    void Play_ButtonClickSound() {}

    static std::string storeLink();
    std::string mailLink() const;

  private:
    Routine fill();
};

}  // namespace mw

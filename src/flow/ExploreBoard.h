#pragma once

#include "platform/core/Object.h"

namespace mw {

class Text;

// On the main menu: how many of free mode's shells are found, and whether today's first
// flight still pays.
class ExploreBoard : public Component {
    MW_COMPONENT(ExploreBoard)
  public:
    Ref<Text> shellsText;
    Ref<Text> flightText;

    void onEnable() override;
    void update() override;

  private:
    void refresh();
    float nextRefresh_ = 0;
};

}  // namespace mw

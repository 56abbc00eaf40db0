#pragma once

#include "platform/core/Object.h"

namespace mw {

// The indoor window looks out on the same sky as outdoors: the night view while it is night.
// The room is often switched off when night falls, so it looks at the switch whenever it shows.
class NightWindow : public Component {
    MW_COMPONENT(NightWindow)
  public:
    Ref<GameObject> DayView;
    Ref<GameObject> NightView;

    void onEnable() override;
    void onDisable() override;
    void SetNight(bool night);
};

}  // namespace mw

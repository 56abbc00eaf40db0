#pragma once

#include <vector>

#include "platform/core/Object.h"

namespace mw {

// Day and night: two environment set-ups, and at night a camera of its own. The camera that
// was active on the first frame comes back with the day.
class DayNight : public Component {
    MW_COMPONENT(DayNight)
  public:
    Ref<GameObject> Day, Night;
    std::vector<Ref<GameObject>> Cams = std::vector<Ref<GameObject>>(3);
    Ref<GameObject> MainCam;
    Ref<GameObject> NightCam;
    bool startFlow = true;

    bool isNight = false;  // run-time: startNight ran last

    void update() override;
    void startDay();
    void startNight();

  private:
    void switchTo(bool night);
};

}  // namespace mw

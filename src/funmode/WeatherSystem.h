#pragma once

#include "platform/core/Object.h"

namespace mw {

// A repeating snow shower that falls where the seagull is: `delay` seconds clear, then
// `delay` + 5 seconds of snow, over and over while the seagull exists.
class WeatherSystem : public Component {
    MW_COMPONENT(WeatherSystem)
  public:
    Ref<GameObject> snow;
    float delay = 20.0f;
    // The active seagull; when left empty, the player rig's seagull on this object.
    Ref<GameObject> player;

    bool snowing = false;  // run-time: the shower is falling

    void start() override;
    void startCounter();

  private:
    Routine wait();
};

}  // namespace mw

#pragma once

#include <vector>

#include "platform/core/Object.h"

namespace mw {

// The play scene's weather panel: clear, rain, snow or wind, each a particle object and a sky.
class WeatherMainScene : public Component {
    MW_COMPONENT(WeatherMainScene)
  public:
    // A sky look: the colours the scene's render settings take.
    struct SkyLook {
        MW_RECORD(SkyLook)
        Color skyTop{0.30f, 0.55f, 0.90f, 1.0f};
        Color skyHorizon{0.75f, 0.87f, 0.97f, 1.0f};
        Color skyBottom{0.55f, 0.62f, 0.68f, 1.0f};
        Color fogColor{0.75f, 0.87f, 0.97f, 1.0f};
        Color ambient{0.40f, 0.42f, 0.48f, 1.0f};
    };

    Ref<GameObject> Weather_Panel;
    std::vector<Ref<GameObject>> Weather_Particles;  // rain, snow, wind
    std::vector<SkyLook> Sky;                        // clear, rain, snow, wind
    int Count = 0;

    int current = 0;  // run-time: index into Sky of the weather last applied

    void start() override;

    void Weather_Panel_On_Off();
    void WeatherParticles_Off();
    void Simple();
    void Rain();
    void Snow();
    void Wind();

  private:
    void apply(int particle, int sky);
};

}  // namespace mw

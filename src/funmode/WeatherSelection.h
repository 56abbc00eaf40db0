#pragma once

#include <vector>

#include "platform/core/Object.h"

namespace mw {

class DuckFeatures;

// The fun mode's weather panel: clear, rain, snow or wind. Opening the panel takes the fun-mode
// controls away; closing it or choosing a weather gives them back.
class WeatherSelection : public Component {
    MW_COMPONENT(WeatherSelection)
  public:
    // A sky look: the colours and fog the scene's render settings take.
    struct SkyLook {
        MW_RECORD(SkyLook)
        Color skyTop{0.30f, 0.55f, 0.90f, 1.0f};
        Color skyHorizon{0.75f, 0.87f, 0.97f, 1.0f};
        Color skyBottom{0.55f, 0.62f, 0.68f, 1.0f};
        Color ambient{0.40f, 0.42f, 0.48f, 1.0f};
        bool fog = false;
        Color fogColor{0.75f, 0.87f, 0.97f, 1.0f};
        float fogStart = 30.0f;
        float fogEnd = 150.0f;
    };

    Ref<DuckFeatures> Df;
    Ref<GameObject> Weather_Panel;
    std::vector<Ref<GameObject>> Weather_Particles;  // rain, snow, wind
    std::vector<SkyLook> Sky;                        // clear, rain, snow, wind
    // The same four skies after dark; used while the scene's DayNight shows the night.
    std::vector<SkyLook> NightSky;
    int Count = 0;

    int current = 0;  // run-time: index into Sky of the weather last applied

    void start() override;

    void Weather_Panel_On_Off();
    void WeatherParticles_Off();
    void Simple();
    void Rain();
    void Snow();
    void Wind();

    // Puts the current weather's sky on the scene again (day and night have their own).
    void refreshSky();

  private:
    void findHub();
    void apply(int particle, int sky);
};

}  // namespace mw

/*
 * Switches the scene between four weathers by pairing a particle object with a set of sky colours.
 * Each choice goes through apply, which clears the previous particles and closes the panel before
 * turning on the new ones and copying the colours into the active render settings. The scene
 * starts in clear weather by the same path.
 */
#include "mission/WeatherMainScene.h"

#include "platform/render/Light.h"

namespace mw {

void WeatherMainScene::SkyLook::describe(Describe<SkyLook>& d) {
    d.field("skyTop", &SkyLook::skyTop)
        .field("skyHorizon", &SkyLook::skyHorizon)
        .field("skyBottom", &SkyLook::skyBottom)
        .field("fogColor", &SkyLook::fogColor)
        .field("ambient", &SkyLook::ambient);
}

void WeatherMainScene::describe(Describe<WeatherMainScene>& d) {
    d.field("Weather_Panel", &WeatherMainScene::Weather_Panel)
        .field("Weather_Particles", &WeatherMainScene::Weather_Particles)
        .field("Sky", &WeatherMainScene::Sky)
        .state("Count", &WeatherMainScene::Count)
        .state("current", &WeatherMainScene::current)
        .op("Weather_Panel_On_Off", &WeatherMainScene::Weather_Panel_On_Off)
        .op("WeatherParticles_Off", &WeatherMainScene::WeatherParticles_Off)
        .op("Simple", &WeatherMainScene::Simple)
        .op("Rain", &WeatherMainScene::Rain)
        .op("Snow", &WeatherMainScene::Snow)
        .op("Wind", &WeatherMainScene::Wind);
}
MW_REGISTER(WeatherMainScene)

void WeatherMainScene::start() {
    apply(-1, 0);
}

void WeatherMainScene::Weather_Panel_On_Off() {
    // An even Count opens the panel and an odd one closes it: the first press at 0 opens, the next
    // at 1 closes.
    setActive(Weather_Panel, Count % 2 == 0);
    Count += 1;
}

void WeatherMainScene::WeatherParticles_Off() {
    for (auto& p : Weather_Particles)
        setActive(p, false);
    setActive(Weather_Panel, false);
    // The panel is now closed, so the count must be even again; left at 1, the next press would
    // close it a second time instead of opening it.
    Count = 0;
    setActive(Weather_Panel, false);
}

// A particle of -1 means none. Clear weather has a sky but no particles, so a particle index is
// one less than its sky index: rain is 0 and 1.
void WeatherMainScene::apply(int particle, int sky) {
    WeatherParticles_Off();
    if (particle >= 0 && static_cast<size_t>(particle) < Weather_Particles.size())
        setActive(Weather_Particles[static_cast<size_t>(particle)], true);
    current = sky;
    // An index outside Sky keeps the colours already in place, though current and the particles
    // have changed by then.
    if (sky < 0 || static_cast<size_t>(sky) >= Sky.size()) return;
    if (RenderSettings* rs = RenderSettings::active()) {
        const SkyLook& look = Sky[static_cast<size_t>(sky)];
        rs->skyTop = look.skyTop;
        rs->skyHorizon = look.skyHorizon;
        rs->skyBottom = look.skyBottom;
        rs->fogColor = look.fogColor;
        rs->ambient = look.ambient;
    }
}

void WeatherMainScene::Simple() {
    apply(-1, 0);
}
void WeatherMainScene::Rain() {
    apply(0, 1);
}
void WeatherMainScene::Snow() {
    apply(1, 2);
}
void WeatherMainScene::Wind() {
    apply(2, 3);
}

}  // namespace mw

/*
 * Applies one of four weathers by switching a particle object and copying a sky look into the
 * active render settings. The four choices go through apply, which first clears the old weather
 * and closes the panel, then records the sky index in current and calls refreshSky. Count tracks
 * the panel: even means closed, odd means open.
 */
#include "funmode/WeatherSelection.h"

#include "funmode/DayNight.h"
#include "funmode/DuckFeatures.h"
#include "gamecore/ControlsLock.h"
#include "platform/core/World.h"
#include "platform/render/Light.h"

namespace mw {

void WeatherSelection::SkyLook::describe(Describe<SkyLook>& d) {
    d.field("skyTop", &SkyLook::skyTop)
        .field("skyHorizon", &SkyLook::skyHorizon)
        .field("skyBottom", &SkyLook::skyBottom)
        .field("ambient", &SkyLook::ambient)
        .field("fog", &SkyLook::fog)
        .field("fogColor", &SkyLook::fogColor)
        .field("fogStart", &SkyLook::fogStart)
        .field("fogEnd", &SkyLook::fogEnd);
}

void WeatherSelection::describe(Describe<WeatherSelection>& d) {
    d.field("Df", &WeatherSelection::Df)
        .field("Weather_Panel", &WeatherSelection::Weather_Panel)
        .field("Weather_Particles", &WeatherSelection::Weather_Particles)
        .field("Sky", &WeatherSelection::Sky)
        .field("NightSky", &WeatherSelection::NightSky)
        .state("Count", &WeatherSelection::Count)
        .state("current", &WeatherSelection::current)
        .op("Weather_Panel_On_Off", &WeatherSelection::Weather_Panel_On_Off)
        .op("WeatherParticles_Off", &WeatherSelection::WeatherParticles_Off)
        .op("Simple", &WeatherSelection::Simple)
        .op("Rain", &WeatherSelection::Rain)
        .op("Snow", &WeatherSelection::Snow)
        .op("Wind", &WeatherSelection::Wind);
}
MW_REGISTER(WeatherSelection)

void WeatherSelection::findHub() {
    if (!Df) Df = Ref<DuckFeatures>(world().findObjectOfType<DuckFeatures>());
}

void WeatherSelection::start() {
    findHub();
    // Only the sky: the controls stay as the hub left them.
    current = 0;
    refreshSky();
}

void WeatherSelection::Weather_Panel_On_Off() {
    findHub();
    // Count 0 opens the panel and becomes 1; the next call finds 1, closes it and leaves 2, so
    // parity alone decides.
    if (Count % 2 == 1) {
        controlslock::on();
        setActive(Weather_Panel, false);
    } else {
        controlslock::off();
        setActive(Weather_Panel, true);
    }
    Count += 1;
}

void WeatherSelection::WeatherParticles_Off() {
    findHub();
    for (auto& p : Weather_Particles)
        setActive(p, false);
    setActive(Weather_Panel, false);
    // An even count again, so the next Weather_Panel_On_Off opens the panel instead of closing a
    // hidden one.
    Count = 0;
    controlslock::on();
    setActive(Weather_Panel, false);
}

void WeatherSelection::apply(int particle, int sky) {
    WeatherParticles_Off();
    // Clear weather passes -1 and so shows no particles; an index past the list is skipped too,
    // while the sky still changes.
    if (particle >= 0 && static_cast<size_t>(particle) < Weather_Particles.size())
        setActive(Weather_Particles[static_cast<size_t>(particle)], true);
    current = sky;
    refreshSky();
}

void WeatherSelection::refreshSky() {
    const DayNight* dn = world().findObjectOfType<DayNight>();
    const bool night = dn && dn->isNight;
    // The night looks count only when there are as many as day looks, so one index fits both;
    // otherwise the day looks serve at night as well.
    const std::vector<SkyLook>& looks = night && NightSky.size() == Sky.size() ? NightSky : Sky;
    if (current < 0 || static_cast<size_t>(current) >= looks.size()) return;
    if (RenderSettings* rs = RenderSettings::active()) {
        const SkyLook& look = looks[static_cast<size_t>(current)];
        rs->skyTop = look.skyTop;
        rs->skyHorizon = look.skyHorizon;
        rs->skyBottom = look.skyBottom;
        rs->ambient = look.ambient;
        rs->fog = look.fog;
        rs->fogColor = look.fogColor;
        rs->fogStart = look.fogStart;
        rs->fogEnd = look.fogEnd;
    }
}

void WeatherSelection::Simple() {
    apply(-1, 0);
}
// The particle list has no clear entry, so the sky index is one higher: rain is particle 0 and sky
// 1.
void WeatherSelection::Rain() {
    apply(0, 1);
}
void WeatherSelection::Snow() {
    apply(1, 2);
}
void WeatherSelection::Wind() {
    apply(2, 3);
}

}  // namespace mw

/*
 * Swaps the scene between a day and a night set-up. The first update picks the day camera out of
 * Cams; after that startDay and startNight both go through switchTo, which flips the objects and
 * then tells the listeners and the weather.
 */
#include "funmode/DayNight.h"

#include "funmode/WeatherSelection.h"
#include "gamecore/DayNightEvents.h"
#include "platform/core/World.h"

namespace mw {

void DayNight::describe(Describe<DayNight>& d) {
    d.field("Day", &DayNight::Day)
        .field("Night", &DayNight::Night)
        .field("Cams", &DayNight::Cams)
        .field("NightCam", &DayNight::NightCam)
        .field("startFlow", &DayNight::startFlow)
        .state("MainCam", &DayNight::MainCam)
        .state("isNight", &DayNight::isNight)
        .op("startDay", &DayNight::startDay)
        .op("startNight", &DayNight::startNight);
}
MW_REGISTER(DayNight)

void DayNight::update() {
    if (!startFlow) return;
    // With no break, the last active camera among the first three entries wins.
    for (size_t i = 0; i < Cams.size() && i < 3; ++i)
        if (Cams[i] && Cams[i]->activeInHierarchy()) MainCam = Cams[i];
    startFlow = false;
}

void DayNight::switchTo(bool night) {
    setActive(Day, !night);
    setActive(Night, night);
    setActive(MainCam, !night);
    setActive(NightCam, night);
    // Set before the event and the sky refresh, so code they run already reads the new state.
    isNight = night;
    daynight::changed().raise(night);
    // The weather keeps its kind; its sky is the day's or the night's.
    if (auto* weather = world().findObjectOfType<WeatherSelection>()) weather->refreshSky();
}

void DayNight::startDay() {
    switchTo(false);
}

void DayNight::startNight() {
    switchTo(true);
}

}  // namespace mw

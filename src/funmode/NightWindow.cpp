/*
 * Shows one of two window views and swaps them on the day-night event, which it follows only while
 * enabled.
 */
#include "funmode/NightWindow.h"

#include "funmode/DayNight.h"
#include "gamecore/DayNightEvents.h"
#include "platform/core/World.h"

namespace mw {

void NightWindow::describe(Describe<NightWindow>& d) {
    d.field("DayView", &NightWindow::DayView)
        .field("NightView", &NightWindow::NightView)
        .op("SetNight", &NightWindow::SetNight);
}
MW_REGISTER(NightWindow)

void NightWindow::onEnable() {
    daynight::changed().subscribe(this, &NightWindow::SetNight);
    // Events raised while disabled never arrive, so the current state is read once here; without a
    // DayNight the day view shows.
    const DayNight* sky = world().findObjectOfType<DayNight>();
    SetNight(sky && sky->isNight);
}

void NightWindow::onDisable() {
    daynight::changed().unsubscribe(this, &NightWindow::SetNight);
}

void NightWindow::SetNight(bool night) {
    setActive(DayView, !night);
    setActive(NightView, night);
}

}  // namespace mw

/*
 * Counts Timeleft down, writes it to the label on the first child, and ends the level when it
 * reaches zero. start arms the clock and looks up the manager; from then on update does the
 * countdown, the label and the loss in that order, so the label already reads 00:00 on the frame
 * the level is lost. KeepTimming is both the run switch and the latch that lets the loss through
 * once.
 */
#include "objectives/FishCatchTimer.h"

#include <cmath>

#include "mission/QuestManager.h"
#include "objectives/CollideObject.h"
#include "platform/core/SingleInstance.h"
#include "platform/ui/Graphic.h"

namespace mw {

void FishCatchTimer::describe(Describe<FishCatchTimer>& d) {
    d.field("Timeleft", &FishCatchTimer::Timeleft)
        .state("KeepTimming", &FishCatchTimer::KeepTimming)
        .op("Disabled", &FishCatchTimer::Disabled);
}
MW_REGISTER(FishCatchTimer)

std::string FishCatchTimer::timeText(float t) {
    // Past the end the clock reads 00:00, not a negative minute.
    t = std::max(t, 0.0f);
    int minutes = static_cast<int>(std::floor(t / 60.0f));
    int seconds = roundHalfEven(std::fmod(t, 60.0f));
    // With 119.6 s left, minutes is 1 and the seconds round to 60; the carry makes that 02:00
    // instead of 01:60.
    if (seconds == 60) {
        seconds = 0;
        minutes += 1;
    }
    auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return two(minutes) + ":" + two(seconds);
}

void FishCatchTimer::awake() {
    keepSingleInstance(instance, *this);
}

void FishCatchTimer::start() {
    KeepTimming = true;
    if (!qm) qm = Ref<QuestManager>(world().findObjectOfType<QuestManager>());
}

void FishCatchTimer::update() {
    // The minute is the level's: it runs only while the level's own clock does (not under the
    // start box).
    if (KeepTimming && (!qm || qm->KeepTimming)) Timeleft -= Time::deltaTime();
    if (transform().childCount() > 0) {
        GameObject& label = transform().child(0)->gameObject();
        Text* text = label.getComponent<Text>();
        if (!text) text = label.getComponentInChildren<Text>();
        if (text) text->setText(timeText(Timeleft));
    }
    if (Timeleft > 0 || !KeepTimming) return;
    // Cleared before the manager check, so without a manager the timer stops quietly instead of
    // coming back here every frame.
    KeepTimming = false;
    QuestManager* q = qm.get();
    if (!q) return;
    if (q->Hero) {
        if (auto* contacts = q->Hero->getComponent<CollideObject>(); contacts && contacts->Pick_Button)
            contacts->Pick_Button->setActive(false);
    }
    q->timedOut = true;
    q->GameOver(4.0f);
    gameObject().setActive(false);
}

void FishCatchTimer::Disabled() {
    gameObject().setActive(false);
}

}  // namespace mw

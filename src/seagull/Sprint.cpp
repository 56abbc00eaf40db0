/*
 * Writes pairs of turn and forward speeds into the movement joystick; the joystick is touched only
 * when a mode changes, not every frame.
 */
#include "seagull/Sprint.h"

#include "platform/input/MovementJoystick.h"

namespace mw {

void Sprint::describe(Describe<Sprint>& d) {
    d.state("SprintOnOff", &Sprint::SprintOnOff)
        .field("joystick", &Sprint::joystick)
        .op("OnSprint", &Sprint::OnSprint)
        .op("OffSprint", &Sprint::OffSprint)
        .op("Sprinting", &Sprint::Sprinting);
}
MW_REGISTER(Sprint)

void Sprint::speeds(float x, float y) {
    // Without a joystick the callers still change SprintOnOff.
    if (!joystick) return;
    joystick->xAxisSpeed = x;
    joystick->yAxisSpeed = y;
}

// Begins in the walking state, replacing whatever speeds the joystick was set up with.
void Sprint::start() {
    SprintOnOff = false;
    speeds(kTurn, kWalk);
}

void Sprint::OnSprint() {
    SprintOnOff = true;
    speeds(kTurn, kFly);
}

void Sprint::OffSprint() {
    SprintOnOff = false;
    speeds(kTurn, kWalk);
}

// Either way it flips, the sprint speed: the walking speed is not restored here.
void Sprint::Sprinting() {
    SprintOnOff = !SprintOnOff;
    speeds(kTurn, kSprint);
}

}  // namespace mw

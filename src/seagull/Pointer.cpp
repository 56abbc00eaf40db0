/*
 * Eases the local position toward temp, while ResetPosition switches temp between the two ends and
 * schedules itself again every kLeg seconds.
 */
#include "seagull/Pointer.h"

#include <algorithm>

#include "platform/core/World.h"

namespace mw {

void Pointer::describe(Describe<Pointer>& d) {
    d.field("initPosition", &Pointer::initPosition)
        .field("finalPosition", &Pointer::finalPosition)
        .state("temp", &Pointer::temp)
        .field("isUp", &Pointer::isUp)
        .op("ResetPosition", &Pointer::ResetPosition);
}
MW_REGISTER(Pointer)

void Pointer::start() {
    temp = finalPosition;
    invoke("ResetPosition", kLeg);
}

void Pointer::update() {
    // A frame of 0.02 s covers 2% of the remaining way; the cap at 1 keeps a long frame from
    // overshooting.
    const float k = std::clamp(Time::deltaTime(), 0.0f, 1.0f);
    transform().setLocalPosition(transform().localPosition() + (temp - transform().localPosition()) * k);
}

void Pointer::ResetPosition() {
    temp = isUp ? finalPosition : initPosition;
    isUp = !isUp;
    invoke("ResetPosition", kLeg);
}

}  // namespace mw

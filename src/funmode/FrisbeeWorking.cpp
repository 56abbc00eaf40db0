/*
 * Throws the object once for each Hit. Hit raises a flag and starts a timer; the next update to
 * run spends the flag on one push, and the timer freezes the body at the end of the flight. The
 * flight time counts from Hit, not from the push.
 */
#include "funmode/FrisbeeWorking.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"

namespace mw {

void FrisbeeWorking::describe(Describe<FrisbeeWorking>& d) {
    d.field("ThrowForceinX", &FrisbeeWorking::ThrowForceinX)
        .field("ThrowForceinY", &FrisbeeWorking::ThrowForceinY)
        .field("ThrowForceinZ", &FrisbeeWorking::ThrowForceinZ)
        .state("allow", &FrisbeeWorking::allow)
        .field("Target", &FrisbeeWorking::Target)
        .state("Direction", &FrisbeeWorking::Direction)
        .op("Hit", &FrisbeeWorking::Hit);
}
MW_REGISTER(FrisbeeWorking)

void FrisbeeWorking::Hit() {
    logDebug("ok");
    allow = true;
    startCoroutine(StopAllow());
}

void FrisbeeWorking::update() {
    if (!allow) return;
    if (Target) {
        // Points from Target to the frisbee; the push below takes the three force fields and not
        // this.
        Direction = transform().position() - Target->transform().position();
        logDebug("(" + std::to_string(Direction.x) + ", " + std::to_string(Direction.y) + ", " +
                 std::to_string(Direction.z) + ")");
    }
    if (auto* body = getComponent<Rigidbody>()) {
        // A kinematic body ignores forces, and StopAllow leaves it kinematic after a throw, so it
        // is released before the push.
        body->setKinematic(false);
        body->addForce(Vec3(ThrowForceinX, ThrowForceinY, ThrowForceinZ), ForceMode::Force);
    }
    allow = false;
}

// Each throw's own stop: a second Hit in flight does not move the first one's freeze.
Routine FrisbeeWorking::StopAllow() {
    co_await wait(kFlight);
    if (auto* body = getComponent<Rigidbody>()) {
        body->setKinematic(true);
        body->setVelocity(Vec3(0.0f));
    }
}

}  // namespace mw

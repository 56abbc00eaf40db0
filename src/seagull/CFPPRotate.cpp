/*
 * Turns its object by the virtual "Horizontal" axis each frame and, on release of "Rotate", starts
 * a coroutine that sets the display rotation after a delay.
 */
#include "seagull/CFPPRotate.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/VirtualControls.h"

namespace mw {

void CFPPRotate::describe(Describe<CFPPRotate>& d) {
    d.field("rotateSpeed", &CFPPRotate::rotateSpeed)
        .state("horizontal", &CFPPRotate::horizontal)
        .field("IsRotate", &CFPPRotate::IsRotate)
        .field("displayRotation", &CFPPRotate::displayRotation);
}
MW_REGISTER(CFPPRotate)

void CFPPRotate::start() {
    const Vec3 e = transform().eulerAngles();
    logDebug("(" + std::to_string(e.x) + ", " + std::to_string(e.y) + ", " + std::to_string(e.z) + ")");
}

void CFPPRotate::update() {
    if (IsRotate) {
        horizontal = VirtualControls::getAxis("Horizontal");
        // Scaled by frame time: a full axis of 1 at speed 120 turns by 2 in a 1/60 s frame.
        transform().rotate(kVec3Up, horizontal * rotateSpeed * Time::deltaTime(), Space::Self);
    }
    if (VirtualControls::getButtonUp("Rotate") && IsRotate) {
        logDebug("up");
        startCoroutine(returnRotation());
    }
}

// Every release has its own return; none cancels another.
Routine CFPPRotate::returnRotation() {
    // Releases at 0 s and 3 s set the rotation at 5 s and 8 s, even during a new drag.
    co_await wait(kReturnAfter);
    transform().setEulerAngles(displayRotation);
}

}  // namespace mw

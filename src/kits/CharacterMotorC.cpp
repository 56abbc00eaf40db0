/*
 * Builds up a downward fall speed and hands walking and falling to the character mover as one
 * displacement. The mover's grounded answer after that move resets the fall.
 */
#include "kits/CharacterMotorC.h"

#include "platform/core/Log.h"
#include "platform/physics/CharacterMover.h"

namespace mw {

void CharacterMotorC::Movement::describe(Describe<Movement>& d) {
    d.field("maxForwardSpeed", &Movement::maxForwardSpeed)
        .field("gravity", &Movement::gravity)
        .field("maxFallSpeed", &Movement::maxFallSpeed);
}

void CharacterMotorC::describe(Describe<CharacterMotorC>& d) {
    d.field("canControl", &CharacterMotorC::canControl).field("movement", &CharacterMotorC::movement);
}
MW_REGISTER(CharacterMotorC)

void CharacterMotorC::update() {
    if (!canControl) return;
    auto* mover = getComponent<CharacterMover>();
    if (!mover) return;
    float dt = Time::deltaTime();
    if (dt <= 0) return;
    // Positive means downwards. With the defaults it gains 10 per second and reaches the cap of 20
    // after 2 seconds.
    fallSpeed_ = std::min(fallSpeed_ + movement.gravity * dt, movement.maxFallSpeed);
    Vec3 walk = inputMoveDirection;
    // Shorter input keeps its length, so a length of 0.5 walks at half speed.
    if (glm::length(walk) > 1.0f) walk = glm::normalize(walk);
    mover->move(walk * movement.maxForwardSpeed * dt + Vec3(0, -fallSpeed_ * dt, 0));
    if (mover->isGrounded()) fallSpeed_ = 0;
}

}  // namespace mw

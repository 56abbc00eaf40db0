/*
 * Swims a fish steadily forward and lays a timed leap over that motion. The Jump() coroutine only
 * switches the up and Down flags and tidies up afterwards, while update() reads the flags and does
 * the moving and pitching.
 */
#include "objectives/FishJumping.h"

#include "kits/CharacterMotorC.h"
#include "platform/audio/AudioSource.h"

namespace mw {

void FishJumping::describe(Describe<FishJumping>& d) {
    d.field("Player", &FishJumping::Player)
        .field("AllowRepeate", &FishJumping::AllowRepeate)
        .field("up", &FishJumping::up)
        .field("Down", &FishJumping::Down)
        .field("jump", &FishJumping::jump)
        .op("Jumping", &FishJumping::Jumping)
        .op("CancelInvoking", &FishJumping::CancelInvoking);
}
MW_REGISTER(FishJumping)

void FishJumping::start() {
    // A leap lasts 1 + 2.2 = 3.2 s, which fits inside the 5 s period, so repeated leaps do not
    // overlap.
    if (AllowRepeate) invokeRepeating("Jumping", 3.0f, 5.0f);
}

void FishJumping::update() {
    const float dt = Time::deltaTime();
    Transform& t = transform();
    // The rise and fall are gentle; the pitch of the model is what reads as a leap.
    if (up) {
        t.translate(kVec3Up * 0.1f * dt, Space::World);
        // This adds to the forward step at the end of update(), so the fish travels at 2 units per
        // second in a leap and 1 otherwise.
        t.translate(t.forward() * dt, Space::World);
        if (Player) Player->transform().rotate(Vec3(-45.0f * dt, 0, 0));
    }
    if (Down) {
        t.translate(kVec3Down * 0.1f * dt, Space::World);
        t.translate(t.forward() * dt, Space::World);
        if (Player) Player->transform().rotate(Vec3(45.0f * dt, 0, 0));
    }
    t.translate(t.forward() * dt, Space::World);
}

void FishJumping::Jumping() {
    startCoroutine(Jump());
}

void FishJumping::CancelInvoking() {
    cancelInvoke();
}

void FishJumping::setMotor(bool on) {
    if (auto* motor = getComponent<CharacterMotorC>()) motor->setEnabled(on);
}

Routine FishJumping::Jump() {
    // A splash, where the fish carries a sound for it.
    if (auto* splash = getComponent<AudioSource>(); splash && splash->clip) splash->play();
    jump = true;
    // The motor stays off for the whole leap and comes back once both flags are cleared.
    setMotor(false);
    up = true;
    co_await wait(1.0f);
    up = false;
    Down = true;
    co_await wait(2.2f);
    up = false;
    Down = false;
    jump = false;
    setMotor(true);
    // Keeps the heading and drops any tilt.
    transform().setEulerAngles(Vec3(0, transform().eulerAngles().y, 0));
    // The pitches do not cancel: about -45 degrees in the rise and +99 in the fall leave some 54,
    // so the model is set level outright.
    if (Player) Player->transform().setLocalRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace mw

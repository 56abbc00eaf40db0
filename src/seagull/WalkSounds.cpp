/*
 * Measures horizontal speed from the change in position between frames and starts or stops the
 * walk sound when the walking state flips. Nothing is sent to SoundManager while the state stays
 * the same.
 */
#include "seagull/WalkSounds.h"

#include "gamecore/SoundManager.h"
#include "platform/core/World.h"
#include "seagull/flying.h"

namespace mw {

void WalkSounds::describe(Describe<WalkSounds>& d) {
    d.field("threshold", &WalkSounds::threshold).state("walking", &WalkSounds::walking_);
}
MW_REGISTER(WalkSounds)

void WalkSounds::lateUpdate() {
    const Vec3 now = transform().position();
    const float dt = Time::deltaTime();
    if (!seen_ || dt <= 0) {  // paused: keep what plays
        seen_ = true;
        last_ = now;
        return;
    }
    // Height is left out, so falling straight down is not walking. Moving 0.02 units in 0.02
    // seconds gives 1 unit per second, above the default threshold of 0.5.
    const float speed = glm::length(Vec2(now.x - last_.x, now.z - last_.z)) / dt;
    last_ = now;
    auto* fly = getComponent<flying>();
    const bool walking = speed > threshold && !(fly && fly->flying_status);
    if (walking == walking_) return;
    walking_ = walking;
    auto* sound = getComponent<SoundManager>();
    if (!sound) return;
    if (walking)
        sound->walk_Sound();
    else
        sound->Sound_Off();
}

void WalkSounds::onDisable() {
    if (walking_)
        if (auto* sound = getComponent<SoundManager>()) sound->Sound_Off();
    walking_ = false;
    // Makes the first frame after enabling only record the position, so a move made while disabled
    // is not taken for speed.
    seen_ = false;
}

}  // namespace mw

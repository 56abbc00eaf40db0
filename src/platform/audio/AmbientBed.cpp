/*
 * Drives the volume of the object's AudioSource from how near the listener is to a set of places
 * and how fast it moves. Each update smooths the measured speed, gets a goal from targetLevel()
 * and eases `level` toward it. The source is looked up in onEnable(); without one, update() does
 * nothing.
 */
#include "platform/audio/AmbientBed.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/audio/Spatial.h"
#include "platform/core/World.h"

namespace mw {

void AmbientBed::describe(Describe<AmbientBed>& d) {
    d.field("places", &AmbientBed::places)
        .field("nearDistance", &AmbientBed::nearDistance)
        .field("farDistance", &AmbientBed::farDistance)
        .field("speedForFull", &AmbientBed::speedForFull)
        .field("speedStart", &AmbientBed::speedStart)
        .field("maxVolume", &AmbientBed::maxVolume)
        .field("listener", &AmbientBed::listener)
        .state("level", &AmbientBed::level);
}
MW_REGISTER(AmbientBed)

float AmbientBed::targetLevel(Vec3 at, float speed) const {
    float g = 1;
    if (!places.empty()) {
        float nearest = std::numeric_limits<float>::max();
        for (const Vec3& p : places)
            nearest = std::min(nearest, glm::length(p - at));
        const float span = std::max(farDistance - nearDistance, 0.01f);
        // With near 10 and far 30, a nearest place 25 away gives 0.25, eased below to about 0.16.
        g = std::clamp((farDistance - nearest) / span, 0.0f, 1.0f);
        g = g * g * (3 - 2 * g);  // eases in and out of the edge
    }
    // Zero or less switches the speed factor off. Otherwise the factors multiply, so either one at
    // zero gives silence.
    if (speedForFull > 0)
        g *= std::clamp((speed - speedStart) / std::max(speedForFull - speedStart, 0.01f), 0.0f, 1.0f);
    return g * std::clamp(maxVolume, 0.0f, 1.0f);
}

bool AmbientBed::listenerAt(Vec3& at) const {
    if (listener) {
        at = listener->transform().position();
        return true;
    }
    Quat facing;
    return audio::listenerPose(at, facing);
}

void AmbientBed::onEnable() {
    source_ = Ref<AudioSource>(gameObject().getComponent<AudioSource>());
    // Keeps movement made while disabled from counting as speed on the first update.
    haveLast_ = false;
    speed_ = 0;
}

void AmbientBed::update() {
    if (!source_) return;
    Vec3 at;
    if (!listenerAt(at)) return;
    const float dt = static_cast<float>(world().unscaledDeltaTime());
    if (haveLast_ && dt > 0) {
        // A cut of the camera is a jump, not a speed: such moves are left out.
        const float v = glm::length(at - last_) / dt;
        if (v < 80) speed_ += (v - speed_) * std::min(1.0f, dt * 3);
    }
    // Updated even after a skipped jump, so the next speed is measured from the new place.
    last_ = at;
    haveLast_ = true;
    // Beds swell and fade over about a second rather than jumping with each step.
    const float target = targetLevel(at, speed_);
    // The cap at 1 stops a long frame from overshooting the target.
    level += (target - level) * std::min(1.0f, dt * 2);
    source_->volume = level;
}

}  // namespace mw

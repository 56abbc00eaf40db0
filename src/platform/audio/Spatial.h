#pragma once

// Where a sound in the world sits for the ears: a gain from its distance to the listener and
// a pan from its side. The listener is the main camera (the object tagged "MainCamera").

#include "platform/core/Math.h"

namespace mw::audio {

struct SpatialMix {
    float gain = 1;  // 0..1
    float pan = 0;   // -1 left .. 1 right
};

// Full gain up to `minDistance`, then falling as minDistance / distance, faded to silence
// by `maxDistance`. A sound behind the listener is a little duller than one in front.
SpatialMix spatialMix(Vec3 listenerPosition, Quat listenerRotation, Vec3 source, float minDistance,
                      float maxDistance);

// The listener's pose; false when the scene has no camera to listen from.
bool listenerPose(Vec3& position, Quat& rotation);

}  // namespace mw::audio

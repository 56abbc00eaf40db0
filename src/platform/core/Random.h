#pragma once

#include <cstdint>

#include "platform/core/Math.h"

namespace mw {

// The game's one random generator. The mapping from raw bits to ranges is our own, so a seed
// replays the same sequence with any standard library. Main thread only.
class Random {
  public:
    static constexpr uint64_t kDefaultSeed = 1;

    static void seed(uint64_t s);
    // lo..hi-1; lo when hi <= lo.
    static int range(int lo, int hi);
    // Both ends included.
    static float range(float lo, float hi);
    // 0..1, both ends included.
    static float value();
    static Vec3 insideUnitSphere();
    static Vec2 insideUnitCircle();
    static Vec3 onUnitSphere();
    // Uniformly distributed unit quaternion.
    static Quat rotation();
};

}  // namespace mw

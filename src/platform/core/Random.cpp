#include "platform/core/Random.h"

#include <algorithm>
#include <random>

namespace mw {
namespace {

std::mt19937_64& engine() {
    static std::mt19937_64 e(Random::kDefaultSeed);
    return e;
}

// Uniform in [-1, 1] from 24 bits, exact in a float.
float signedUnit() {
    return Random::value() * 2.0f - 1.0f;
}

}  // namespace

void Random::seed(uint64_t s) {
    engine().seed(s);
}

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - static_cast<int64_t>(lo));
    // Reject the few raw values that would favour the low end of the span.
    uint64_t threshold = (0 - span) % span;
    uint64_t u;
    do {
        u = engine()();
    } while (u < threshold);
    return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(u % span));
}

float Random::range(float lo, float hi) {
    float v = lo + (hi - lo) * value();
    // Rounding in the sum can land a hair outside the ends.
    return std::clamp(v, std::min(lo, hi), std::max(lo, hi));
}

float Random::value() {
    constexpr float kScale = 1.0f / 16777215.0f;  // 2^24 - 1: both 0 and 1 reachable
    return static_cast<float>(engine()() >> 40) * kScale;
}

// Rejection sampling needs no trigonometry, so results do not depend on the maths library.
Vec3 Random::insideUnitSphere() {
    for (;;) {
        Vec3 p(signedUnit(), signedUnit(), signedUnit());
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vec2 Random::insideUnitCircle() {
    for (;;) {
        Vec2 p(signedUnit(), signedUnit());
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vec3 Random::onUnitSphere() {
    for (;;) {
        Vec3 p(signedUnit(), signedUnit(), signedUnit());
        float sq = glm::dot(p, p);
        if (sq <= 1.0f && sq > 1e-4f) return p / std::sqrt(sq);
    }
}

Quat Random::rotation() {
    // A point uniform in the 4-ball, normalised, is uniform on the unit quaternions.
    for (;;) {
        Vec4 p(signedUnit(), signedUnit(), signedUnit(), signedUnit());
        float sq = glm::dot(p, p);
        if (sq <= 1.0f && sq > 1e-4f) {
            p /= std::sqrt(sq);
            return Quat(p.w, p.x, p.y, p.z);
        }
    }
}

}  // namespace mw

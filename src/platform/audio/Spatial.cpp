#include "platform/audio/Spatial.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"

namespace mw::audio {

SpatialMix spatialMix(Vec3 listenerPosition, Quat listenerRotation, Vec3 source, float minDistance,
                      float maxDistance) {
    const float lo = std::max(minDistance, 0.01f);
    const float hi = std::max(maxDistance, lo + 0.01f);
    const Vec3 offset = glm::inverse(listenerRotation) * (source - listenerPosition);
    const float d = glm::length(offset);
    SpatialMix m;
    if (d >= hi) return {0, 0};
    if (d > lo) {
        // Inverse distance, and the last fifth of the range eases down to nothing.
        const float edge = std::clamp((hi - d) / (0.2f * (hi - lo)), 0.0f, 1.0f);
        m.gain = lo / d * edge;
    }
    if (d > 1e-4f) {
        const Vec3 dir = offset / d;
        // Within the near range the sound is around the listener: the side matters less.
        const float spread = std::clamp(d / lo, 0.0f, 1.0f);
        m.pan = std::clamp(dir.x, -1.0f, 1.0f) * spread;
        if (dir.z < 0) m.gain *= 1.0f + 0.25f * dir.z * spread;  // down to 0.75 straight behind
    }
    return m;
}

bool listenerPose(Vec3& position, Quat& rotation) {
    World* w = World::currentOrNull();
    if (!w) return false;
    // The camera object is looked up again only when it has gone, and then at most every
    // half second, so a scene without one costs no search per frame.
    static Ref<GameObject> cached;
    static World* cachedWorld = nullptr;
    static int64_t nextTry = 0;
    if (cachedWorld != w) {
        cached = {};
        cachedWorld = w;
        nextTry = 0;
    }
    if ((!cached || !cached->activeInHierarchy()) && w->frameCount() >= nextTry) {
        nextTry = w->frameCount() + 30;
        auto found = w->findGameObjectsWithTag("MainCamera");
        cached = found.empty() ? Ref<GameObject>{} : Ref<GameObject>(found.front());
    }
    if (!cached || !cached->activeInHierarchy()) return false;
    position = cached->transform().position();
    rotation = cached->transform().rotation();
    return true;
}

}  // namespace mw::audio

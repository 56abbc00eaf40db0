/*
 * Loads the record that times a state, and reads keyframed tracks at a given time. load() reports
 * failure by a null result and a filled error. sample() clamps to the end keys, finds the two keys
 * round t and blends them, keeping its place in the caller's cursor.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/RecordFile.h"

namespace mw {

void AnimationClip::describe(Describe<AnimationClip>& d) {
    d.field("name", &AnimationClip::name)
        .field("length", &AnimationClip::length)
        .field("loop", &AnimationClip::loop);
}

std::shared_ptr<AnimationClip> AnimationClip::load(const std::filesystem::path& file, std::string& error) {
    auto clip = std::make_shared<AnimationClip>();
    if (!anim_detail::readRecordFile(file, *clip, error)) return nullptr;
    if (!std::isfinite(clip->length) || clip->length < 0) {
        error = "/length: must be zero or more seconds";
        return nullptr;
    }
    if (clip->name.empty()) clip->name = file.stem().string();
    return clip;
}

MW_ASSET_TYPE(AnimationClip)

}  // namespace mw

namespace mw {

Vec4 AnimationTrack::sample(float t) const {
    uint32_t cursor = 0;
    return sample(t, cursor);
}

Vec4 AnimationTrack::sample(float t, uint32_t& cursor) const {
    // Surplus values are tolerated, missing ones are not; hence the end clamp below indexes by
    // times.size() instead of taking values.back().
    if (times.empty() || values.size() < times.size()) return Vec4(0.0f);
    if (t <= times.front()) return values.front();
    if (t >= times.back()) return values[times.size() - 1];
    // The key last used or the next one holds t on nearly every frame; else search.
    size_t lo = cursor;
    // With keys at 0, 1 and 2 s and cursor 0, t = 1.5 fails here and passes the next test, which
    // moves lo to 1.
    if (lo + 1 < times.size() && times[lo] <= t && t < times[lo + 1]) {
    } else if (lo + 2 < times.size() && times[lo + 1] <= t && t < times[lo + 2]) {
        ++lo;
    } else {
        // The clamps above leave t between the end keys, so lo is at most the last key but one and
        // hi exists.
        lo = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin()) - 1;
    }
    cursor = static_cast<uint32_t>(lo);
    size_t hi = lo + 1;
    if (step) return values[lo];
    float span = times[hi] - times[lo];
    float k = span > 0 ? (t - times[lo]) / span : 0.0f;
    if (path == TrackPath::Rotation) {
        // Quat takes w first, while the track stores xyzw.
        Quat a(values[lo].w, values[lo].x, values[lo].y, values[lo].z);
        Quat b(values[hi].w, values[hi].x, values[hi].y, values[hi].z);
        Quat q = glm::slerp(a, b, k);
        return Vec4(q.x, q.y, q.z, q.w);
    }
    return glm::mix(values[lo], values[hi], k);
}

}  // namespace mw

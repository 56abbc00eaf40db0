/*
 * Loads the timing of a clip from a record file and samples keyframed tracks. Sampling finds the
 * two keys around a time and blends them, so the key times must be in ascending order.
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
    // NaN would pass the comparison with zero, hence the separate finite test.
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
    // Fewer values than times would mean reading past the end, so such a track gives zeros.
    if (times.empty() || values.size() < times.size()) return Vec4(0.0f);
    if (t <= times.front()) return values.front();
    if (t >= times.back()) return values[times.size() - 1];
    // The two returns above guarantee a key on both sides. For keys 0, 1, 2 and t = 1.5, hi is 2,
    // lo is 1 and k becomes 0.5.
    size_t hi = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin());
    size_t lo = hi - 1;
    if (step) return values[lo];
    float span = times[hi] - times[lo];
    float k = span > 0 ? (t - times[lo]) / span : 0.0f;
    if (path == TrackPath::Rotation) {
        // The constructor takes w first, while the keys store it last.
        Quat a(values[lo].w, values[lo].x, values[lo].y, values[lo].z);
        Quat b(values[hi].w, values[hi].x, values[hi].y, values[hi].z);
        Quat q = glm::slerp(a, b, k);
        return Vec4(q.x, q.y, q.z, q.w);
    }
    return glm::mix(values[lo], values[hi], k);
}

}  // namespace mw

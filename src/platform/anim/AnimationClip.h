#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/scene/Assets.h"

namespace mw {

MW_ENUM(TrackPath, Translation, Rotation, Scale)

// Keyframes of one node property. Values are xyz (translation, scale) or a quaternion xyzw.
struct AnimationTrack {
    std::string node;  // the node's name in its model
    TrackPath path = TrackPath::Translation;
    bool step = false;  // hold each key until the next, else linear (slerp for rotations)
    std::vector<float> times;
    std::vector<Vec4> values;

    // The value at time t (clamped to the keys). `cursor` remembers the key last sampled, so a
    // clip played forward finds its keys without a search.
    Vec4 sample(float t) const;
    Vec4 sample(float t, uint32_t& cursor) const;
};

// A named clip: what an animator needs to time a state. From a record file
// (content/anims/*.json, {"name": "eat", "length": 1.2, "loop": false}) it only times the
// state; from a model it also carries keyframed tracks. The name is the state name.
class AnimationClip {
  public:
    MW_RECORD(AnimationClip)
    std::string name;  // the file's stem when left out
    float length = 0;  // seconds
    bool loop = false;
    std::vector<AnimationTrack> tracks;  // empty for record files

    static std::shared_ptr<AnimationClip> load(const std::filesystem::path& file, std::string& error);
};

}  // namespace mw

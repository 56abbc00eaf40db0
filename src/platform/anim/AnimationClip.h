#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Object.h"
#include "platform/scene/Assets.h"

namespace mw {

// A named clip: what an animator needs to time a state (content/anims/*.json,
// {"name": "eat", "length": 1.2, "loop": false}). The name is the state name.
class AnimationClip {
  public:
    MW_RECORD(AnimationClip)
    std::string name;  // the file's stem when left out
    float length = 0;  // seconds
    bool loop = false;

    static std::shared_ptr<AnimationClip> load(const std::filesystem::path& file, std::string& error);
};

}  // namespace mw

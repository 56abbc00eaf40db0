#include "platform/anim/AnimationClip.h"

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

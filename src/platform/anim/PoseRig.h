#pragma once

// Procedural poses: a rig names parts of a model by child path and the motions the
// animator's state drives on each (content/rigs/*.json). Motions are offsets from the
// part's rest pose, so a rig works on any model whose children carry the right names.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/scene/Assets.h"

namespace mw {

MW_ENUM(PoseChannel, Rotation, Position)

// One motion of a part. It acts while every condition given holds:
// the state `state` plays on some layer, bool parameter `bool` is true, bool `notBool`
// is false, and layer `layer` has a weight of at least `minWeight`.
// Its value is offset + amplitude * sin(2 pi (frequency * t + phase)), in degrees about
// `axis` (Rotation) or in units along `axis` in the parent's space (Position).
struct PoseMotion {
    MW_RECORD(PoseMotion)
    std::string state;
    std::string whenBool;
    std::string notBool;
    int layer = -1;  // -1: any weight
    float minWeight = 1;
    PoseChannel channel = PoseChannel::Rotation;
    Vec3 axis{0.0f, 0.0f, 1.0f};
    float offset = 0;
    float amplitude = 0;
    float frequency = 0;  // cycles per second of animator time
    float phase = 0;      // fraction of a cycle
};

struct PosePart {
    MW_RECORD(PosePart)
    std::string path;  // "Body/WingL", below the animator's object
    std::vector<PoseMotion> motions;
};

class PoseRig {
  public:
    MW_RECORD(PoseRig)
    std::string name;
    float fade = 0.15f;      // seconds a motion takes to blend in or out
    std::string lookAtPart;  // turned toward the animator's look-at goal, by its weight
    std::vector<PosePart> parts;

    static std::shared_ptr<PoseRig> load(const std::filesystem::path& file, std::string& error);
};

}  // namespace mw

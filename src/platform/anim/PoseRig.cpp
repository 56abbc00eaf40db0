/*
 * Maps pose rig records to their file fields and loads a rig from disk. Loading reads the whole
 * record first, then checks and normalises it in place, so a returned rig has a path for each part
 * and unit axes. A failed check returns null with `error` naming the spot by zero-based indexes,
 * such as /parts/1/motions/0/axis.
 */
#include "platform/anim/PoseRig.h"

#include <glm/geometric.hpp>

#include "platform/anim/RecordFile.h"

namespace mw {

void PoseMotion::describe(Describe<PoseMotion>& d) {
    // The file key is "bool", a C++ keyword, hence the member whenBool.
    d.field("state", &PoseMotion::state)
        .field("bool", &PoseMotion::whenBool)
        .field("notBool", &PoseMotion::notBool)
        .field("layer", &PoseMotion::layer)
        .field("minWeight", &PoseMotion::minWeight)
        .field("channel", &PoseMotion::channel)
        .field("axis", &PoseMotion::axis)
        .field("offset", &PoseMotion::offset)
        .field("amplitude", &PoseMotion::amplitude)
        .field("frequency", &PoseMotion::frequency)
        .field("phase", &PoseMotion::phase);
}

void PosePart::describe(Describe<PosePart>& d) {
    d.field("path", &PosePart::path).field("motions", &PosePart::motions);
}

void PoseRig::describe(Describe<PoseRig>& d) {
    d.field("name", &PoseRig::name)
        .field("fade", &PoseRig::fade)
        .field("lookAtPart", &PoseRig::lookAtPart)
        .field("parts", &PoseRig::parts);
}

std::shared_ptr<PoseRig> PoseRig::load(const std::filesystem::path& file, std::string& error) {
    auto rig = std::make_shared<PoseRig>();
    if (!anim_detail::readRecordFile(file, *rig, error)) return nullptr;
    if (rig->fade < 0) rig->fade = 0;
    for (size_t p = 0; p < rig->parts.size(); ++p) {
        auto& part = rig->parts[p];
        if (part.path.empty()) {
            error = "/parts/" + std::to_string(p) + "/path: a part needs a child path";
            return nullptr;
        }
        for (size_t m = 0; m < part.motions.size(); ++m) {
            auto& mo = part.motions[m];
            float len = glm::length(mo.axis);
            // Written as a negated comparison so that a NaN length is rejected too.
            if (!(len > 1e-6f)) {
                error = "/parts/" + std::to_string(p) + "/motions/" + std::to_string(m) +
                        "/axis: must not be zero";
                return nullptr;
            }
            // Leaves only the direction: (0, 0, 2) becomes (0, 0, 1).
            mo.axis /= len;
        }
    }
    // stem() drops just the last extension, so "gull.rig.json" would give "gull.rig".
    if (rig->name.empty()) rig->name = file.stem().string();
    return rig;
}

MW_ASSET_TYPE(PoseRig)

}  // namespace mw

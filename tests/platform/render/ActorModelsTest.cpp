// The world actors' models (tools/art/make-people.py, make-animals.py, make-vehicles.py,
// make-actor-props.py) through the game's own glTF loader: the clips, bones and materials the
// actors and scenes name exist, and each model has the size and footing it is made for.
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>

#include "platform/render/Model.h"

namespace mw::test {
namespace {

// One row of the table below, and the parameter of one test run. The name lists are minimum
// requirements: a model may hold further clips, bones or materials and still pass, and an empty
// list skips its check.
struct ActorModel {
    // The file name without folder or extension. It also becomes the test's name suffix, so it
    // must be unique in the table and hold only letters, digits and underscores.
    const char* file;
    std::vector<std::string> clips;
    std::vector<std::string> bones;
    std::vector<std::string> materials;
    float minHeight, maxHeight;  // of the rest pose's bounds, metres
    bool standsOnOrigin;         // lowest point at y = 0 (swimmers and boats sit round it)
};
const std::vector<std::string> kNone = {};
// GoogleTest finds this overload through the type's namespace when it prints a parameter; without
// it, a failure would show the struct as raw bytes.
void PrintTo(const ActorModel& a, std::ostream* os) {
    *os << a.file;
}

const std::vector<std::string> kPersonClips = {"idle", "walk", "run", "throw", "clap", "sit", "talk", "joy"};
const std::vector<std::string> kPersonBones = {
    "root",       "hips",      "spine",  "chest",   "neck",   "head",   "upperarm_L", "forearm_L", "hand_L",
    "upperarm_R", "forearm_R", "hand_R", "thigh_L", "shin_L", "foot_L", "thigh_R",    "shin_R",    "foot_R"};
const std::vector<std::string> kPersonMaterials = {"Skin",  "Hair", "Top",   "Bottoms",
                                                   "Shoes", "Eyes", "Accent"};

// Each row is filled by position, in the struct's field order. The height is the full vertical
// extent, so a swimmer's range includes what lies below y = 0.
std::vector<ActorModel> actorModels() {
    return {
        {"Shopkeeper", kPersonClips, kPersonBones, kPersonMaterials, 1.7f, 1.85f, true},
        {"Boy", kPersonClips, kPersonBones, kPersonMaterials, 1.4f, 1.55f, true},
        {"Kid", kPersonClips, kPersonBones, kPersonMaterials, 1.0f, 1.15f, true},
        {"Female", kPersonClips, kPersonBones, kPersonMaterials, 1.6f, 1.8f, true},
        {"Male", kPersonClips, kPersonBones, kPersonMaterials, 1.7f, 1.9f, true},
        {"Director", kPersonClips, kPersonBones, kPersonMaterials, 1.7f, 1.9f, true},
        {"Fisherman", kPersonClips, kPersonBones, kPersonMaterials, 1.7f, 1.9f, true},
        {"Cat",
         {"idle", "walk", "hit", "flee"},
         {"root", "body", "head", "tail_1", "leg_FL", "leg_BR"},
         {"Fur", "Eyes"},
         0.3f,
         0.55f,
         true},
        {"Crow",
         {"idle", "walk", "hit", "flee"},
         {"root", "body", "head", "wing_L", "wing_R", "leg_L"},
         {"Feathers", "Beak", "Eyes"},
         0.2f,
         0.4f,
         true},
        {"Dolphin",
         {"swim", "leap"},
         {"root", "body", "head", "tail_1", "tail_2"},
         {"Skin", "Eyes"},
         0.5f,
         1.0f,
         false},
        {"Fish", {"swim", "leap"}, {"root", "body", "tail"}, {"Scales", "Eyes"}, 0.08f, 0.2f, false},
        {"Crab", {"walk", "idle"}, {"root", "body", "claw_L", "claw_R"}, {"Shell", "Eyes"}, 0.1f, 0.2f, true},
        {"Car",
         {"drive", "idle"},
         {"body", "wheel_FL", "wheel_FR", "wheel_BL", "wheel_BR"},
         {"Paint", "Glass", "Tyre", "Chrome", "Lights"},
         1.3f,
         1.6f,
         true},
        {"Bike",
         {"ride", "idle"},
         {"bike", "wheel_F", "wheel_B", "pedals", "hips", "hand_L", "hand_R", "foot_L"},
         {"BikeFrame", "Tyre", "Skin", "Top", "Eyes"},
         1.5f,
         1.9f,
         true},
        {"FishingBoat", kNone, kNone, {"Hull", "Deck", "Cabin", "Glass"}, 4.0f, 5.5f, false},
        {"Ferry", kNone, kNone, {"Hull", "Deck", "Cabin", "Glass", "Funnel"}, 7.0f, 9.5f, false},
        {"Cake", kNone, kNone, {"Cake"}, 0.28f, 0.4f, true},
        {"Present", kNone, kNone, {"Present"}, 0.28f, 0.4f, true},
        {"Key", kNone, kNone, {"Key"}, 0.01f, 0.04f, true},
        {"Shell", kNone, kNone, {"Shell"}, 0.01f, 0.06f, true},
        {"LitterBag", kNone, kNone, {"LitterBag"}, 0.4f, 0.6f, true},
        {"Bin", kNone, kNone, {"Bin"}, 0.8f, 1.0f, true},
        {"Bottle", kNone, kNone, {"Bottle"}, 0.25f, 0.35f, true},
        {"Glass", kNone, kNone, {"Glass"}, 0.12f, 0.16f, true},
        {"Balloon", kNone, kNone, {"Balloon"}, 1.1f, 1.3f, true},
        {"Coin", {"spin"}, {"coin"}, {"Coin"}, 0.28f, 0.32f, false},
        {"Stone", kNone, kNone, {"Stone"}, 0.05f, 0.09f, true},
        {"Sandwich", kNone, kNone, {"Sandwich"}, 0.04f, 0.07f, true},
        {"Bucket", kNone, kNone, {"Bucket"}, 0.4f, 0.55f, true},
        {"FishingRod", kNone, kNone, {"FishingRod"}, 1.1f, 1.4f, false},
        {"PartyHat", kNone, kNone, {"PartyHat"}, 0.1f, 0.13f, true},
        {"Knife", kNone, kNone, {"Knife"}, 0.01f, 0.03f, true},
        {"Worm", {"wiggle"}, {"w1", "w2", "w3"}, {"Worm"}, 0.02f, 0.04f, true},
        {"Bench", kNone, kNone, {"Bench"}, 0.7f, 0.85f, true},
        {"Stall", kNone, kNone, {"Stall"}, 2.2f, 2.5f, true},
        {"Booth", kNone, kNone, {"Booth"}, 2.5f, 2.8f, true},
        {"BottleShard", kNone, kNone, {"BottleShard"}, 0.004f, 0.01f, true},
        {"GlassShard", kNone, kNone, {"GlassShard"}, 0.004f, 0.01f, true},
    };
}

// Clips the game plays on repeat: each must end where it starts, or the loop jumps.
bool isLoop(const std::string& clip) {
    // A clip not listed here, such as throw, sit, hit or leap, may end in a different pose. A new
    // repeating clip has to be added here or its seam goes unchecked.
    static const std::vector<std::string> loops = {"idle", "walk", "run",  "clap",   "talk", "joy",
                                                   "swim", "flee", "ride", "wiggle", "spin", "drive"};
    return std::find(loops.begin(), loops.end(), clip) != loops.end();
}

// Two keyed values alike; rotations also when one is the other negated (the same turn).
bool same(const Vec4& a, const Vec4& b, TrackPath path) {
    float d = glm::length(a - b);
    // A quaternion and its negation give the same turn. For (0, 0, 0, 1) and (0, 0, 0, -1) the
    // difference has length 2 but the sum has length 0, so d becomes 0 and they count as the same.
    if (path == TrackPath::Rotation) d = std::min(d, glm::length(a + b));
    return d < 2e-3f;
}

bool hasNode(const Model& m, const std::string& name) {
    return m.findNode(name) >= 0;
}

// Rest-pose bounds of every primitive, each through its node's rest transform when not skinned.
void bounds(const Model& m, Vec3& lo, Vec3& hi) {
    // Starts inside out so that the first vertex sets both corners. A model without vertices keeps
    // lo above hi, which gives a negative height and fails the minimum.
    lo = Vec3(1e9f), hi = Vec3(-1e9f);
    for (size_t n = 0; n < m.nodes.size(); ++n) {
        const auto& node = m.nodes[n];
        if (node.mesh < 0) continue;
        // glTF places a skinned mesh by its joints and ignores the transform of the node that
        // holds it, so applying that transform here would give wrong bounds.
        glm::mat4 to = node.skin >= 0 ? glm::mat4(1.0f) : m.restWorld(static_cast<int>(n));
        for (const auto& prim : m.meshes[node.mesh].primitives)
            for (const auto& v : prim.vertices) {
                Vec3 p = Vec3(to * Vec4(v.position, 1.0f));
                lo = glm::min(lo, p), hi = glm::max(hi, p);
            }
    }
}

class ActorModels : public ::testing::TestWithParam<ActorModel> {};

TEST_P(ActorModels, LoadWithTheirClipsBonesMaterialsAndSize) {
    const ActorModel& a = GetParam();
    auto file = std::filesystem::path(MW_SOURCE_CONTENT_DIR) / "models" / (std::string(a.file) + ".glb");
    // The limit is 1,048,576 bytes. This form of file_size throws when the file is missing, so
    // that case fails here, before the loader is asked.
    EXPECT_LT(std::filesystem::file_size(file), 1u << 20) << "keep phone-sized";
    std::string error;
    auto model = Model::load(file, error);
    ASSERT_TRUE(model) << error;

    for (const auto& clip : a.clips) {
        auto it = std::find_if(model->clips.begin(), model->clips.end(),
                               [&](const auto& c) { return c->name == clip; });
        ASSERT_NE(it, model->clips.end()) << "clip " << clip;
        EXPECT_GT((*it)->length, 0.2f) << clip;
        EXPECT_FALSE((*it)->tracks.empty()) << clip;
        for (const auto& track : (*it)->tracks) {
            // Compares each key with the track's first one, so the root may hold a constant pose
            // but may not travel, turn or scale; otherwise the clip's motion would add to the
            // game's own.
            if (track.node == "root") {  // the game moves the actor: no clip may
                for (const auto& v : track.values)
                    EXPECT_TRUE(same(v, track.values.front(), track.path)) << clip << " moves the root";
            }
            // A track with a single key passes, as its first and last value are the same element.
            if (isLoop(clip)) {
                EXPECT_TRUE(same(track.values.front(), track.values.back(), track.path))
                    << clip << " loop seam on " << track.node;
            }
        }
    }
    if (!a.bones.empty()) {
        ASSERT_FALSE(model->skins.empty());
    }
    for (const auto& bone : a.bones) {
        EXPECT_TRUE(hasNode(*model, bone)) << "bone " << bone;
        // Being a node is not enough: the index must also be among the first skin's joints, or
        // that skin's vertices could not follow the bone.
        int node = model->findNode(bone);
        const auto& joints = model->skins[0].joints;
        EXPECT_NE(std::find(joints.begin(), joints.end(), node), joints.end()) << bone << " is a joint";
    }
    for (const auto& mat : a.materials) {
        auto it = std::find_if(model->materials.begin(), model->materials.end(),
                               [&](const auto& m) { return m && m->name == mat; });
        EXPECT_NE(it, model->materials.end()) << "material " << mat;
    }

    Vec3 lo, hi;
    bounds(*model, lo, hi);
    EXPECT_GE(hi.y - lo.y, a.minHeight);
    EXPECT_LE(hi.y - lo.y, a.maxHeight);
    // A standing model may miss the ground by 2 cm either way. The others must reach below y = 0.
    if (a.standsOnOrigin)
        EXPECT_NEAR(lo.y, 0.0f, 0.02f) << "feet on the ground at the origin";
    else
        EXPECT_LT(lo.y, 0.0f);
    // Models whose row lists no Eyes end here, so a check meant for all models has to go above
    // this line.
    if (std::find(a.materials.begin(), a.materials.end(), "Eyes") == a.materials.end()) return;
    // Faces +z like the gull: the eyes sit ahead of the middle of the model.
    int eyes = -1;
    for (size_t i = 0; i < model->materials.size(); ++i)
        if (model->materials[i] && model->materials[i]->name == "Eyes") eyes = static_cast<int>(i);
    ASSERT_GE(eyes, 0);
    // Averages the z of the eye vertices as stored, with no node transform, matching how bounds
    // treats skinned meshes.
    float eyeZ = 0;
    int count = 0;
    for (const auto& mesh : model->meshes)
        for (const auto& prim : mesh.primitives)
            if (prim.material == eyes)
                for (const auto& v : prim.vertices)
                    eyeZ += v.position.z, ++count;
    // Also keeps the division below from dividing by zero.
    ASSERT_GT(count, 0);
    // The margin is 2% of the height. For a figure 1.8 m tall with z from -0.15 to 0.15, the
    // middle is 0 and the mean eye z must exceed 0.036; the same figure facing backwards would
    // give a negative mean.
    EXPECT_GT(eyeZ / count, (lo.z + hi.z) / 2 + 0.02f * (hi.y - lo.y)) << "eyes ahead: faces +z";
}

INSTANTIATE_TEST_SUITE_P(World, ActorModels, ::testing::ValuesIn(actorModels()),
                         [](const auto& row) { return std::string(row.param.file); });

}  // namespace
}  // namespace mw::test

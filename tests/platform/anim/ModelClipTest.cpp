// Keyframed clips of a glTF model on the two-bone fixture (tests/fixtures/make-two-bone.py):
// "bend" turns the tip bone 90 degrees about z over 1 s, "lift" raises the root 2 m over 2 s
// and steps the tip's scale from 1 to 2 at 1 s.
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/anim/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestWorld.h"

namespace mw::test {

class FlashCounter : public Component {
    MW_COMPONENT(FlashCounter)
  public:
    int flashes = 0;
    void Flash() { ++flashes; }
};
void FlashCounter::describe(Describe<FlashCounter>& d) {
    d.op("Flash", &FlashCounter::Flash);
}
MW_REGISTER(FlashCounter)

// Turns its camera to `yaw` in lateUpdate, after the animation pass has looked at the views.
class LateViewTurner : public Component {
    MW_COMPONENT(LateViewTurner)
  public:
    float yaw = 0;
    bool pending = false;
    void lateUpdate() override {
        if (!pending) return;
        transform().setRotation(eulerToQuat(Vec3(0, yaw, 0)));
        pending = false;
    }
};
void LateViewTurner::describe(Describe<LateViewTurner>&) {}
MW_REGISTER(LateViewTurner)

namespace {

std::string fixture() {
    std::ifstream f(std::string(MW_SOURCE_CONTENT_DIR) + "/../tests/fixtures/two-bone.glb", std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// The fixture with its JSON chunk edited (header and chunk lengths rewritten).
std::string editedFixture(const std::string& from, const std::string& to) {
    std::string glb = fixture();
    uint32_t jsonLen = 0;
    std::memcpy(&jsonLen, glb.data() + 12, 4);
    std::string json = glb.substr(20, jsonLen), rest = glb.substr(20 + jsonLen);
    for (size_t at = json.find(from); at != std::string::npos; at = json.find(from, at + to.size()))
        json.replace(at, from.size(), to);
    while (json.size() % 4)
        json += ' ';
    uint32_t n = static_cast<uint32_t>(json.size()),
             total = static_cast<uint32_t>(20 + json.size() + rest.size());
    std::string out = glb.substr(0, 20);
    std::memcpy(out.data() + 8, &total, 4);
    std::memcpy(out.data() + 12, &n, 4);
    return out + json + rest;
}

class ModelClipTests : public WorldTest {
  public:
    void SetUp() override { content("models/two-bone.glb", fixture()); }
    // A rig with the given animator fields, and a marker that follows the tip.
    void rig(const std::string& animatorFields) {
        load(R"({"objects": [{"name": "Rig", "components": [
                 {"type": "MeshRenderer", "model": "models/two-bone.glb"},
                 {"type": "Animator")" +
             animatorFields + R"(}],
                 "children": [{"name": "Marker", "components": [{"type": "AttachToBone", "bone": "tip"}]}]}]})");
    }
    Animator& anim() { return *obj("Rig").getComponent<Animator>(); }
    Transform& bone(const std::string& n) { return obj("Rig/" + n).transform(); }
    // Degrees the tip is turned (about -z: the model's +z turn, mirrored into our space).
    float tipTurn() {
        Quat q = bone("root/tip").localRotation();
        Vec3 x = q * Vec3(1, 0, 0);
        return std::atan2(-x.y, x.x) * kRad2Deg;
    }
    // Plays at animator time 0 and steps `s` seconds of frames.
    void playFor(const std::string& state, float fade, float s, int layer = 0) {
        anim().play(state, fade, layer);
        seconds(s);
    }
};

TEST_F(ModelClipTests, BonesBecomeObjectsAndClipsPoseThemAtTheirTime) {
    rig("");
    ASSERT_NE(world.find("Rig/root/tip"), nullptr);
    ASSERT_NE(world.find("Rig/Strip"), nullptr);
    EXPECT_FLOAT_EQ(bone("root/tip").localPosition().y, 1.0f);
    playFor("bend", 0.0f, 0.5f);
    EXPECT_NEAR(tipTurn(), 45.0f, 1.0f);
    playFor("lift", 0.0f, 0.9f);
    EXPECT_NEAR(bone("root").localPosition().y, 0.9f, 0.02f);
    EXPECT_FLOAT_EQ(bone("root/tip").localScale().x, 1.0f);  // a step key holds until its time
    seconds(0.2f);
    EXPECT_FLOAT_EQ(bone("root/tip").localScale().x, 2.0f);
    // The marker rides on the tip: headless poses are real, so attach points are right.
    EXPECT_NEAR(glm::distance(obj("Rig/Marker").transform().position(), bone("root/tip").position()), 0.0f,
                1e-4f);
}

TEST_F(ModelClipTests, CrossFadeIsHalfWayAtHalfTheFade) {
    rig("");
    playFor("bend", 0.0f, 1.2f);  // clamped at its end: 90 degrees
    EXPECT_NEAR(tipTurn(), 90.0f, 0.5f);
    EXPECT_TRUE(anim().stateEnded());
    anim().play("lift", 0.4f);
    seconds(0.2f);
    // lift has no tip rotation (rest: 0), so half way from 90 is 45; root half way from 0 to lift's 0.2.
    EXPECT_NEAR(tipTurn(), 45.0f, 3.0f);
    EXPECT_NEAR(bone("root").localPosition().y, 0.1f, 0.02f);
    seconds(0.3f);
    EXPECT_NEAR(tipTurn(), 0.0f, 0.5f);
    EXPECT_EQ(anim().currentState(), "lift");
}

TEST_F(ModelClipTests, FullLayerWeightOverridesOnlyTheMaskedBones) {
    rig(R"(, "defaultState": "lift", "layerStates": ["", "bend"],
           "masks": [{"layer": 1, "bones": ["tip"]}])");
    anim().setLayerWeight(1, 1.0f);
    EXPECT_EQ(anim().getLayerWeight(1), 1.0f);  // exactly: game code reads 1 as "flying"
    seconds(1.0f);
    EXPECT_NEAR(tipTurn(), 90.0f, 0.5f);                       // the masked bone follows layer 1
    EXPECT_NEAR(bone("root").localPosition().y, 1.0f, 0.05f);  // the rest still follows layer 0
    anim().setLayerWeight(1, 0.0f);
    frames(1);
    EXPECT_NEAR(tipTurn(), 0.0f, 0.5f);
    anim().setLayerWeight(1, 0.5f);
    frames(1);
    EXPECT_NEAR(tipTurn(), 45.0f, 1.0f);
}

TEST_F(ModelClipTests, LoopingClipsWrapAndOthersHoldTheirEnd) {
    struct Case {
        const char* fields;
        float turn;
        bool ended;
    } cases[] = {{R"(, "loopStates": ["bend"])", 22.5f, false}, {"", 90.0f, true}};
    for (const auto& c : cases) {
        rig(c.fields);
        playFor("bend", 0.0f, 1.25f);
        EXPECT_NEAR(tipTurn(), c.turn, 1.5f) << c.fields;
        EXPECT_EQ(anim().stateEnded(), c.ended) << c.fields;
        EXPECT_EQ(anim().isPlaying("bend"), !c.ended) << c.fields;
    }
}

TEST_F(ModelClipTests, EventsFireEachTimeTheStatePassesTheirTime) {
    rig(R"(, "loopStates": ["bend"], "events": [{"state": "bend", "time": 0.5, "op": "Flash"}])");
    auto* counter = obj("Rig").addComponent<FlashCounter>();
    anim().play("bend", 0.0f);
    seconds(0.4f);
    EXPECT_EQ(counter->flashes, 0);
    seconds(0.2f);
    EXPECT_EQ(counter->flashes, 1);
    seconds(1.0f);  // once a loop
    EXPECT_EQ(counter->flashes, 2);
    EXPECT_FALSE(logged("has no operation"));  // the model beside it is not asked
}

// Two rigs play the same states: Near stays beside the camera, Far is 40 m away and out of view
// most of the time. Whenever Far is seen again its pose must be Near's, fades included.
TEST_F(ModelClipTests, AModelOutOfViewIsPosedAsIfItHadBeenSeenAllAlong) {
    load(R"({"objects": [
        {"name": "Eye", "transform": {"rotation": [0, 180, 0]},
         "components": [{"type": "Camera"}, {"type": "LateViewTurner"}]},
        {"name": "Near", "transform": {"position": [3, 0, 2]}, "components": [
            {"type": "MeshRenderer", "model": "models/two-bone.glb"}, {"type": "Animator"}]},
        {"name": "Far", "transform": {"position": [0, 0, -40]}, "components": [
            {"type": "MeshRenderer", "model": "models/two-bone.glb"}, {"type": "Animator"}]}]})");
    auto& sys = world.service<AnimationSystem>();
    auto& eye = obj("Eye").transform();
    auto play = [&](const std::string& state, float fade) {
        for (const char* rig : {"Near", "Far"})
            obj(rig).getComponent<Animator>()->play(state, fade);
    };
    auto expectSamePose = [&](const char* when) {
        for (const char* bone : {"root", "root/tip"}) {
            Transform& n = obj("Near/" + std::string(bone)).transform();
            Transform& f = obj("Far/" + std::string(bone)).transform();
            EXPECT_LT(glm::distance(n.localPosition(), f.localPosition()), 1e-5f) << when << " " << bone;
            EXPECT_GT(std::abs(glm::dot(n.localRotation(), f.localRotation())), 1.0f - 1e-6f)
                << when << " " << bone;
        }
    };

    play("bend", 0.0f);  // both seen: the tip ends turned 90 degrees
    seconds(1.2f);
    EXPECT_EQ(sys.culledModels, 0);
    expectSamePose("seen");

    eye.setRotation(eulerToQuat(Vec3(0, 0, 0)));  // away from Far
    play("idle", 0.2f);                           // no clip: back to rest
    seconds(0.5f);
    EXPECT_EQ(sys.culledModels, 1);

    // A fade from a state without a clip starts from the pose Far would have had.
    play("lift", 0.4f);
    seconds(0.1f);
    expectSamePose("fading from the last pose");
    seconds(0.5f);
    EXPECT_EQ(sys.culledModels, 1);

    // Turned to Far after the animation pass: posed in that very frame.
    auto* turner = obj("Eye").getComponent<LateViewTurner>();
    turner->yaw = 180;
    turner->pending = true;
    frames(1);
    EXPECT_EQ(sys.culledModels, 0);
    expectSamePose("turned to in lateUpdate");
}

TEST_F(ModelClipTests, BrokenModelsFailWithAReason) {
    struct Case {
        std::string bytes;
        const char* reason;
    } cases[] = {{editedFixture("\"LINEAR\"", "\"CUBICSPLINE\""), "cubic spline"},
                 {fixture().substr(0, 600), ""},
                 {editedFixture("\"children\":[1]", "\"children\":[0]"), "child"},
                 {editedFixture("\"indices\":5", "\"indices\":0"), ""}};
    for (const auto& c : cases) {
        std::string err;
        auto m = Model::fromGlb(c.bytes, err);
        EXPECT_EQ(m, nullptr) << c.reason;
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
        EXPECT_FALSE(err.empty());
    }
}

}  // namespace
}  // namespace mw::test

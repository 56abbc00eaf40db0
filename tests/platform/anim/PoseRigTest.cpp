/*
 * Runs the seagull rig from the content directory, and two small rigs written inline, through an
 * Animator and checks how the named parts move. A test loads a scene, drives the Animator by layer
 * weight, bool, state name or look-at goal, steps frames and reads the parts' local transforms.
 * The seagull fixture keeps one Animator pointer, and its helper steps the world itself, so
 * measuring a motion also moves time on.
 */
#include <fstream>
#include <sstream>

#include "platform/anim/Animator.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

// The seagull as the renderer builds it: named primitives under one root.
const char* kGull = R"({"objects": [{"name": "Gull",
    "components": [{"type": "Animator", "rig": "rigs/seagull.json"}],
    "children": [
      {"name": "Body", "transform": {"position": [0, 0.5, 0]}, "children": [
        {"name": "Head", "transform": {"position": [0, 0.3, 0.4]}},
        {"name": "WingL", "transform": {"position": [-0.3, 0.1, 0]}},
        {"name": "WingR", "transform": {"position": [0.3, 0.1, 0]}},
        {"name": "Tail", "transform": {"position": [0, 0, -0.4]}}]},
      {"name": "LegL", "transform": {"position": [-0.1, 0.2, 0]}},
      {"name": "LegR", "transform": {"position": [0.1, 0.2, 0]}}]}]})";

class SeagullRig : public WorldTest {
  public:
    void SetUp() override {
        // Missing files give an empty stream, which the assertion below turns into a fatal
        // failure, so the test body does not run on a null Animator.
        std::ifstream in(std::string(MW_SOURCE_CONTENT_DIR) + "/rigs/seagull.json");
        std::stringstream ss;
        ss << in.rdbuf();
        ASSERT_FALSE(ss.str().empty());
        // The rig text is put in place before the load, because the Animator in the scene names
        // this path.
        content("rigs/seagull.json", ss.str());
        load(kGull);
        anim = obj("Gull").getComponent<Animator>();
    }
    // Largest turn of a part away from its rest rotation over the next frames, in degrees.
    float maxTurn(const std::string& part, Quat rest, int n) {
        // Starting from zero and keeping the largest turn means a result of exactly 0 proves that
        // no sampled frame left the rest pose. One sample at the end would miss a flap that
        // happened to be passing through rest.
        float most = 0;
        for (int i = 0; i < n; ++i) {
            frames(1);
            most = std::max(most, angle(obj(part).transform().localRotation(), rest));
        }
        return most;
    }
    Animator* anim = nullptr;
    const Quat kRest{1, 0, 0, 0};
};

TEST_F(SeagullRig, WingsFlapOnlyWhileTheFlightLayerWeighsOne) {
    EXPECT_EQ(maxTurn("Gull/Body/WingL", kRest, 30), 0.0f);
    // Weights short of one must give exactly no motion, even 0.99: the layer switches on at 1 and
    // does not fade in with its weight.
    for (float w : {0.0f, 0.5f, 0.99f}) {
        anim->setLayerWeight(1, w);
        EXPECT_EQ(maxTurn("Gull/Body/WingR", kRest, 30), 0.0f) << w;
    }
    anim->setLayerWeight(1, 1);
    EXPECT_GT(maxTurn("Gull/Body/WingL", kRest, 30), 30.0f);
    EXPECT_GT(maxTurn("Gull/Body/WingR", kRest, 30), 30.0f);
    // Both wings rise together: their tips move up at the same moment.
    frames(7);
    // The left wing points along -x and the right along +x, so mirrored turns lift both tips
    // equally. With 30 degrees about z on the right and -30 on the left, both tips have y = 0.5.
    Vec3 tipL = obj("Gull/Body/WingL").transform().localRotation() * Vec3(-1, 0, 0);
    Vec3 tipR = obj("Gull/Body/WingR").transform().localRotation() * Vec3(1, 0, 0);
    EXPECT_NEAR(tipL.y, tipR.y, 1e-4f);
    // Legs tuck while flying.
    EXPECT_GT(angle(obj("Gull/LegL").transform().localRotation(), kRest), 60.0f);

    anim->setLayerWeight(1, 0);
    frames(20);  // past the blend-out
    EXPECT_EQ(maxTurn("Gull/Body/WingL", kRest, 30), 0.0f);
    // The local position must come back to the authored value exactly, not just the rotation.
    EXPECT_EQ(obj("Gull/Body/WingL").transform().localPosition(), Vec3(-0.3f, 0.1f, 0));
    EXPECT_EQ(maxTurn("Gull/LegL", kRest, 5), 0.0f);
    EXPECT_NE(dumpScene(world).dump().find("rigs/seagull.json"), std::string::npos);
}

TEST_F(SeagullRig, BodyBobsWhileWalkingAndHeadPecksWhileEating) {
    Vec3 rest = obj("Gull/Body").transform().localPosition();
    frames(30);
    EXPECT_EQ(obj("Gull/Body").transform().localPosition(), rest);
    anim->setBool("walk", true);
    float most = 0;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        // The absolute difference counts a bob in either direction from the rest height.
        most = std::max(most, std::abs(obj("Gull/Body").transform().localPosition().y - rest.y));
    }
    EXPECT_GT(most, 0.02f);
    EXPECT_EQ(maxTurn("Gull/Body/WingL", kRest, 10), 0.0f);  // walking leaves the wings folded

    anim->setBool("walk", false);
    EXPECT_EQ(maxTurn("Gull/Body/Head", kRest, 20), 0.0f);
    anim->play("eat");
    EXPECT_GT(maxTurn("Gull/Body/Head", kRest, 30), 20.0f);
    anim->play("idle");
    frames(20);
    EXPECT_EQ(maxTurn("Gull/Body/Head", kRest, 5), 0.0f);
}

TEST_F(SeagullRig, HeadTurnsTowardTheLookAtGoal) {
    // Body at 0.5 plus Head at 0.3 puts the head at height 0.8, and z is 0.4 too, so the goal lies
    // straight along +x and forward must swing from +z to +x.
    anim->setLookAtPosition({10, 0.8f, 0.4f});  // off to the right, at head height
    anim->setLookAtWeight(1);
    frames(1);
    EXPECT_NEAR(obj("Gull/Body/Head").transform().forward().x, 1.0f, 1e-3f);
    anim->setLookAtWeight(0);
    frames(1);
    EXPECT_NEAR(obj("Gull/Body/Head").transform().forward().z, 1.0f, 1e-5f);
}

class PoseRigFiles : public WorldTest {};

TEST_F(PoseRigFiles, MissingPartIsReportedOnceAndOthersStillMove) {
    // The part that does not exist comes first, so Arm moving shows the rig carries on past it.
    // Counting after five frames shows the message is not repeated per frame.
    content("rigs/r.json", R"({"parts": [
        {"path": "Nope", "motions": [{"amplitude": 30, "frequency": 2}]},
        {"path": "Arm", "motions": [{"bool": "wave", "amplitude": 30, "frequency": 2, "phase": 0.25}]}]})");
    load(R"({"objects": [{"name": "M", "components": [{"type": "Animator", "rig": "rigs/r.json"}],
                          "children": [{"name": "Arm"}]}]})");
    obj("M").getComponent<Animator>()->setBool("wave", true);
    frames(5);
    EXPECT_GT(angle(obj("M/Arm").transform().localRotation(), Quat(1, 0, 0, 0)), 1.0f);
    EXPECT_EQ(logsink::count("\"Nope\""), 1u);
}

TEST_F(PoseRigFiles, ZeroAxisStopsTheLoad) {
    // A zero vector gives no direction to turn about. M has no child A either, yet the error
    // expected is the one for the axis, located by its path inside the rig's JSON.
    content("rigs/bad.json", R"({"parts": [{"path": "A", "motions": [{"axis": [0, 0, 0]}]}]})");
    EXPECT_FALSE(world.loadSceneFromText(
        R"({"objects": [{"name": "M", "components": [{"type": "Animator", "rig": "rigs/bad.json"}]}]})"));
    EXPECT_TRUE(logged("/parts/0/motions/0/axis: must not be zero"));
}

}  // namespace
}  // namespace mw::test

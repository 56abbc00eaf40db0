// The play world's props are solid to the walking gull, and the follow camera keeps the gull
// in view where a roof stands behind it: the real world and the real rig.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/physics/CharacterMover.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "seagull/VehicleCamera.h"
#include "support/ObjectPaths.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

class SolidWorld : public WorldTest {
  public:
    void SetUp() override {
        world.contentDir = MW_SOURCE_CONTENT_DIR;
        prefs.setInt("Tutorial", 1);
        ASSERT_TRUE(world.loadSceneFromText(R"({"objects": [
          {"prefab": "World", "name": "World"},
          {"prefab": "PlayerRig", "name": "PlayerRig"},
          {"name": "Probe"}]})"));
        frames(1);
    }
    GameObject& gull() { return obj("PlayerRig/germanshepherds"); }
};

// Whether the segment a-b passes through the unit cube of a cube mesh drawn by this object
// (its whole world matrix, so a roof squashed by its parent counts as drawn).
bool crossesCube(const GameObject& cube, Vec3 a, Vec3 b) {
    const glm::mat4 toLocal = cube.transform().worldToLocalMatrix();
    const Vec3 p = Vec3(toLocal * glm::vec4(a, 1));
    const Vec3 q = Vec3(toLocal * glm::vec4(b, 1));
    float t0 = 0, t1 = 1;
    for (int k = 0; k < 3; ++k) {
        const float d = q[k] - p[k];
        if (std::fabs(d) < 1e-6f) {
            if (p[k] < -0.5f || p[k] > 0.5f) return false;
            continue;
        }
        float lo = (-0.5f - p[k]) / d, hi = (0.5f - p[k]) / d;
        if (lo > hi) std::swap(lo, hi);
        t0 = std::max(t0, lo);
        t1 = std::min(t1, hi);
        if (t0 > t1) return false;
    }
    return true;
}

TEST_F(SolidWorld, ABushByTheNestStopsTheWalkingGull) {
    const Vec3 bush = obj("World/Cliff/Bush0").transform().position();
    auto* mover = gull().getComponent<CharacterMover>();
    ASSERT_NE(mover, nullptr);
    // From three metres west of the bush, on the meadow, straight at it for six metres.
    gull().transform().setPosition(Vec3(bush.x - 3, 18.9f, bush.z));
    frames(10);
    for (int i = 0; i < 120; ++i) {
        mover->move(Vec3(0.05f, -0.05f, 0));
        frames(1);
    }
    EXPECT_LT(gull().transform().position().x, bush.x - 0.5f) << "walked into or through the bush";
    EXPECT_NEAR(gull().transform().position().z, bush.z, 0.6f);
}

// The camera trails towards a house: the gull flies alongside it between the eaves and the
// ridge, on each side, so the roof is behind the gull from where the camera would be.
struct RoofCase {
    const char* name;
    Vec3 offset;  // from the house's foot
    float yaw;    // the gull's heading: away from the house
};

class CameraByARoof : public SolidWorld, public ::testing::WithParamInterface<RoofCase> {};

TEST_P(CameraByARoof, KeepsTheGullInView) {
    const RoofCase c = GetParam();
    const std::string house = "World/Town/SquareNorth0";
    const Vec3 foot = obj(house).transform().position();
    auto* cam = obj("PlayerRig/MainCam").getComponent<VehicleCamera>();
    ASSERT_NE(cam, nullptr);
    GameObject& probe = obj("Probe");
    probe.transform().setPosition(foot + c.offset);
    probe.transform().setEulerAngles(Vec3(0, c.yaw, 0));
    cam->target = Ref<GameObject>(&probe);
    seconds(2);
    const Vec3 eye = obj("PlayerRig/MainCam").transform().position();
    const Vec3 body = probe.transform().position();
    const GameObject& ridge = obj(house + "/Roof/Ridge");
    EXPECT_FALSE(crossesCube(ridge, eye, body)) << c.name << ": the roof hides the gull's body";
    EXPECT_FALSE(crossesCube(ridge, eye, body + Vec3(0, cam->height, 0)))
        << c.name << ": the roof hides its head";
    EXPECT_GT(glm::length(eye - body), 1.0f) << c.name << ": the camera sits in the gull";
}

INSTANTIATE_TEST_SUITE_P(Sides, CameraByARoof,
                         ::testing::Values(RoofCase{"front, under the ridge", Vec3(0, 6.6f, 4.3f), 0},
                                           RoofCase{"front, at the eaves", Vec3(1.5f, 5.9f, 4.6f), 0},
                                           RoofCase{"west side", Vec3(-5.2f, 6.4f, 0.5f), -90},
                                           RoofCase{"west, just under the eaves", Vec3(-4.6f, 4.9f, 0), -90},
                                           RoofCase{"east side, high", Vec3(4.9f, 7.4f, -1), 90}),
                         [](const auto& p) {
                             std::string n = p.param.name;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// A solid tower, post or cone is boxed to its full height: a lighthouse band whose box was half
// its height let the camera into the tower between two boxes. (Bushes keep a smaller box on
// purpose, so the gull can brush their edges.)
TEST_F(SolidWorld, EverySolidCylinderAndConeIsBoxedToItsFullHeight) {
    std::function<void(const GameObject&)> visit = [&](const GameObject& go) {
        auto* r = go.getComponent<MeshRenderer>();
        auto* box = go.getComponent<BoxCollider>();
        if (r && box && !box->isTrigger && r->model.path().empty() &&
            (r->mesh == BuiltinMesh::Cylinder || r->mesh == BuiltinMesh::Cone)) {
            Vec3 lo, hi;
            r->localBounds(lo, hi);
            const Vec3 blo = box->center - box->size * 0.5f, bhi = box->center + box->size * 0.5f;
            for (int k = 0; k < 3; ++k) {
                EXPECT_LE(blo[k], lo[k] + 0.01f) << pathOf(go) << " axis " << k;
                EXPECT_GE(bhi[k], hi[k] - 0.01f) << pathOf(go) << " axis " << k;
            }
        }
        for (const auto& c : go.children())
            visit(*c);
    };
    visit(obj("World"));
}

// The gull waddles round the keeper's cottage on the cliff top, a step off each wall, heading
// away from it or along it, so the camera would trail into the house.
TEST_F(SolidWorld, TheCameraNeverEndsUpInsideTheKeepersCottage) {
    const std::string house = "World/Cliff/Cottage/Keeper";
    const GameObject& walls = obj(house + "/Walls");
    auto* cam = obj("PlayerRig/MainCam").getComponent<VehicleCamera>();
    ASSERT_NE(cam, nullptr);
    GameObject& probe = obj("Probe");
    cam->target = Ref<GameObject>(&probe);
    const Transform& w = walls.transform();
    const Vec3 centre = w.position();
    // The walls' half extents along the world axes (the house is turned a quarter).
    const Vec3 half = glm::abs(Vec3(w.localToWorldMatrix() * glm::vec4(0.5f, 0.5f, 0.5f, 0)));
    struct Side {
        Vec3 out;   // the wall's outward normal
        float yaw;  // heading away from it
    };
    const Side sides[] = {{{1, 0, 0}, 90}, {{-1, 0, 0}, -90}, {{0, 0, 1}, 0}, {{0, 0, -1}, 180}};
    for (const Side& side : sides)
        for (float along : {-0.8f, 0.0f, 0.8f})
            for (float turn : {0.0f, -60.0f, 60.0f}) {
                const Vec3 tangent(side.out.z, 0, -side.out.x);
                const Vec3 foot = centre + side.out * (glm::dot(half, glm::abs(side.out)) + 0.5f) +
                                  tangent * (along * glm::dot(half, glm::abs(tangent))) +
                                  Vec3(0, -half.y + 0.05f, 0);
                probe.transform().setPosition(foot);
                probe.transform().setEulerAngles(Vec3(0, side.yaw + turn, 0));
                seconds(1.5);
                const Vec3 eye = obj("PlayerRig/MainCam").transform().position();
                const Vec3 head = foot + Vec3(0, cam->height, 0);
                SCOPED_TRACE(::testing::Message()
                             << "foot " << foot.x << "," << foot.z << " heading " << side.yaw + turn);
                EXPECT_FALSE(crossesCube(walls, eye, eye)) << "the lens is inside the walls";
                EXPECT_FALSE(crossesCube(walls, eye, head)) << "the walls hide the gull's head";
                EXPECT_FALSE(crossesCube(walls, eye, foot + Vec3(0, 0.3f, 0))) << "the walls hide its body";
            }
}

}  // namespace
}  // namespace mw::test

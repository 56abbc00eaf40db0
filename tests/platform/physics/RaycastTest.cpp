/*
 * Casts rays along +z from the origin through small scenes whose hit distances can be worked out
 * by hand. The tests vary the ray's own arguments, or change colliders and transforms and cast
 * again with no physics step between, so a change has to reach the very next ray. Cases that share
 * one loaded scene build on the cases before them, so their order matters.
 */
#include <functional>

#include "PhysicsProbes.h"

namespace mw::test {
namespace {

// Along +z from the origin: a trigger, a box on layer 0, a body on layer 3.
const char* kRange = R"({"objects": [
  {"name": "Mist", "transform": {"position": [0, 0, 2]},
   "components": [{"type": "BoxCollider", "isTrigger": true}]},
  {"name": "Near", "transform": {"position": [0, 0, 5]}, "components": [{"type": "BoxCollider"}]},
  {"name": "Far", "layer": 3, "transform": {"position": [0, 0, 10]},
   "components": [{"type": "SphereCollider", "radius": 1},
                  {"type": "Rigidbody", "isKinematic": true}]}]})";

TEST_F(PhysicsTest, RaycastReturnsTheNearestHitOnTheMaskedLayers) {
    load(kRange);
    struct Case {
        const char* name;
        int mask;
        bool triggers;
        float maxDistance;
        const char* expected;  // "" for no hit
        float distance;
    };
    // A box without a size is 1 wide, so the faces of Near and Mist lie at 5 - 0.5 = 4.5 and 2 -
    // 0.5 = 1.5; the sphere starts at 10 - 1 = 9. A limit of 4 ends before the face at 4.5.
    const Case cases[] = {
        {"all layers", ~0, false, 100, "Near", 4.5f},
        {"triggers too", ~0, true, 100, "Mist", 1.5f},
        {"layer 3 only", 1 << 3, false, 100, "Far", 9},
        {"no layer", 0, true, 100, "", 0},
        {"too short", ~0, false, 4, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        // The direction has length 2, yet the distances are expected in world units, so that
        // length must not scale the result or the limit.
        bool got = Physics::raycast(Vec3(0.0f), Vec3(0, 0, 2), c.maxDistance, hit, c.mask, c.triggers);
        ASSERT_EQ(got, *c.expected != 0);
        if (!got) continue;
        EXPECT_EQ(hit.gameObject, &obj(c.expected));
        EXPECT_EQ(&hit.collider->gameObject(), hit.gameObject);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3);
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3);
        EXPECT_NEAR(hit.normal.z, -1, 1e-3);
    }
}

// Set by name (scripts, tools): the next ray sees the new shape, without a physics step between.
TEST_F(PhysicsTest, CollidersSetByFieldNameAreReshapedAtOnce) {
    load(kRange);
    struct Case {
        const char* object;
        const char* field;
        OpArg value;
        const char* expected;
        float distance;
    };
    // The changes add up: with Near a trigger the ray goes on to Far at 9, radius 3 brings Far's
    // surface to 10 - 3 = 7, and a solid Near is hit at 4.5 again.
    const Case cases[] = {
        {"Near", "isTrigger", true, "Far", 9},
        {"Far", "radius", 3.0f, "Far", 7},  // a body's part: its compound is rebuilt
        {"Near", "isTrigger", false, "Near", 4.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.object) + "." + c.field);
        Component* col = obj(c.object).getComponent("BoxCollider");
        if (!col) col = obj(c.object).getComponent("SphereCollider");
        ASSERT_TRUE(col->setField(c.field, c.value));
        RaycastHit hit;
        ASSERT_TRUE(Physics::raycast(Vec3(0.0f), kVec3Forward, 100, hit));
        EXPECT_EQ(hit.gameObject, &obj(c.expected));
        EXPECT_NEAR(hit.distance, c.distance, 1e-3);
    }
}

TEST_F(PhysicsTest, RaySeesAColliderWhoseParentJustMoved) {
    load(R"({"objects": [{"name": "Holder", "children": [
      {"name": "Wall", "transform": {"position": [0, 0, 5]}, "components": [{"type": "BoxCollider"}]}]}]})");
    struct Case {
        const char* change;
        std::function<void(Transform&)> apply;
        float distance;
    };
    // Holder keeps each change. Moved gives 3 + 5 - 0.5 = 7.5; scaling by 4 puts the wall's centre
    // at 3 + 20 and its face 2 nearer, at 21; the half turn swings it to 3 - 20 = -17, behind the
    // ray, and -1 stands for no hit.
    const Case cases[] = {
        {"nothing", [](Transform&) {}, 4.5f},
        {"moved", [](Transform& h) { h.setPosition(Vec3(0, 0, 3)); }, 7.5f},
        {"scaled: farther and bigger", [](Transform& h) { h.setLocalScale(Vec3(4.0f)); }, 21},
        {"turned away", [](Transform& h) { h.setLocalRotation(eulerToQuat(Vec3(0, 180, 0))); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply(obj("Holder").transform());
        RaycastHit hit;
        bool got = Physics::raycast(Vec3(0.0f), kVec3Forward, 100, hit);
        ASSERT_EQ(got, c.distance >= 0);
        if (got) {
            EXPECT_NEAR(hit.distance, c.distance, 1e-3);
        }
    }
}

TEST_F(PhysicsTest, RaycastSeesMovedAndSkipsDisabledColliders) {
    load(kRange);
    RaycastHit hit;
    obj("Near").getComponent<BoxCollider>()->setEnabled(false);
    ASSERT_TRUE(Physics::raycast(Vec3(0.0f), kVec3Forward, 100, hit));
    EXPECT_EQ(hit.gameObject, &obj("Far"));

    // Far is a kinematic body, and its new place has to count before any step has run: 20 - 1 =
    // 19.
    obj("Far").transform().setPosition(Vec3(0, 0, 20));
    ASSERT_TRUE(Physics::raycast(Vec3(0.0f), kVec3Forward, 100, hit));
    EXPECT_NEAR(hit.distance, 19, 1e-3);

    // From inside a collider the ray goes on to the next one.
    obj("Near").getComponent<BoxCollider>()->setEnabled(true);
    ASSERT_TRUE(Physics::raycast(Vec3(0, 0, 5), kVec3Forward, 100, hit));
    EXPECT_EQ(hit.gameObject, &obj("Far"));
}

}  // namespace
}  // namespace mw::test

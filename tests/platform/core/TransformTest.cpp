/*
 * Checks how world and local poses follow from each other through parent chains, moves and turns.
 * Tests load small scenes from JSON, fetch transforms by path and compare poses with hand-worked
 * values. Many steps build on the pose left by the step before, so reordering them changes the
 * expected numbers.
 */
#include "support/TestWorld.h"

namespace mw::test {
namespace {

class Transforms : public WorldTest {};

void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(Transforms, ChildPoseFollowsItsParentChain) {
    load(
        R"({"objects": [{"name": "P", "transform": {"position": [1, 0, 0], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
        "children": [{"name": "C", "transform": {"position": [0, 0, 1]}}]}]})");
    Transform& c = obj("P/C").transform();
    // (0,0,1) scaled by 2, turned 90° about y (+z goes to +x), then moved by (1,0,0).
    expectNear(c.position(), Vec3(3, 0, 0));
    expectNear(c.forward(), Vec3(1, 0, 0));
    expectNear(c.lossyScale(), Vec3(2, 2, 2));
    // Setting a world position has to store the matching local one. Relative to the parent at (1,
    // 0, 0) the point is (0, 0, -2); undoing the 90° yaw gives (2, 0, 0), and dividing by the
    // scale of 2 gives (1, 0, 0).
    c.setPosition(Vec3(1, 0, -2));
    expectNear(c.localPosition(), Vec3(1, 0, 0));
    expectNear(obj("P").transform().inverseTransformPoint(Vec3(1, 0, -2)), Vec3(1, 0, 0));
}

// World poses are cached: a read after any change up the chain must see the change.
TEST_F(Transforms, CachedWorldPosesFollowEveryChangeUpTheChain) {
    load(R"({"objects": [{"name": "G", "children": [{"name": "P", "children": [{"name": "C",
             "transform": {"position": [0, 0, 1]}}]}]}, {"name": "Other", "transform": {"position": [0, 10, 0]}}]})");
    Transform& g = obj("G").transform();
    Transform& c = obj("G/P/C").transform();
    expectNear(c.position(), Vec3(0, 0, 1));
    uint64_t still = c.worldStamp();
    EXPECT_EQ(c.worldStamp(), still);  // nothing moved, nothing recomputed
    // Only the grandparent changes from here on, and c is read after each change so that its cache
    // is filled again before the next. After the yaw, c's offset (0, 0, 1) becomes (1, 0, 0),
    // giving (2, 0, 0); a scale of 3 stretches it to (3, 0, 0), giving (4, 0, 0).
    g.setLocalPosition(Vec3(1, 0, 0));
    expectNear(c.position(), Vec3(1, 0, 1));
    EXPECT_NE(c.worldStamp(), still);
    g.setLocalRotation(eulerToQuat(Vec3(0, 90, 0)));
    expectNear(c.position(), Vec3(2, 0, 0));
    g.setLocalScale(Vec3(3, 3, 3));
    expectNear(c.position(), Vec3(4, 0, 0));
    expectNear(c.lossyScale(), Vec3(3, 3, 3));
    // A new parent, kept in place or not.
    c.setParent(&obj("Other").transform(), false);
    expectNear(c.position(), Vec3(0, 10, 1));
    obj("Other").transform().setPosition(Vec3(0, 20, 0));
    expectNear(c.position(), Vec3(0, 20, 1));
    expectNear(c.rotation() * kVec3Forward, Vec3(0, 0, 1));
}

TEST_F(Transforms, ReparentingKeepsTheWorldPoseUnlessToldOtherwise) {
    load(R"({"objects": [{"name": "A", "transform": {"position": [5, 0, 0], "rotation": [0, 180, 0]}},
                         {"name": "B", "transform": {"position": [1, 2, 3]}}]})");
    Transform& b = obj("B").transform();
    // Keeping the world pose means rewriting the local one: (1, 2, 3) is (-4, 2, 3) from A, and
    // undoing A's half turn makes it (4, 2, -3).
    b.setParent(&obj("A").transform());
    expectNear(b.position(), Vec3(1, 2, 3));
    expectNear(b.forward(), Vec3(0, 0, 1));
    EXPECT_EQ(&obj("A/B"), &b.gameObject());
    // With false the local pose is kept instead, so b jumps to wherever its local values put it in
    // the world.
    b.setParent(nullptr, false);
    expectNear(b.position(), b.localPosition());
    EXPECT_EQ(world.find("A/B"), nullptr);
    // A parent can't go under its own child.
    b.setParent(&obj("A").transform());
    // b is under A again, so this would close a loop in the hierarchy. The call is refused with a
    // log line and A stays a root.
    obj("A").transform().setParent(&b);
    EXPECT_TRUE(logged("under its own child"));
    EXPECT_EQ(obj("A").transform().parent(), nullptr);
}

TEST_F(Transforms, MovesInSelfOrWorldSpaceLookAtAndRotateAround) {
    load(R"({"objects": [{"name": "G", "transform": {"rotation": [0, -90, 0]}}]})");
    Transform& t = obj("G").transform();
    expectNear(t.forward(), Vec3(-1, 0, 0));  // (0, -90, 0) faces -x
    t.translate(Vec3(0, 0, 2));               // self space: along its forward
    expectNear(t.position(), Vec3(-2, 0, 0));
    t.translate(Vec3(0, 0, 2), Space::World);
    expectNear(t.position(), Vec3(-2, 0, 2));
    t.lookAt(Vec3(-2, 0, 10));
    expectNear(t.forward(), Vec3(0, 0, 1));
    // The offset from the pivot is (-2, 0, 0). A quarter turn takes -x to +z, making it (0, 0, 2),
    // and adding the pivot gives (0, 0, 4). The object turns along with it, so forward goes from
    // +z to +x.
    t.rotateAround(Vec3(0, 0, 2), kVec3Up, 90);  // a quarter turn about a point on the y axis
    expectNear(t.position(), Vec3(0, 0, 4));
    expectNear(t.forward(), Vec3(1, 0, 0));
    t.rotate(Vec3(0, 90, 0));
    expectNear(t.forward(), Vec3(0, 0, -1));
}

}  // namespace
}  // namespace mw::test

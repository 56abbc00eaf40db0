/*
 * Moves a capsule through small box scenes and checks where it stops, what flags the move returns
 * and which hits it reports. A move acts at once, so most tests call it directly and read the
 * position without running a frame. Stopping places are worked out from box faces, the capsule's
 * size and its skin width, the small gap it keeps from a surface. Tests on the ground call land
 * first, because the gull starts in the air.
 */
#include "PhysicsProbes.h"

namespace mw::test {
namespace {

// A floor with its top at y = 0, a wall whose face is at x = 2, a low and a high ledge
// further along z, and a gull whose capsule bottom starts 1 above the floor.
const char* kYard = R"({"objects": [
  {"name": "Floor", "transform": {"position": [0, -0.5, 0]},
   "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]},
  {"name": "Wall", "transform": {"position": [2.5, 2, 0]},
   "components": [{"type": "BoxCollider", "size": [1, 4, 40]}]},
  {"name": "Kerb", "transform": {"position": [-5, 0.1, 3]},
   "components": [{"type": "BoxCollider", "size": [4, 0.2, 1]}]},
  {"name": "Crate", "transform": {"position": [-10, 0.5, 3]},
   "components": [{"type": "BoxCollider", "size": [4, 1, 1]}]},
  {"name": "Gull", "transform": {"position": [0, 2, 0]},
   "components": [{"type": "CharacterMover"}, {"type": "HitLog"}]}]})";

class PhysicsMover : public PhysicsTest {
  public:
    CharacterMover& gull() { return *obj("Gull").getComponent<CharacterMover>(); }
    Vec3 pos() { return obj("Gull").transform().position(); }
    // The gull's bottom starts 1 above the floor, so a drop of 5 is sure to reach it. A failed
    // ASSERT leaves only this helper; the calling test goes on.
    void land() {
        gull().move(Vec3(0, -5, 0));
        ASSERT_TRUE(gull().isGrounded());
    }
};

TEST_F(PhysicsMover, LandsOnTheFloorAndIsGroundedOnlyWhileTouchingIt) {
    load(kYard);
    // Half the gap is used up and nothing is touched, so there is no flag and y goes from 2 to
    // 1.5.
    EXPECT_EQ(gull().move(Vec3(0, -0.5f, 0)), CollisionFlags::None);
    EXPECT_FALSE(gull().isGrounded());
    EXPECT_NEAR(pos().y, 1.5f, 1e-4);

    // The move asks for 5 but is cut off at the floor. The capsule reaches 1 below its centre, so
    // the centre rests at 1 plus the skin.
    EXPECT_EQ(gull().move(Vec3(0, -5, 0)), CollisionFlags::Below);
    EXPECT_TRUE(gull().isGrounded());
    EXPECT_NEAR(pos().y, 1 + gull().skinWidth, 0.005);                       // the skin gap stays
    EXPECT_TRUE(gull().move(Vec3(0, -0.002f, 0)) == CollisionFlags::Below);  // a frame of gravity
    EXPECT_TRUE(gull().isGrounded());

    gull().move(Vec3(0, 3, 0));
    EXPECT_FALSE(gull().isGrounded());

    auto& hits = obj("Gull").getComponent<HitLog>()->hits;
    // One hit for each of the two moves that met the floor; the free fall and the rise add none.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject, &obj("Floor"));
    EXPECT_EQ(hits[0].collider, obj("Floor").getComponent<BoxCollider>());
    EXPECT_NEAR(hits[0].normal.y, 1, 1e-3);
    EXPECT_NEAR(hits[0].point.y, 0, 1e-3);
    EXPECT_NEAR(hits[0].moveDirection.y, -1, 1e-5);
    // The length is the distance travelled before contact, not the 5 asked for: from 1.5 down to 1
    // plus the skin.
    EXPECT_NEAR(hits[0].moveLength, 0.5f - gull().skinWidth, 0.005);
}

TEST_F(PhysicsMover, SlidesAlongAWallKeepingTheParallelPart) {
    load(kYard);
    land();
    // Drops the floor hit left by landing, so the list holds only what the slide reports.
    obj("Gull").getComponent<HitLog>()->hits.clear();
    float x0 = pos().x, y0 = pos().y;
    // The wall's face at x = 2 stops the centre at 2 - 0.5 minus the skin, while z still gets its
    // full 3.
    CollisionFlags f = gull().move(Vec3(3, 0, 3));  // 45 degrees into the wall
    EXPECT_TRUE(hasFlag(f, CollisionFlags::Sides));
    EXPECT_NEAR(pos().x, 2 - 0.5f - gull().skinWidth, 0.005);
    EXPECT_NEAR(pos().z, 3, 0.005);
    EXPECT_NEAR(pos().y, y0, 0.005);
    EXPECT_GT(pos().x, x0);

    bool sawWall = false;
    // Other surfaces may be reported too, so the wall is searched for. Its normal points back at
    // the gull, along -x.
    for (auto& h : obj("Gull").getComponent<HitLog>()->hits)
        if (h.gameObject == &obj("Wall")) {
            sawWall = true;
            EXPECT_NEAR(h.normal.x, -1, 1e-3);
        }
    EXPECT_TRUE(sawWall);
}

TEST_F(PhysicsMover, DoesNotPassThroughAThinWallAtAnySpeed) {
    load(R"({"objects": [
      {"name": "Pane", "transform": {"position": [0, 0, 5]},
       "components": [{"type": "BoxCollider", "size": [10, 10, 0.02]}]},
      {"name": "Gull", "components": [{"type": "CharacterMover"}]}]})");
    auto* gull = obj("Gull").getComponent<CharacterMover>();
    // The slowest speed still covers 40 x 0.3 = 12, well past the pane at 5, and the fastest would
    // jump its 0.02 thickness in one move. All must stop at 5 - 0.01 - 0.5 minus the skin.
    for (float speed : {0.3f, 2.0f, 50.0f}) {
        SCOPED_TRACE(speed);
        // Puts the gull back at the start; otherwise the later speeds would begin already against
        // the pane.
        obj("Gull").transform().setPosition(Vec3(0, 0, 0));
        for (int i = 0; i < 40; ++i)
            gull->move(Vec3(0, 0, speed));
        EXPECT_NEAR(obj("Gull").transform().position().z, 5 - 0.01f - 0.5f - gull->skinWidth, 0.005);
    }
}

TEST_F(PhysicsMover, StepsOntoLowLedgesButNotHighOnes) {
    load(kYard);
    land();
    // Walk along -x at z = 3: onto the 0.2 kerb, then into the 1.0 crate.
    obj("Gull").transform().setPosition(Vec3(-2, pos().y, 3));
    // 12 x 0.25 = 3 units take x from -2 to -5, the middle of the kerb, which spans -7 to -3. The
    // small downward part keeps the gull on the ground.
    for (int i = 0; i < 12; ++i)
        gull().move(Vec3(-0.25f, -0.01f, 0));
    EXPECT_NEAR(pos().x, -5, 1e-3);
    EXPECT_NEAR(pos().y, 0.2f + 1 + gull().skinWidth, 0.01);
    EXPECT_TRUE(gull().isGrounded());
    // Unblocked, 28 more moves would end at -12. The crate's near face is at -10 + 2 = -8, so the
    // centre stops half a unit before it.
    for (int i = 0; i < 28; ++i)
        gull().move(Vec3(-0.25f, -0.01f, 0));
    EXPECT_NEAR(pos().x, -8 + 0.5f + gull().skinWidth, 0.01);
    // On top of the crate the centre would be near 2, so a height under 1.5 means it did not
    // climb.
    EXPECT_LT(pos().y, 1.5f);
}

TEST_F(PhysicsMover, DisabledMoverNeitherMovesNorBlocksAndDisabledCollidersDoNotBlockIt) {
    load(kYard);
    land();
    obj("Wall").getComponent<BoxCollider>()->setEnabled(false);
    // The path to x = 4 runs right through the wall's box, from 2 to 3.
    gull().move(Vec3(4, -0.01f, 0));
    EXPECT_NEAR(pos().x, 4, 1e-3);

    Vec3 before = pos();
    gull().setEnabled(false);
    EXPECT_EQ(gull().move(Vec3(1, 0, 0)), CollisionFlags::None);
    EXPECT_EQ(pos(), before);
    RaycastHit hit;
    // The ray starts 5 behind the gull and passes through its centre. It also crosses the wall,
    // whose collider is still off, so a hit could not be blamed on that.
    EXPECT_FALSE(Physics::raycast(before + Vec3(-5, 0, 0), kVec3Right, 10, hit));
    gull().setEnabled(true);
    ASSERT_TRUE(Physics::raycast(before + Vec3(-5, 0, 0), kVec3Right, 10, hit));
    EXPECT_EQ(hit.gameObject, &obj("Gull"));
}

TEST_F(PhysicsMover, VelocityIsTheLastMoveOverTheFrameTime) {
    load(kYard);
    frames(1);
    gull().move(Vec3(0.1f, 0, 0));
    // Read before another frame runs: the 0.1 just moved, divided by the frame time.
    EXPECT_NEAR(gull().velocity().x, 0.1f / world.frameTime, 1e-3);
}

}  // namespace
}  // namespace mw::test

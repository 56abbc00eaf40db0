/*
 * Moves, resizes, disables and destroys colliders around trigger zones and checks which enter and
 * exit calls both sides get. Each test loads a small scene, makes a change, runs frames and
 * compares the text from events(). That call also empties the shared log, so every comparison
 * covers just what happened since the previous one, and an empty string means that nothing was
 * reported.
 */
#include "PhysicsProbes.h"

namespace mw::test {
namespace {

// A zone at the origin with two logs, and a crate waiting off to the side.
const char* kZoneScene = R"({"objects": [
  {"name": "Zone", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
                                  {"type": "ZoneLog", "label": "1"}, {"type": "ZoneLog", "label": "2"}]},
  {"name": "Crate", "transform": {"position": [5, 0, 0]},
   "components": [{"type": "SphereCollider", "radius": 0.5}, {"type": "ZoneLog"}]}]})";

TEST_F(PhysicsTest, ZoneEnteredAndLeftByAMovedTransformIsReportedOnceToBothSides) {
    for (bool crateIsTrigger : {false, true}) {
        SCOPED_TRACE(crateIsTrigger ? "two zones" : "zone and solid");
        load(kZoneScene);
        // A solid crate and a crate that is itself a trigger must give the same events in the same
        // order.
        obj("Crate").getComponent<SphereCollider>()->setField("isTrigger", crateIsTrigger);
        frames(3);
        EXPECT_EQ(events(), "");

        // The zone reaches from -1 to 1 on x, and the crate now spans 0 to 1, so they overlap well
        // clear of the edge.
        obj("Crate").transform().setPosition(Vec3(0.5f, 0, 0));
        frames(1);
        EXPECT_EQ(events(), "Zone1.enter(Crate) Zone2.enter(Crate) Crate.enter(Zone)");
        // Staying inside must not repeat the enter.
        frames(5);
        EXPECT_EQ(events(), "");

        obj("Crate").transform().setPosition(Vec3(0, 10, 0));
        frames(1);
        EXPECT_EQ(events(), "Zone1.exit(Crate) Zone2.exit(Crate) Crate.exit(Zone)");
        frames(3);
        EXPECT_EQ(events(), "");
    }
}

// Neither moves: the zone's size, then the crate's, changes over it.
TEST_F(PhysicsTest, ZoneNoticesSizesThatChangeWhileNothingMoves) {
    load(kZoneScene);
    frames(3);
    EXPECT_EQ(events(), "");
    // Scaled by 6, the box of size 2 is 12 wide and reaches x = 6, past the crate, which spans 4.5
    // to 5.5. Back at scale 1 its edge returns to x = 1.
    obj("Zone").transform().setLocalScale(Vec3(6, 1, 1));
    frames(1);
    EXPECT_EQ(events(), "Zone1.enter(Crate) Zone2.enter(Crate) Crate.enter(Zone)");
    obj("Zone").transform().setLocalScale(Vec3(1, 1, 1));
    frames(1);
    EXPECT_EQ(events(), "Zone1.exit(Crate) Zone2.exit(Crate) Crate.exit(Zone)");
    // With radius 5 the crate, still at x = 5, reaches back to x = 0 and so into the zone.
    obj("Crate").getComponent<SphereCollider>()->setField("radius", 5.0f);
    frames(1);
    EXPECT_EQ(events(), "Zone1.enter(Crate) Zone2.enter(Crate) Crate.enter(Zone)");
}

TEST_F(PhysicsTest, ZoneOnAChildFollowsItsMovedParent) {
    load(R"({"objects": [
      {"name": "Crate", "components": [{"type": "SphereCollider", "radius": 0.5}, {"type": "ZoneLog"}]},
      {"name": "Cart", "transform": {"position": [10, 0, 0]}, "children": [
        {"name": "Bin", "transform": {"position": [0, 1, 0]},
         "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]}, {"type": "ZoneLog"}]}]}]})");
    frames(2);
    EXPECT_EQ(events(), "");
    // Bin sits 1 above Cart, so this puts it at the origin, over the crate. With Cart at y = 5,
    // Bin is at y = 6 and its box starts at y = 5, far above the crate.
    obj("Cart").transform().setPosition(Vec3(0, -1, 0));
    frames(1);
    EXPECT_EQ(events(), "Bin.enter(Crate) Crate.enter(Bin)");
    obj("Cart").transform().setPosition(Vec3(0, 5, 0));
    frames(1);
    EXPECT_EQ(events(), "Bin.exit(Crate) Crate.exit(Bin)");
}

TEST_F(PhysicsTest, ZoneSeesOnlyActingColliders) {
    struct Case {
        const char* name;
        void (*act)(GameObject& crate);
    };
    const Case cases[] = {
        {"collider disabled", [](GameObject& c) { c.getComponent<SphereCollider>()->setEnabled(false); }},
        {"object inactive", [](GameObject& c) { c.setActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load(kZoneScene);
        // Switched off before the move, so the crate is never an acting collider inside the zone.
        c.act(obj("Crate"));
        obj("Crate").transform().setPosition(Vec3(0, 0, 0));
        frames(3);
        EXPECT_EQ(events(), "");
    }
}

TEST_F(PhysicsTest, ColliderDisabledInsideAZoneLeavesItAtOnce) {
    load(kZoneScene);
    obj("Crate").transform().setPosition(Vec3(0, 0, 0));
    frames(1);
    // Drops the enter events, so that the next check sees the exits alone.
    events();
    obj("Crate").getComponent<SphereCollider>()->setEnabled(false);
    // No frame runs between disabling and this check: the exits have to be sent during
    // setEnabled() itself, not by the next physics step.
    EXPECT_EQ(events(), "Zone1.exit(Crate) Zone2.exit(Crate) Crate.exit(Zone)");
    frames(3);
    EXPECT_EQ(events(), "");

    obj("Crate").getComponent<SphereCollider>()->setEnabled(true);
    // Coming back does take a step, and the crate is reported as entering again although it has
    // not moved.
    frames(1);
    EXPECT_EQ(events(), "Zone1.enter(Crate) Zone2.enter(Crate) Crate.enter(Zone)");

    // Going with the object: both sides hear of it, the crate while its log still acts.
    world.destroy(obj("Crate"));
    frames(1);
    EXPECT_EQ(events(), "Zone1.exit(Crate) Zone2.exit(Crate) Crate.exit(Zone)");
}

TEST_F(PhysicsTest, MoverWalkingIntoAZoneEntersIt) {
    load(R"({"objects": [
      {"name": "Zone", "transform": {"position": [3, 0, 0]},
       "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "ZoneLog"}]},
      {"name": "Gull", "components": [{"type": "CharacterMover"}, {"type": "ZoneLog"}]}]})");
    auto* mover = obj("Gull").getComponent<CharacterMover>();
    frames(1);
    mover->move(Vec3(3, 0, 0));
    frames(1);
    EXPECT_EQ(events(), "Zone.enter(Gull) Gull.enter(Zone)");
    EXPECT_NEAR(obj("Gull").transform().position().x, 3, 1e-4);  // zones do not block
    // The second move takes the gull from x = 3 to x = 6, out of the far side.
    mover->move(Vec3(3, 0, 0));
    frames(1);
    EXPECT_EQ(events(), "Zone.exit(Gull) Gull.exit(Zone)");
}

TEST_F(PhysicsTest, FallingBodyPassesThroughAZoneWithOneEnterAndOneLeave) {
    load(R"({"objects": [
      {"name": "Zone", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 1, 4]}, {"type": "ZoneLog"}]},
      {"name": "Ball", "transform": {"position": [0, 3, 0]},
       "components": [{"type": "SphereCollider", "radius": 0.25}, {"type": "Rigidbody"}, {"type": "ZoneLog"}]}]})");
    std::string all;
    for (int i = 0; i < 150; ++i) {  // three seconds: the ball falls through and far below
        frames(1);
        // events() puts spaces only between entries of one call, so the missing space in the
        // expected text, between "(Zone)" and "Zone.exit", shows that the enter and the exit came
        // in different frames. A repeated event in any frame would lengthen the text and fail the
        // comparison.
        all += events();
    }
    EXPECT_EQ(all, "Zone.enter(Ball) Ball.enter(Zone)Zone.exit(Ball) Ball.exit(Zone)");
    EXPECT_LT(obj("Ball").transform().position().y, -10.0f);
}

}  // namespace
}  // namespace mw::test

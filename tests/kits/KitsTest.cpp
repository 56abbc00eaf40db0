/*
 * Exercises small gameplay components one at a time: a projectile, joystick, follower, minimap
 * marker, animation driver, character motor, shattering mesh, vehicle and glider. A test loads a
 * short JSON scene into the world, finds components through obj(), and then changes a field, calls
 * a method or moves a transform. Simulated time passes in frames() or seconds(), after which
 * positions, flags and object counts are compared with values worked out from the scene's numbers.
 * Steps within a test build on one another, so their order matters.
 */
#include "kits/AnimationDriverC.h"
#include "kits/BulletStatusC.h"
#include "kits/CharacterMotorC.h"
#include "kits/EasyJoystick.h"
#include "kits/FollowTarget.h"
#include "kits/MeshShatter.h"
#include "kits/MinimapMarker.h"
#include "kits/PlayerControllers.h"
#include "kits/StatusC.h"
#include "kits/VehicleBody.h"
#include "platform/input/MovementJoystick.h"
#include "platform/physics/CharacterMover.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

class Kits : public WorldTest {};

TEST_F(Kits, ProjectileTakesItsShotAndFliesUntilItEnds) {
    load(R"({"objects": [
        {"name": "Gull", "components": [{"type": "StatusC", "addAtk": 7, "addMatk": 3}]},
        {"name": "Shot", "transform": {"rotation": [0, 90, 0]},
         "components": [{"type": "BulletStatusC", "speed": 10, "lifetime": 1}]}]})");
    auto* status = obj("Gull").getComponent<StatusC>();
    auto* shot = obj("Shot").getComponent<BulletStatusC>();
    // The shot takes its damage from the shooter's bonuses here, before any time passes, so the
    // scene need not give the projectile attack values.
    shot->Setting(status->addAtk, status->addMatk, "Player", &obj("Gull"));
    EXPECT_EQ(shot->atk, 7);
    EXPECT_EQ(shot->matk, 3);
    EXPECT_EQ(shot->shooterTag, "Player");
    EXPECT_EQ(shot->shooter.get(), &obj("Gull"));
    // The Ref is taken while the shot still exists. It tests false once the object is gone, where
    // a plain pointer would dangle.
    Ref<GameObject> ref(&obj("Shot"));
    seconds(0.5);
    EXPECT_NEAR(ref->transform().position().x, 5.0f, 0.2f);  // along its own forward, +x here
    // Together with the first half second this makes 1.1 s, just past the lifetime of 1.
    seconds(0.6);
    EXPECT_FALSE(ref);
}

TEST_F(Kits, SmallKitPartsKeepWhatTheSceneGives) {
    load(R"({"objects": [
        {"name": "Stick", "components": [{"type": "EasyJoystick", "speed": [80, 16]}]},
        {"name": "Plane", "components": [{"type": "PlayerControllers", "weaponCount": 3}]}]})");
    EXPECT_EQ(obj("Stick").getComponent<EasyJoystick>()->speed, Vec2(80, 16));
    auto* pc = obj("Plane").getComponent<PlayerControllers>();
    // The index runs 0, 1, 2 and then wraps, so the third switch must not leave it at 3.
    pc->weaponSwitch();
    pc->weaponSwitch();
    pc->weaponSwitch();
    EXPECT_EQ(pc->weapon, 0);  // three weapons: back to the first
    pc->brake();
    EXPECT_TRUE(pc->braking);
    // callOp reaches the same method by its name and returns true when that works. brake() is a
    // toggle, so this second call releases it.
    EXPECT_TRUE(pc->callOp("brake"));
    EXPECT_FALSE(pc->braking);
}

TEST_F(Kits, FollowKeepsItsOffsetFromAMovingTarget) {
    load(R"({"objects": [
        {"name": "Target", "transform": {"position": [1, 0, 0]}},
        {"name": "Cam", "transform": {"position": [1, 5, -10]},
         "components": [{"type": "FollowTarget", "target": "Target", "keepOffsetAtStart": true}]}]})");
    // The follower needs this frame to record its offset while both objects are at their starting
    // places: (1, 5, -10) - (1, 0, 0) = (0, 5, -10).
    frames(1);
    obj("Target").transform().setPosition(Vec3(4, 1, 2));
    frames(1);
    // The new target position plus the recorded offset: (4, 1, 2) + (0, 5, -10).
    EXPECT_EQ(obj("Cam").transform().position(), Vec3(4, 6, -8));
}

TEST_F(Kits, MinimapMarkersFollowTheirObjectAndHideOnRequest) {
    load(R"({"objects": [
        {"name": "Bottle", "transform": {"position": [3, 9, 4]}, "components": [{"type": "MinimapMarker"}]},
        {"name": "Enemy", "components": [{"type": "MinimapMarker", "isActive": false}]},
        {"name": "Glass", "components": [{"type": "MinimapMarker", "enabled": false}]}]})");
    // Two ways of hiding are covered: Enemy has the marker's own isActive flag off, while Glass
    // has the whole component disabled. That leaves Bottle alone in the list.
    frames(1);
    auto shown = MinimapMarker::visibleMarkers();
    ASSERT_EQ(shown.size(), 1u);
    // The map takes x and z and drops the height, so the 9 does not appear.
    EXPECT_EQ(shown[0]->mapPosition(), Vec2(3, 4));
    obj("Bottle").transform().setPosition(Vec3(-1, 0, 7));
    obj("Glass").getComponent<MinimapMarker>()->setEnabled(true);
    frames(1);
    EXPECT_EQ(obj("Bottle").getComponent<MinimapMarker>()->mapPosition(), Vec2(-1, 7));
    // Bottle and the newly enabled Glass. Enemy still has isActive off.
    EXPECT_EQ(MinimapMarker::visibleMarkers().size(), 2u);
}

}  // namespace
}  // namespace mw::test

namespace mw::test {
namespace {

TEST_F(Kits, AnimationDriverRunsWhileTheObjectMoves) {
    load(
        R"({"objects": [{"name": "Gull", "components": [{"type": "Animator"}, {"type": "AnimationDriverC"}]}]})");
    auto* anim = obj("Gull").getComponent<Animator>();
    // Standing still from the start must not count as running, even on the first frames.
    frames(2);
    EXPECT_FALSE(anim->getBool("run"));
    for (int i = 0; i < 5; ++i) {
        obj("Gull").transform().translate(Vec3(0, 0, 0.1f));  // 6 units a second
        frames(1);
    }
    EXPECT_TRUE(anim->getBool("run"));
    // A single frame without movement is enough to clear the flag.
    frames(1);
    EXPECT_FALSE(anim->getBool("run"));
}

}  // namespace
}  // namespace mw::test

namespace mw::test {
namespace {

TEST_F(Kits, WalkingMotorPullsDownThroughTheMoverOnlyWhileOn) {
    load(R"({"objects": [
        {"name": "Floor", "transform": {"scale": [20, 1, 20]}, "components": [{"type": "BoxCollider"}]},
        {"name": "Gull", "transform": {"position": [0, 5, 0]},
         "components": [{"type": "CharacterMover", "radius": 0.3, "height": 1},
                        {"type": "CharacterMotorC", "movement": {"gravity": 20}}]}]})");
    auto* motor = obj("Gull").getComponent<CharacterMotorC>();
    // With the motor off nothing else may pull the object down, so the mover alone must hold the
    // height exactly.
    motor->setEnabled(false);
    seconds(1);
    EXPECT_FLOAT_EQ(obj("Gull").transform().position().y, 5.0f);  // off: stays in the air
    motor->setEnabled(true);
    seconds(2);
    // The body is 1 high and its position is its middle, so it rests half a unit above the floor:
    // 0.5 + 0.5 = 1.
    EXPECT_NEAR(obj("Gull").transform().position().y, 1.0f, 0.15f);  // on the floor (top at 0.5)
    EXPECT_TRUE(obj("Gull").getComponent<CharacterMover>()->isGrounded());
    // Landing has to clear the speed gathered in the fall; otherwise it would keep growing while
    // the object stands.
    EXPECT_EQ(motor->fallSpeed(), 0.0f);
}

TEST_F(Kits, MeshShatterThrowsPiecesThatGoAfterAWhile) {
    load(R"({"objects": [{"name": "Bottle", "transform": {"position": [0, 2, 0]},
        "components": [{"type": "MeshRenderer", "mesh": "Cylinder"}, {"type": "MeshShatter", "pieceLifetime": 1}]}]})");
    auto* shatter = obj("Bottle").getComponent<MeshShatter>();
    shatter->split(true);
    EXPECT_FALSE(obj("Bottle").getComponent<MeshRenderer>()->enabled());
    frames(1);
    EXPECT_EQ(shatter->pieceCount(), 8u);
    // The search also returns disabled renderers, which is why the hidden bottle is counted here
    // and has to be skipped by enabled() below.
    auto pieces = world.findObjectsOfType<MeshRenderer>();
    ASSERT_EQ(pieces.size(), 9u);  // eight pieces and the hidden whole one
    seconds(0.5);
    for (MeshRenderer* r : world.findObjectsOfType<MeshRenderer>()) {
        if (r->enabled()) {
            EXPECT_GT(glm::length(r->transform().position() - Vec3(0, 2, 0)), 0.5f);
        }
    }
    // One frame, 0.5 s and 0.6 s add up to more than the pieceLifetime of 1, so the pieces have to
    // be gone.
    seconds(0.6);
    EXPECT_EQ(shatter->pieceCount(), 0u);
    EXPECT_EQ(world.findObjectsOfType<MeshRenderer>().size(), 1u);
    // split(false) is the way back: it shows the whole mesh again.
    EXPECT_TRUE(shatter->callOp("split", false));
    EXPECT_TRUE(obj("Bottle").getComponent<MeshRenderer>()->enabled());
}

TEST_F(Kits, ADrivenVehicleStopsAtAWallAndPassesWhatIsNotSolid) {
    load(R"({"objects": [
        {"name": "Road", "transform": {"position": [0, -0.05, 0], "scale": [100, 0.1, 100]},
         "components": [{"type": "BoxCollider"}]},
        {"name": "Zone", "transform": {"position": [0, 1, 5]},
         "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 2, 1]}]},
        {"name": "Wall", "transform": {"position": [0, 2, 12], "scale": [10, 4, 1]},
         "components": [{"type": "BoxCollider"}]},
        {"name": "Car", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [3, 2, 5]},
          {"type": "VehicleBody", "length": 4, "radius": 0.9}]}]})");
    frames(1);
    auto* body = obj("Car").getComponent<VehicleBody>();
    // Asks for 30 units in all, far more than the room before the wall. The path crosses Zone at z
    // 5, a trigger, which must not hold the car back.
    for (int i = 0; i < 60; ++i) {
        body->moveBy({0, 0, 0.5f});
        frames(1);
    }
    // The nose (2 m ahead of the centre) stops just short of the wall's face at z 11.5.
    const Vec3 at = obj("Car").transform().position();
    // With length 4 the nose is 2 ahead, so touching would put the centre at 11.5 - 2 = 9.5; a
    // small gap remains.
    EXPECT_NEAR(at.z, 9.45f, 0.1f);
    EXPECT_NEAR(at.y, 0.0f, 1e-4f);  // the road under it does not lift or stop it
    EXPECT_GT(body->blocked, 0);
    // Along the wall it drives on.
    body->moveBy({3, 0, 0});
    // No frame runs between the call and this check: moveBy changes the position at once.
    EXPECT_NEAR(obj("Car").transform().position().x, 3.0f, 1e-4f);

    // The driving stick moves it through its body.
    obj("Car").transform().setPosition({0, 0, 0});
    auto* stick = obj("Car").addComponent<MovementJoystick>();
    stick->yAxisSpeed = 10;
    stick->yAxisTarget = Ref<GameObject>(&obj("Car"));
    stick->SetValueY(1);
    // Speed 10 for 3 s would carry the car 30 units, so ending at the same place shows that the
    // stick's movement is stopped by the wall too.
    seconds(3);
    stick->SetValueY(0);
    EXPECT_NEAR(obj("Car").transform().position().z, 9.45f, 0.15f);
}

TEST_F(Kits, AFlyingModelSoarsOnByItselfSteeredByItsStickAndSlowedByTheBrake) {
    load(R"({"objects": [
        {"name": "Stick", "components": [{"type": "MovementJoystick"}]},
        {"name": "Glider", "transform": {"position": [0, 10, 0]}, "components": [
          {"type": "PlayerControllers", "stick": {"path": "Stick", "component": "MovementJoystick"}, "speed": 12,
           "brakeSpeed": 3, "turnSpeed": 90, "climbSpeed": 5, "ceiling": 14}]}]})");
    Transform& g = obj("Glider").transform();
    auto* pc = obj("Glider").getComponent<PlayerControllers>();
    auto* stick = obj("Stick").getComponent<MovementJoystick>();
    seconds(1);
    EXPECT_NEAR(g.position().z, 12, 0.3);  // on by itself, along its facing
    pc->brake();
    seconds(1);
    // 12 units at full speed plus 3 at brakeSpeed.
    EXPECT_NEAR(g.position().z, 15, 0.4);
    EXPECT_NEAR(g.position().y, 10, 1e-4);
    stick->setValue({1, 1});  // full right and up: a quarter turn a second, climbing to the ceiling
    seconds(1);
    stick->setValue({0, 0});
    EXPECT_NEAR(g.eulerAngles().y, 90, 3);
    // Climbing 5 from a height of 10 would give 15, but the ceiling holds it at 14.
    EXPECT_NEAR(g.position().y, 14, 1e-3);
    // The turn was flown as a curve, so the last leg is measured from where it ended rather than
    // from a fixed point.
    const Vec3 before = g.position();
    seconds(1);
    EXPECT_NEAR(g.position().x - before.x, 3, 0.3);  // east now, still on the brake
}

}  // namespace
}  // namespace mw::test

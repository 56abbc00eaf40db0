// The thrown frisbee and the gull's water shot: the two fun-mode pieces that run on their own
// clocks rather than on a route.

#include "flow/FlowTestScenes.h"
#include "funmode/FrisbeeWorking.h"
#include "funmode/ShootWater.h"
#include "kits/BulletStatusC.h"
#include "kits/EasyJoystick.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioBackend.h"
#include "platform/input/VirtualControls.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

class Frisbee : public WorldTest {
  protected:
    void SetUp() override {
        load(R"({"objects": [
          {"name": "Thrower", "transform": {"position": [5, 0, 0]}},
          {"name": "Frisbee", "transform": {"position": [4, 1, 0]}, "components": [
            {"type": "SphereCollider", "isTrigger": true, "radius": 0.2},
            {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
            {"type": "FrisbeeWorking", "ThrowForceinX": -100, "ThrowForceinY": 0, "ThrowForceinZ": 0,
             "Target": "Thrower"}]}]})");
        frames(1);
        frisbee = obj("Frisbee").getComponent<FrisbeeWorking>();
        body = obj("Frisbee").getComponent<Rigidbody>();
    }
    float x() { return obj("Frisbee").transform().position().x; }
    FrisbeeWorking* frisbee = nullptr;
    Rigidbody* body = nullptr;
};

// One push as a force over a physics step (100 N on 1 kg for 0.02 s is 2 m/s), then frozen
// where it is 2.32 s after the throw.
TEST_F(Frisbee, OnePushThenFrozenWhereItIs) {
    frisbee->Hit();
    EXPECT_TRUE(logged("ok"));
    frames(3);
    EXPECT_FALSE(frisbee->allow);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_NEAR(body->velocity().x, -2, 0.05);
    EXPECT_EQ(frisbee->Direction, Vec3(-1, 1, 0));  // from the thrower to the frisbee at the push
    seconds(2.2);
    EXPECT_NEAR(body->velocity().x, -2, 0.05);  // no drag, no gravity: it keeps its speed
    seconds(0.2);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_EQ(body->velocity(), Vec3(0.0f));
    const float stopped = x();
    EXPECT_NEAR(stopped, 4 - 2 * 2.32f, 0.15);
    seconds(1);
    EXPECT_EQ(x(), stopped);
}

// A second throw in flight pushes again at once; the first throw's stop still freezes it.
TEST_F(Frisbee, ASecondHitPushesAgainButTheFirstStopHolds) {
    frisbee->Hit();
    seconds(1);
    frisbee->Hit();
    frames(2);
    EXPECT_NEAR(body->velocity().x, -4, 0.05);
    seconds(1.33);  // 2.32 s after the first throw, 1.32 s after the second
    EXPECT_TRUE(body->isKinematic);
    EXPECT_EQ(body->velocity(), Vec3(0.0f));
}

class WaterShot : public WorldTest {
  protected:
    void open(bool windUp) {
        writeTone(contentDir, "sounds/fire.wav", "fire");
        content("anims/power.json", R"({"name": "power", "length": 1})");
        content("prefabs/Shot.json",
                R"({"name": "Shot", "components": [{"type": "BulletStatusC", "lifetime": 9}]})");
        const std::string anim = windUp ? R"("powerAnim": "anims/power.json", "anim": "Gull",)" : "";
        load(R"({"objects": [
          {"name": "Stick", "components": [{"type": "EasyJoystick"}]},
          {"name": "Gull", "components": [
            {"type": "Animator", "defaultState": "idle"}, {"type": "AudioSource"},
            {"type": "StatusC", "addAtk": 7, "addMatk": 3},
            {"type": "ShootWater", )" +
             anim + R"( "controls": "Stick", "attackPoint": ["Gull/Beak"],
             "SkillPrefab": "prefabs/Shot.json", "FireSound": "sounds/fire.wav"}],
           "children": [{"name": "Beak", "transform": {"position": [0, 0.5, 0.4]}}]}]})");
        frames(1);
        audio::clearRecorded();
        shot = obj("Gull").getComponent<ShootWater>();
    }
    std::vector<BulletStatusC*> shots() { return world.findObjectsOfType<BulletStatusC>(); }
    ShootWater* shot = nullptr;
};

// Held down, the shot winds up 2 s, fires, re-arms 1 s later and fires again 2 s after that;
// without the wind-up clip the wait is the same.
TEST_F(WaterShot, HeldItFiresEveryThreeSeconds) {
    for (bool windUp : {true, false}) {
        SCOPED_TRACE(windUp);
        open(windUp);
        VirtualControls::setButtonDown("WaterShoot");
        frames(1);
        EXPECT_FALSE(shot->allowAttack);
        EXPECT_EQ(obj("Gull").getComponent<Animator>()->currentState(), windUp ? "power" : "idle");
        seconds(1.9);
        EXPECT_TRUE(shots().empty());
        seconds(0.15);
        ASSERT_EQ(shots().size(), 1u);
        BulletStatusC& b = *shots()[0];
        EXPECT_EQ(b.atk, 7);
        EXPECT_EQ(b.matk, 3);
        EXPECT_EQ(b.shooterTag, "Player");
        EXPECT_EQ(b.shooter.get(), &obj("Gull"));
        EXPECT_EQ(obj("Stick").getComponent<EasyJoystick>()->speed, Vec2(80, 16));
        ASSERT_EQ(audio::recordedPlays().size(), 1u);
        EXPECT_EQ(audio::recordedPlays()[0].clip, "sounds/fire.wav");
        EXPECT_TRUE(logged("Water"));
        seconds(0.9);
        EXPECT_FALSE(shot->allowAttack);
        seconds(2.05);  // re-armed at 3 s, the next wind-up ends at 5 s
        EXPECT_EQ(shots().size(), 1u);
        seconds(0.1);
        EXPECT_EQ(shots().size(), 2u);
        VirtualControls::setButtonUp("WaterShoot");
        frames(1);
    }
}

TEST_F(WaterShot, TheJKeyFiresOnceAPress) {
    open(false);
    Input::injectKey("j", true);
    frames(1);
    Input::injectKey("j", false);
    seconds(3.5);
    EXPECT_EQ(shots().size(), 1u);
    EXPECT_TRUE(shot->allowAttack);
}

}  // namespace
}  // namespace mw::test

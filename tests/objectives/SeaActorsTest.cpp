/*
 * Builds small scenes from JSON text, steps them through simulated time and checks how a leaping
 * fish, a rideable dolphin, a countdown and a boat reset behave. A fixture writes the sound files
 * first, then loads a scene that names them, then moves time on with frames() or seconds() before
 * reading positions, flags, counters and recorded sounds. Contacts are fed in by calling
 * onTriggerEnter with the other object's collider, so no test has to steer objects into each
 * other. The record of played sounds outlives a scene, so it is cleared before plays are counted.
 */
#include <string>

#include "flow/FlowTestScenes.h"
#include "gamecore/SoundManager.h"
#include "kits/CharacterMotorC.h"
#include "mission/QuestManager.h"
#include "objectives/CollideObject.h"
#include "objectives/DolphinMover.h"
#include "objectives/FishCatchTimer.h"
#include "objectives/FishJumping.h"
#include "objectives/ResetBoatPostion.h"
#include "platform/audio/AudioBackend.h"
#include "platform/input/MovementJoystick.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Graphic.h"
#include "seagull/VehicleCamera.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

// Holds the fish scene and short readers for it. The readers look their object up again on each
// call and dereference the result unchecked, so a scene with the matching names and components
// must be loaded first. Tests that load their own scene through this fixture can use just the
// readers whose objects that scene has.
class Fish : public WorldTest {
  public:
    // The clip has to exist on disk before fish() loads a scene whose AudioSource names it.
    void SetUp() override { writeTone(contentDir, "sounds/splash.wav", "splash"); }
    // The motor sits on Fish while Player points at its child Model, so travel is read from the
    // parent and tilt from the child. The flag is spliced in as a bare JSON true or false, without
    // quotes.
    void fish(bool repeat) {
        load(std::string(R"({"objects": [
          {"name": "Fish", "components": [
             {"type": "CharacterMotorC", "canControl": false},
             {"type": "AudioSource", "clip": "sounds/splash.wav"},
             {"type": "FishJumping", "Player": "Fish/Model", "AllowRepeate": )") +
             (repeat ? "true" : "false") + R"(}],
           "children": [{"name": "Model"}]}]})");
    }
    FishJumping& jumper() { return *obj("Fish").getComponent<FishJumping>(); }
    Vec3 at() { return obj("Fish").transform().position(); }
    // deltaAngle turns the Euler angle into a signed one around zero: a model tilted up by 15
    // degrees may read back as 345, and this gives -15. Nose up is therefore negative, and a plain
    // comparison with -10 works.
    float pitch() { return deltaAngle(0.0f, obj("Fish/Model").transform().localEulerAngles().x); }
    bool motorOn() { return obj("Fish").getComponent<CharacterMotorC>()->enabled(); }
};

// One leap: 1 s rising nose up, 2.2 s falling nose down, swimming twice as fast meanwhile,
// then level again with the motor back on.
TEST_F(Fish, ALeapRisesThenFallsAndLevelsOut) {
    fish(false);
    // One frame lets the fish start swimming; at 1 unit a second and 60 frames a second it has
    // then moved 1/60 of a unit.
    frames(1);
    EXPECT_NEAR(at().z, 1.0f / 60, 1e-4);
    const Vec3 before = at();
    // Clearing here, just before the leap, makes the count below cover the leap's own sound and
    // nothing played while the scene started.
    audio::clearRecorded();
    jumper().Jumping();
    EXPECT_EQ(audio::recordedPlays().size(), 1u);  // the splash
    seconds(0.5);
    EXPECT_TRUE(jumper().jump && jumper().up && !jumper().Down);
    EXPECT_FALSE(motorOn());
    EXPECT_LT(pitch(), -10.0f);  // nose up
    EXPECT_GT(at().y, before.y);
    // 1.5 s into the leap: the 1 s rise is over and the 2.2 s fall is under way, so the two flags
    // have swapped.
    seconds(1.0);
    EXPECT_TRUE(jumper().Down && !jumper().up);
    seconds(2.0);  // past the 3.2 s leap
    EXPECT_FALSE(jumper().jump || jumper().up || jumper().Down);
    EXPECT_TRUE(motorOn());
    EXPECT_NEAR(pitch(), 0.0f, 1e-3);
    // Height changes by 0.1 a second both ways, and the fall lasts longer than the rise, so the
    // fish ends 0.12 below where it began and is not put back.
    EXPECT_NEAR(at().y, before.y - 0.12f, 0.01f);  // 0.1 up, 0.22 down
    // 3.5 s of swimming, 3.2 s of it leaping at twice the pace.
    EXPECT_NEAR(at().z - before.z, 3.5f + 3.2f, 0.1f);
}

// The repeating leap starts 3 s in and comes every 5 s; a fish picked mid-leap finishes it
// and leaps no more.
TEST_F(Fish, PickedMidLeapFinishesButLeapsNoMore) {
    fish(true);
    // Stops just short of the first leap at 3 s; the next step, to 3.1 s, lands just inside it.
    seconds(2.9);
    EXPECT_FALSE(jumper().jump);
    seconds(0.2);
    EXPECT_TRUE(jumper().jump);
    seconds(5.0);  // the second leap, at 8 s
    EXPECT_TRUE(jumper().jump);
    // Called at 8.1 s, with the second leap barely begun. It drops the pending repeats but leaves
    // the current leap alone, which runs out at 11.2 s, before the check at 11.4 s.
    jumper().CancelInvoking();
    seconds(3.3);
    EXPECT_FALSE(jumper().jump);
    // Ten more seconds in half-second steps, shorter than the 3.2 s a leap lasts, so leaps that
    // would have begun at 13 s and 18 s could not slip between two checks.
    for (int i = 0; i < 20; ++i) {
        seconds(0.5);
        ASSERT_FALSE(jumper().jump) << "leapt again after " << 11.4 + 0.5 * i << " s";
    }
}

TEST_F(Fish, WithoutRepeatItNeverLeapsByItself) {
    fish(false);
    seconds(12);
    EXPECT_FALSE(jumper().jump);
    EXPECT_NEAR(at().z, 12.0f, 0.05f);
}

// ---- the dolphin ---------------------------------------------------------------------------

// The dolphin with a square route, its seat (child 3), the gull with its contact dispatcher,
// the movement stick and the follow camera.
std::string dolphinScene(const std::string& route, bool withQuest = true) {
    // The route is pasted in as JSON, so it must be a complete array of paths such as ["Route/A"].
    // The order of the dolphin's children matters: Saddle comes fourth, which makes it index 3,
    // while Seat is a separate mount point 1.2 units above the dolphin's origin. The stick and
    // camera start aimed at the gull with values unlike the riding ones, so a handover shows up in
    // each of them.
    return std::string(R"({"objects": [)") +
           (withQuest
                ? R"({"name": "GameManager", "components": [{"type": "QuestManager", "enabled": false}]},)"
                : "") +
           R"(
      {"name": "Audio", "components": [{"type": "AudioSource"}, {"type": "AudioManager", "sfxSource": "Audio"}]},
      {"name": "Canvas", "children": [{"name": "Joystick", "components": [{"type": "MovementJoystick",
         "xAxisTarget": "Gull", "yAxisTarget": "Gull", "xAxisSpeed": 100, "yAxisSpeed": 3}]},
         {"name": "Ride_Button", "active": false}]},
      {"name": "MainCam", "components": [{"type": "VehicleCamera", "target": "Gull", "distance": 5, "height": 1}]},
      {"name": "Route", "children": [
        {"name": "A", "transform": {"position": [10, 0, 0]}}, {"name": "B", "transform": {"position": [10, 0, 10]}},
        {"name": "C", "transform": {"position": [0, 0, 10]}}]},
      {"name": "Gull", "transform": {"position": [-5, 0, 0]}, "components": [
        {"type": "CharacterMover", "radius": 0.2, "height": 0.5},
        {"type": "SoundManager", "Fly_Sound_Object": "Gull/FlySound", "Walk_Sound_Object": "Gull/WalkSound"},
        {"type": "CollideObject", "Ride_Button": "Canvas/Ride_Button"}],
       "children": [{"name": "FlySound"}, {"name": "WalkSound"}]},
      {"name": "Dolphin", "tag": "Dolphin", "components": [
        {"type": "AudioSource", "clip": "sounds/click.wav"},
        {"type": "DolphinMover", "Coin_Sound": "sounds/coin.wav", "Joystic": "Canvas/Joystick",
         "vehicleCamera": {"path": "MainCam", "component": "VehicleCamera"}, "mainPlayer": "Gull",
         "ridePosition": "Dolphin/Back/Seat", "parant": "Dolphin/Back", "isPatrolling": true, "speed": 2,
         "patrollingPoints": )" +
           route + R"(}],
       "children": [{"name": "Body"}, {"name": "Fin"}, {"name": "Back", "transform": {"position": [0, 1, 0]},
         "children": [{"name": "Seat", "transform": {"position": [0, 0.2, 0]}}]}, {"name": "Saddle"}]},
      {"name": "Coin", "tag": "Coin", "components": [{"type": "SphereCollider", "isTrigger": true}]},
      {"name": "Buoy", "tag": "FinalPoint", "components": [{"type": "SphereCollider", "isTrigger": true}]},
      {"name": "Rock", "tag": "Untagged", "components": [{"type": "SphereCollider", "isTrigger": true}]}]})";
}

// Holds the dolphin scene, with the dolphin starting at the origin. The length of at() is
// therefore its distance from its start, which several tests rely on.
class Dolphin : public WorldTest {
  public:
    void SetUp() override {
        writeTone(contentDir, "sounds/coin.wav", "coin");
        writeTone(contentDir, "sounds/click.wav", "click");
        audio::clearRecorded();
    }
    void start(const std::string& route = R"(["Route/A", "Route/B", "Route/C"])", bool withQuest = true) {
        load(dolphinScene(route, withQuest));
        if (withQuest) {
            // The two lists run in parallel, so Amount[0] is the count still to go for target[0].
            // They are filled after loading, because the manager exists only then, and before the
            // first frame.
            quest().target = {"Ride"};
            quest().Amount = {6};
        }
        // This frame counts toward the patrol time, so a test's clock runs 1/60 s ahead of the
        // seconds it asks for. Checks near a time limit leave more room than that.
        frames(1);
    }
    // Valid only after start() with withQuest left true; otherwise there is no GameManager to look
    // up.
    QuestManager& quest() { return *obj("GameManager").getComponent<QuestManager>(); }
    DolphinMover& dolphin() { return *obj("Dolphin").getComponent<DolphinMover>(); }
    Vec3 at() { return obj("Dolphin").transform().position(); }
    // Finds the collider through its base type, so sphere and box colliders both work. The object
    // must still exist when this is called.
    void touch(const std::string& path) { dolphin().onTriggerEnter(*obj(path).getComponent<Collider>()); }
};

TEST_F(Dolphin, SwimsItsRouteThenGoesBackToItsStartAfter12Seconds) {
    start();
    seconds(2.0);
    EXPECT_GT(at().x, 3.0f);  // heading for A at 2 units a second
    EXPECT_GT(glm::dot(obj("Dolphin").transform().forward(), Vec3(1, 0, 0)), 0.5f);  // turning toward it
    // A is 10 units away, 5 s at this speed, so by 7 s the index must have moved on.
    seconds(5.0);
    EXPECT_GE(dolphin().currentIndex, 1);  // passed A
    seconds(4.9);
    EXPECT_TRUE(dolphin().isPatrolling);  // still swimming at 11.9 s
    EXPECT_GT(glm::length(at()), 5.0f);
    // Hidden by hand so that the check after the return can tell that going home shows it again.
    obj("Dolphin/Saddle").setActive(false);
    // Crosses the 12 s limit, from 11.9 s to 12.1 s.
    seconds(0.2);
    EXPECT_FALSE(dolphin().isPatrolling);
    EXPECT_EQ(dolphin().currentIndex, 0);
    EXPECT_LT(glm::length(at()), 1e-4f);
    EXPECT_TRUE(obj("Dolphin/Saddle").activeSelf());
    seconds(3.0);
    EXPECT_LT(glm::length(at()), 1e-4f);  // waits there
}

TEST_F(Dolphin, ARouteOfOnePointKeepsItCirclingWithinAUnit) {
    start(R"(["Route/A"])");
    // With a single point the index has nowhere to go but back to 0, so the dolphin keeps turning
    // around A. The loop then watches 300 frames, or 5 s, in steps of five.
    seconds(6.0);  // there by 5 s
    for (int i = 0; i < 60; ++i) {
        frames(5);
        ASSERT_LT(glm::length(at() - Vec3(10, 0, 0)), 1.05f);
        ASSERT_EQ(dolphin().currentIndex, 0);
    }
}

// The ride: the gull is seated and parented, its own mover is off, and the stick and camera
// go to the dolphin.
TEST_F(Dolphin, RidingHandsTheStickAndCameraToTheDolphin) {
    start();
    // Waiting out the 12 s patrol puts the dolphin at rest at the origin, so movement seen later
    // comes from the stick and not from the route.
    seconds(12.5);  // back at its start
    obj("Canvas/Ride_Button").setActive(true);
    // Both references are taken while the gull is still a root object. Ride() moves it under
    // Dolphin/Back, and the references stay good whatever its path has become.
    GameObject& gull = obj("Gull");
    GameObject& flySound = obj("Gull/FlySound");
    gull.getComponent<CollideObject>()->Ride();
    EXPECT_FALSE(obj("Canvas/Ride_Button").activeSelf());
    EXPECT_FALSE(obj("Dolphin/Saddle").activeSelf());
    EXPECT_FALSE(gull.getComponent<CharacterMover>()->enabled());
    EXPECT_EQ(gull.transform().parent(), &obj("Dolphin/Back").transform());
    EXPECT_NEAR(glm::length(gull.transform().position() - obj("Dolphin/Back/Seat").transform().position()), 0,
                1e-4);
    EXPECT_TRUE(gull.getComponent<SoundManager>()->isridering);
    EXPECT_FALSE(flySound.activeSelf());
    auto& stick = *obj("Canvas/Joystick").getComponent<MovementJoystick>();
    EXPECT_EQ(stick.xAxisTarget.get(), &obj("Dolphin"));
    EXPECT_EQ(stick.yAxisTarget.get(), &obj("Dolphin"));
    EXPECT_FLOAT_EQ(stick.xAxisSpeed, 80.0f);
    EXPECT_FLOAT_EQ(stick.yAxisSpeed, 12.0f);
    auto& cam = *obj("MainCam").getComponent<VehicleCamera>();
    EXPECT_EQ(cam.target.get(), &obj("Dolphin"));
    EXPECT_FLOAT_EQ(cam.distance, 6.0f);
    EXPECT_FLOAT_EQ(cam.height, 3.4f);
    EXPECT_EQ(audio::recordedPlays().size(), 1u);  // its hello click
    // The gull goes where the dolphin goes.
    stick.setValue(Vec2(0, 1));
    // Patrol pace would cover 2 units in this second; going beyond 5 shows that the stick is
    // driving. The seat is compared again afterwards because the gull has to follow by being a
    // child, with its own mover off.
    seconds(1.0);
    EXPECT_GT(glm::length(at()), 5.0f);
    EXPECT_NEAR(glm::length(gull.transform().position() - obj("Dolphin/Back/Seat").transform().position()), 0,
                1e-3);
}

TEST_F(Dolphin, RideWithoutADolphinDoesNothing) {
    load(R"({"objects": [{"name": "Canvas", "children": [{"name": "Ride_Button"}]},
      {"name": "Gull", "components": [{"type": "SoundManager"}, {"type": "CollideObject",
        "Ride_Button": "Canvas/Ride_Button"}]}]})");
    frames(1);
    obj("Gull").getComponent<CollideObject>()->Ride();
    EXPECT_FALSE(obj("Gull").getComponent<SoundManager>()->isridering);
}

// What the dolphin swims through: coins and the finish count one target each and go; other
// zones are ignored. Without a mission manager the coin still goes, counting nothing.
TEST_F(Dolphin, CoinsAndTheFinishItTouchesCount) {
    start();
    touch("Coin");
    // Removal waits for the frame to pass, so the coin can still be found and touched here. The
    // dolphin must remember that it was taken: the count goes from 6 to 5, not 4, and one sound is
    // recorded.
    touch("Coin");  // the same frame: taken once
    touch("Rock");
    frames(1);
    EXPECT_EQ(quest().Amount[0], 5);
    EXPECT_EQ(world.find("Coin"), nullptr);
    EXPECT_NE(world.find("Rock"), nullptr);
    EXPECT_EQ(audio::recordedPlays().size(), 1u);
    touch("Buoy");
    frames(1);
    EXPECT_EQ(quest().Amount[0], 4);
    EXPECT_EQ(world.find("Buoy"), nullptr);
}

TEST_F(Dolphin, WithoutAMissionManagerCoinsGoButCountNothing) {
    // No manager is in this scene, so quest() must not be called here. The coin's sound and
    // removal do not depend on the count.
    start(R"(["Route/A"])", false);
    touch("Coin");
    frames(1);
    EXPECT_EQ(world.find("Coin"), nullptr);
    EXPECT_EQ(audio::recordedPlays().size(), 1u);
}

TEST_F(Dolphin, ASecondDolphinRemovesItself) {
    start();
    GameObject& other = world.createObject("Dolphin2");
    // Added while the first dolphin is already registered as the instance. The newcomer goes,
    // object and all, within a frame, and the instance still points at the first.
    other.addComponent<DolphinMover>();
    frames(1);
    EXPECT_EQ(world.find("Dolphin2"), nullptr);
    EXPECT_EQ(DolphinMover::instance.get(), &dolphin());
}

// ---- the fish level's countdown -------------------------------------------------------------

TEST(FishTimerText, MinutesAndSecondsRoundHalfToEven) {
    // Rounding to whole seconds comes before the split into minutes, which is why 59.6 gives 01:00
    // and not 00:60. Halves go to the even neighbour: 65.5 becomes 66 and 64.5 becomes 64. A value
    // slightly below zero, as left by the last tick, shows as 00:00 without a sign.
    const struct {
        float t;
        const char* text;
    } rows[] = {
        {65.5f, "01:06"}, {64.5f, "01:04"},  {59.6f, "01:00"}, {60.0f, "01:00"}, {0.4f, "00:00"},
        {9.0f, "00:09"},  {600.0f, "10:00"}, {0.0f, "00:00"},  {-0.2f, "00:00"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(FishCatchTimer::timeText(r.t), r.text) << r.t;
}

// Holds the countdown scene: a disabled manager that owns the game-over panel, the timer with its
// label, and a gull with one fish to pick.
class FishTimer : public WorldTest {
  public:
    void start(float timeleft) {
        load(R"({"objects": [
          {"name": "GameManager", "components": [{"type": "QuestManager", "enabled": false,
             "Hero": "Gull", "gameOver": "Canvas/GameOver"}]},
          {"name": "Canvas", "children": [{"name": "Pick_Button", "active": false}, {"name": "GameOver", "active": false},
            {"name": "FishTimer", "components": [{"type": "FishCatchTimer", "Timeleft": )" +
             std::to_string(timeleft) + R"(}],
             "children": [{"name": "Label", "components": [{"type": "Text"}]}]}]},
          {"name": "Gull", "components": [{"type": "CollideObject", "Pick_Button": "Canvas/Pick_Button"}]},
          {"name": "Fish", "tag": "Pick", "components": [{"type": "SphereCollider", "isTrigger": true}]}]})");
        // Set before the first frame, so the countdown's ticks run with these values in place.
        quest().questId = 22;
        quest().KeepTimming = true;  // the level's own clock runs: the start box is closed
        frames(1);
    }
    QuestManager& quest() { return *obj("GameManager").getComponent<QuestManager>(); }
    std::string shownTime() { return obj("Canvas/FishTimer/Label").getComponent<Text>()->text; }
    // Reads the object's own active flag, not whether its parents are active. A timer under a
    // switched-off Canvas still counts as shown, which lets a test tell a hidden timer from a
    // hidden zone.
    bool shown(const std::string& path) { return obj(path).activeSelf(); }
};

TEST_F(FishTimer, RunningOutFailsTheLevelFourSecondsLater) {
    start(3.0f);
    // One frame has passed, leaving about 2.98 s, which rounds up to 3.
    EXPECT_EQ(shownTime(), "00:03");
    seconds(1.0);
    EXPECT_EQ(shownTime(), "00:02");
    // Switched on so that the timer's expiry has something to hide.
    obj("Canvas/Pick_Button").setActive(true);
    seconds(2.05);
    EXPECT_FALSE(shown("Canvas/FishTimer"));
    EXPECT_FALSE(shown("Canvas/Pick_Button"));
    EXPECT_EQ(shownTime(), "00:00");
    // The countdown ended at about 3 s, so the failure is due at about 7 s. This step reaches
    // roughly 6.87 s and the next one 7.17 s, one on each side of it.
    seconds(3.8);
    EXPECT_FALSE(shown("Canvas/GameOver"));
    seconds(0.3);
    EXPECT_TRUE(shown("Canvas/GameOver"));
}

// Any pick on the fish level hides the countdown, and with it its failure.
TEST_F(FishTimer, APickOnTheFishLevelStopsTheCountdown) {
    start(3.0f);
    auto& gull = *obj("Gull").getComponent<CollideObject>();
    // Contact comes first and the pick second: entering the trigger tells the dispatcher which
    // object is in reach, and PickObject() then acts on it.
    gull.onTriggerEnter(*obj("Fish").getComponent<Collider>());
    gull.PickObject();
    EXPECT_FALSE(shown("Canvas/FishTimer"));
    // Past the 3 s countdown plus the 4 s delay, so a failure that was still pending would have
    // appeared by now.
    seconds(8.0);
    EXPECT_FALSE(shown("Canvas/GameOver"));
}

// The clock sits in its level's zone: a pick while that zone is down (another level) leaves it.
TEST_F(FishTimer, APickOnAnotherLevelLeavesItRunning) {
    start(3.0f);
    obj("Canvas").setActive(false);
    // Called with no contact before it, so the pick has no fish in reach and the test looks solely
    // at what happens to the clock.
    obj("Gull").getComponent<CollideObject>()->PickObject();
    EXPECT_TRUE(shown("Canvas/FishTimer"));
}

TEST_F(FishTimer, WithoutAMissionManagerItStopsButStaysShown) {
    load(R"({"objects": [{"name": "FishTimer", "components": [{"type": "FishCatchTimer", "Timeleft": 1}],
        "children": [{"name": "Label", "components": [{"type": "Text"}]}]}]})");
    seconds(1.5);
    auto& timer = *obj("FishTimer").getComponent<FishCatchTimer>();
    // This is the timer's own flag, separate from the manager's field of the same name. It goes
    // false at zero even with no manager to report to.
    EXPECT_FALSE(timer.KeepTimming);
    EXPECT_TRUE(obj("FishTimer").activeSelf());
    EXPECT_EQ(obj("FishTimer/Label").getComponent<Text>()->text, "00:00");
    // The exact value is kept because the label would read 00:00 for small changes too; comparing
    // the field shows that the countdown has really stopped.
    const float stopped = timer.Timeleft;
    seconds(1.0);
    EXPECT_FLOAT_EQ(timer.Timeleft, stopped);
}

// A fish picked through the contact dispatcher leaps no more.
TEST_F(Fish, PickingTheFishStopsItsLeaps) {
    load(R"({"objects": [
      {"name": "Gull", "components": [{"type": "CollideObject"}]},
      {"name": "Fish", "tag": "Pick", "components": [{"type": "SphereCollider", "isTrigger": true},
         {"type": "FishJumping"}]}]})");
    frames(1);
    auto& gull = *obj("Gull").getComponent<CollideObject>();
    gull.onTriggerEnter(*obj("Fish").getComponent<Collider>());
    gull.PickObject();
    // Long enough to cover the usual leap times of 3 s and 8 s. isInvoking is checked as well as
    // jump, since a repeat could be pending while no leap is under way.
    seconds(10);
    EXPECT_FALSE(obj("Fish").getComponent<FishJumping>()->isInvoking("Jumping"));
    EXPECT_FALSE(obj("Fish").getComponent<FishJumping>()->jump);
}

// ---- the boat reset --------------------------------------------------------------------------

TEST_F(Fish, TheResetZoneSendsOnlyTheBoatBackToItsStart) {
    // The boat and the gull start at the same spot, 50 units from Start along x, so a move of
    // either one is plain to see. Start is also turned by 90 degrees to show that rotation is
    // restored along with position.
    load(R"({"objects": [
      {"name": "Start", "transform": {"position": [-20, 0, 5], "rotation": [0, 90, 0]}},
      {"name": "Boat", "tag": "Boat", "transform": {"position": [30, 0, 5]},
       "components": [{"type": "BoxCollider"}]},
      {"name": "Gull", "tag": "Player", "transform": {"position": [30, 0, 5]},
       "components": [{"type": "BoxCollider"}]},
      {"name": "End", "transform": {"position": [30, 0, 5]}, "components": [{"type": "BoxCollider", "isTrigger": true},
         {"type": "ResetBoatPostion", "BoatStartPosition": "Start", "Boat": "Boat"}]}]})");
    frames(1);
    auto& reset = *obj("End").getComponent<ResetBoatPostion>();
    // The gull goes first, while the boat is still away from its start; after a reset, a wrong one
    // set off by the gull could not be told apart. Its entry moves neither object but leaves its
    // name in the log.
    reset.onTriggerEnter(*obj("Gull").getComponent<Collider>());
    EXPECT_NEAR(obj("Gull").transform().position().x, 30.0f, 1e-4);
    EXPECT_NEAR(obj("Boat").transform().position().x, 30.0f, 1e-4);
    EXPECT_TRUE(logged("Gull"));
    reset.onTriggerEnter(*obj("Boat").getComponent<Collider>());
    EXPECT_NEAR(glm::length(obj("Boat").transform().position() - Vec3(-20, 0, 5)), 0, 1e-4);
    EXPECT_NEAR(obj("Boat").transform().eulerAngles().y, 90.0f, 1e-3);
}

}  // namespace
}  // namespace mw::test

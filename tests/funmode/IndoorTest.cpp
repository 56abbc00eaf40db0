/*
 * Tests the indoor side of fun mode: door zones that move the gull under a white flash, the walk
 * that leads it through a door, the scripted flight to a window, and small scene effects such as
 * footprints and the night view. Each test loads a JSON scene, lets a frame run so the components
 * start, then moves objects, calls operations or injects keys and steps the clock to just before
 * and just after an expected change. Most expected times follow from the waits, speeds and
 * distances in the scenes, so changing one of those means working out the steps again.
 */
#include "flow/FlowTestScenes.h"
#include "funmode/DayNight.h"
#include "funmode/DoorWalk.h"
#include "funmode/DoorZone.h"
#include "funmode/DuckFeatures.h"
#include "funmode/FootprintTrail.h"
#include "funmode/Footprints.h"
#include "funmode/IndoorCutsceneManager.h"
#include "kits/CharacterMotorC.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioBackend.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

// Two door zones, the sets they switch, a white screen and a walker tagged "Player".
const char* kDoorScene = R"({"objects": [
  {"name": "In", "transform": {"position": [10, 0, 0]},
   "components": [{"type": "BoxCollider", "isTrigger": true, "size": [1, 2, 1]},
     {"type": "InsideObject", "PlayerPosition": "InMark", "InsideObjects": "Room",
      "OutsideObjects": ["Garden", "Beach"], "WhiteScreen": {"path": "Canvas/White", "component": "Image"}}]},
  {"name": "Out", "transform": {"position": [-10, 0, 0]},
   "components": [{"type": "BoxCollider", "isTrigger": true, "size": [1, 2, 1]},
     {"type": "OutsideObject", "PlayerPosition": "OutMark", "InsideObjects": "Room",
      "OutsideObjects": ["Garden", "Beach"], "WhiteScreen": {"path": "Canvas/White", "component": "Image"}}]},
  {"name": "InMark", "transform": {"position": [0, 0, 5]}},
  {"name": "OutMark", "transform": {"position": [0, 0, -5]}},
  {"name": "Room", "active": false}, {"name": "Garden"}, {"name": "Beach"},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "White", "components": [{"type": "Image"}]}]},
  {"name": "Gull", "tag": "Player", "transform": {"position": [0, 0, 20]},
   "components": [{"type": "SphereCollider", "radius": 0.3}]},
  {"name": "Ball", "transform": {"position": [0, 0, 30]}, "components": [{"type": "SphereCollider", "radius": 0.3}]}
]})";

// Gives each test the two-zone scene, already run for one frame.
class Doors : public WorldTest {
  protected:
    void SetUp() override {
        load(kDoorScene);
        frames(1);
    }
    Image& white() { return *obj("Canvas/White").getComponent<Image>(); }
};

TEST_F(Doors, FlashSwitchesSetsUnderTheWhiteAndClearsBeforeItHasFaded) {
    // The scene loads the white screen active, so it has been hidden during the first frame.
    EXPECT_FALSE(obj("Canvas/White").activeSelf());
    // fade is the time a full fade would take, wait the time until the sets switch. As wait is
    // shorter, the white never gets to full: going in it reaches 2/3, going out 1/2.
    struct Case {
        const char* zone;
        float fade, wait;
        Vec3 mark;
        bool inside;
    } cases[] = {{"In", 3, 2, {0, 0, 5}, true}, {"Out", 2, 1, {0, 0, -5}, false}};
    // The order matters: "Out" expects Room to be active before its switch, which the "In" case
    // has just brought about.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        GameObject& gull = obj("Gull");
        // Puts the gull in the middle of the zone; the trigger notices it on the next frame.
        gull.transform().setPosition(obj(c.zone).transform().position());
        frames(1);
        EXPECT_TRUE(obj("Canvas/White").activeSelf());
        seconds(c.wait - 0.1);
        // Not yet switched; the white is coming up over the whole fade time.
        EXPECT_NEAR(white().alpha(), (c.wait - 0.1f) / c.fade, 0.03);
        EXPECT_EQ(obj("Room").activeSelf(), !c.inside);
        // Crosses the wait, for example from 1.9 s to 2.05 s going in, so the move and the change
        // of sets have both happened.
        seconds(0.15);
        EXPECT_EQ(gull.transform().position(), c.mark);
        EXPECT_EQ(obj("Room").activeSelf(), c.inside);
        EXPECT_EQ(obj("Garden").activeSelf(), !c.inside);
        EXPECT_EQ(obj("Beach").activeSelf(), !c.inside);
        // Up to just short of twice the wait, 3.95 s going in, when the screen is still on.
        seconds(c.wait - 0.1);
        EXPECT_TRUE(obj("Canvas/White").activeSelf());
        // Going in, the white falls from about 0.67 over 3 s, so some 1.95 s after the switch
        // about 0.23 is left when the screen is hidden.
        EXPECT_GT(white().alpha(), 0.05f);  // the fade out runs longer than the wait
        seconds(0.15);
        EXPECT_FALSE(obj("Canvas/White").activeSelf());
    }
}

TEST_F(Doors, FadeOutRunsInRealTimeAndOthersPassThrough) {
    // Something that is not the player changes nothing.
    obj("Ball").transform().setPosition(Vec3(10, 0, 0));
    // Long enough for a whole run going in, 2 s up and 2 s down. The white would be hidden again
    // by then, so the room and the fades count are checked as well.
    seconds(4);
    EXPECT_FALSE(obj("Canvas/White").activeSelf());
    EXPECT_FALSE(obj("Room").activeSelf());
    EXPECT_EQ(obj("In").getComponent<InsideObject>()->fades, 0);
    EXPECT_EQ(obj("Ball").transform().position(), Vec3(10, 0, 0));

    obj("Gull").transform().setPosition(Vec3(10, 0, 0));
    // Just past the switch at 2 s, so the fade out has begun.
    seconds(2.05);
    ASSERT_TRUE(obj("Room").activeSelf());
    // With time stopped the fade out still runs; the fade in would not have.
    world.setTimeScale(0);
    const float before = white().alpha();
    seconds(1);
    // The white had reached 2/3 at the switch and takes 3 s to go, so one real second removes
    // about 0.22 even at time scale 0.
    EXPECT_NEAR(white().alpha(), before - 0.667f / 3, 0.02f);
    world.setTimeScale(1);
}

TEST_F(Doors, DoorControlWalksTheGullInAndGivesTheControlsBackOnceThroughTheDoor) {
    load(R"({"objects": [
      {"name": "Hub", "components": [{"type": "DuckFeatures", "Feature_Buttons": ["Bar"]}]},
      {"name": "Bar", "children": [{"name": "In"}, {"name": "Out", "active": false}]},
      {"name": "Zone", "transform": {"position": [3, 0, 0]},
       "components": [{"type": "BoxCollider", "isTrigger": true, "size": [1, 2, 1]},
         {"type": "InsideObject", "PlayerPosition": "Mark", "InsideObjects": "Room", "OutsideObjects": ["Garden"]}]},
      {"name": "Mark", "transform": {"position": [0, 0, 8]}},
      {"name": "Room", "active": false}, {"name": "Garden"},
      {"name": "Gull", "tag": "Player", "components": [{"type": "Animator"}, {"type": "SphereCollider", "radius": 0.3}]},
      {"name": "Walk", "components": [{"type": "DoorWalk", "Gull": "Gull", "OutdoorDoor": "Zone", "IndoorSet": "Room",
         "OutdoorOnly": ["Bar/In"], "IndoorOnly": ["Bar/Out"], "Speed": 2}]}]})");
    frames(1);
    obj("Hub").getComponent<DuckFeatures>()->ControllsOn();
    auto* walk = obj("Walk").getComponent<DoorWalk>();
    Animator* anim = obj("Gull").getComponent<Animator>();
    walk->GoInside();
    // Two frames are enough for the buttons to go, the walk flag to be set and the gull to have
    // moved toward the zone.
    frames(2);
    EXPECT_FALSE(obj("Bar").activeSelf());
    EXPECT_TRUE(walk->walking);
    EXPECT_TRUE(anim->getBool("walk"));
    EXPECT_GT(obj("Gull").transform().position().x, 0.0f);
    walk->GoInside();  // a second press while walking changes nothing
    seconds(1.3);      // into the zone at about 1.2 m, 2 m/s; the switch comes 2 s later
    EXPECT_FALSE(obj("Room").activeSelf());
    // About 3.5 s into the walk. The zone's near face is at x = 2.5 and the gull's radius 0.3, so
    // they touch near x = 2.2, after 1.1 s at speed 2; with the 2 s wait the switch comes at about
    // 3.1 s.
    seconds(2.2);
    EXPECT_EQ(obj("Gull").transform().position(), Vec3(0, 0, 8));
    EXPECT_TRUE(obj("Room").activeSelf());
    EXPECT_FALSE(anim->getBool("walk"));
    // The marker has no rotation of its own, so the half turn comes from the walk. deltaAngle
    // makes 180 and -180 count as the same heading.
    EXPECT_NEAR(deltaAngle(obj("Gull").transform().eulerAngles().y, 180), 0, 0.5);
    // Being through the door is not the end: the buttons stay hidden until the walk itself
    // finishes.
    EXPECT_FALSE(obj("Bar").activeSelf());
    seconds(3.1);
    EXPECT_FALSE(walk->walking);
    EXPECT_TRUE(obj("Bar").activeSelf());
    EXPECT_FALSE(obj("Bar/In").activeSelf());  // indoors: the way out shows instead
    EXPECT_TRUE(obj("Bar/Out").activeSelf());
    // One fade in all: the second press did not start another run.
    EXPECT_EQ(obj("Zone").getComponent<InsideObject>()->fades, 1);
}

const char* kIndoorScene = R"({"objects": [
  {"name": "Start", "transform": {"position": [0, 1, 0]}},
  {"name": "P0", "transform": {"position": [0, 1, 10]}},
  {"name": "Window", "transform": {"position": [10, 1, 10]}},
  {"name": "Land", "transform": {"position": [10, 0, 0]}},
  {"name": "Gull", "transform": {"position": [50, 0, 50]}, "components": [
    {"type": "AudioSource"}, {"type": "Animator"}, {"type": "CharacterMotorC"},
    {"type": "IndoorCutsceneManager", "startPos": "Start", "isPatrolling": true,
     "patrollingPoints": ["P0", "Window", "Land"], "anim": {"path": "Gull", "component": "Animator"},
     "windowhitSound": "sounds/knock.wav"}]}
]})";

// Flies the gull along the three stops. SetUp only prepares the sound; each test calls open()
// itself to choose whether the gull patrols.
class IndoorFlight : public WorldTest {
  protected:
    void SetUp() override {
        writeTone(contentDir, "sounds/knock.wav", "knock");
        audio::clearRecorded();
    }
    void open(bool patrolling = true) {
        std::string scene = kIndoorScene;
        // The 20 is the exact length of the text being replaced, so the spacing in the scene must
        // match. If the text were not found, replace would throw.
        if (!patrolling) scene.replace(scene.find("\"isPatrolling\": true"), 20, "\"isPatrolling\": false");
        load(scene);
        frames(1);
        m = obj("Gull").getComponent<IndoorCutsceneManager>();
    }
    Vec3 at() { return obj("Gull").transform().position(); }
    Animator& anim() { return *obj("Gull").getComponent<Animator>(); }
    // Counts only the knock clip, so other sounds do not disturb the tests.
    size_t knocks() {
        size_t n = 0;
        for (const AudioPlay& p : audio::recordedPlays())
            n += p.clip == "sounds/knock.wav";
        return n;
    }
    IndoorCutsceneManager* m = nullptr;
};

TEST_F(IndoorFlight, FliesToTheWindowKnocksWaitsThenLandsFacingLeft) {
    open();
    EXPECT_TRUE(anim().getBool("Fly"));
    // The motor is off for the flight and comes back on at the landing, checked further down.
    EXPECT_FALSE(obj("Gull").getComponent<CharacterMotorC>()->enabled());
    // The scene puts the gull at (50, 0, 50), so being here shows that the flight moved it to the
    // start marker.
    EXPECT_LT(glm::length(at() - Vec3(0, 1, 0)), 0.2f);
    seconds(1.0);
    EXPECT_NEAR(at().z, 5.0f * 1.0f, 0.2f);  // 5 units a second toward the first stop
    EXPECT_FALSE(m->stop);
    // Waits for the stop frame by frame, with a limit so that a gull that never arrives fails the
    // test instead of hanging it. The route is 20 units, 4 s at full length; it ends sooner
    // because a stop counts as reached from a little way off.
    for (int i = 0; i < 600 && !m->stop; ++i)
        frames(1);
    ASSERT_TRUE(m->stop);  // at the window, about 3.6 s in
    EXPECT_EQ(m->currentIndex, 1);
    EXPECT_LT(glm::length(at() - Vec3(10, 1, 10)), 1.0f);
    EXPECT_FALSE(anim().getBool("Fly"));
    // The knock does not come with the stop itself but within the next 0.6 s.
    EXPECT_EQ(knocks(), 0u);
    seconds(0.6);
    EXPECT_EQ(knocks(), 1u);
    EXPECT_EQ(anim().currentState(), "idle_eat");
    const Vec3 waiting = at();
    seconds(10);  // the window stays shut until it is opened
    EXPECT_EQ(at(), waiting);
    EXPECT_EQ(m->currentIndex, 1);

    m->OpenWindow();
    EXPECT_TRUE(anim().getBool("Fly"));
    // Window to landing is about 10 units, 2 s at speed 5, so this leaves half a second to spare.
    seconds(2.5);
    EXPECT_TRUE(m->stop);
    EXPECT_FALSE(anim().getBool("Fly"));
    EXPECT_TRUE(obj("Gull").getComponent<CharacterMotorC>()->enabled());
    EXPECT_LT(glm::length(at() - Vec3(10, 0, 0)), 1.0f);
    seconds(0.3);
    // The turn is finished after the landing, hence the extra 0.3 s. An angle read back as 270
    // would pass as -90 too.
    const Vec3 e = quatToEuler(obj("Gull").transform().rotation());
    EXPECT_NEAR(deltaAngle(e.y, -90), 0, 0.5);
}

TEST_F(IndoorFlight, HoldingWOnTheWayToTheWindowGoesStraightToLanding) {
    open();
    seconds(0.5);
    // Held for two frames so the flight sees the key down, then released.
    Input::injectKey("w", true);
    frames(2);
    Input::injectKey("w", false);
    // Index 2 is the landing, so both the first stop and the window have been skipped.
    EXPECT_EQ(m->currentIndex, 2);
    // From about (0, 1, 2.5) the landing is some 10.4 units off, a little over 2 s of flight.
    seconds(4);
    EXPECT_TRUE(m->stop);
    EXPECT_EQ(knocks(), 0u);
    EXPECT_LT(glm::length(at() - Vec3(10, 0, 0)), 1.0f);
}

TEST_F(IndoorFlight, WithoutPatrollingItStaysAtTheStartEvenWhenTheWindowOpens) {
    open(false);
    seconds(2);
    m->OpenWindow();
    seconds(2);
    EXPECT_LT(glm::length(at() - Vec3(0, 1, 0)), 0.2f);
    // Still in its flying pose, although it goes nowhere.
    EXPECT_TRUE(anim().getBool("Fly"));
    // Enabled again: the flight starts over from the start marker.
    obj("Gull").transform().setPosition(Vec3(3, 3, 3));
    m->setEnabled(false);
    // The checks follow with no frame in between, so enabling must reset the position and the stop
    // flag at once.
    m->setEnabled(true);
    EXPECT_LT(glm::length(at() - Vec3(0, 1, 0)), 0.2f);
    EXPECT_FALSE(m->stop);
    EXPECT_TRUE(logged("call onenable"));
}

// Carries the name "TouchScreen", so code that looks the control up by type name finds this one on
// the gull.
struct IndoorFakeTouch : Component {
    static constexpr const char* kTypeName = "TouchScreen";
    static void describe(Describe<IndoorFakeTouch>& d) {
        d.field("allowSwipe", &IndoorFakeTouch::allowSwipe);
    }
    const TypeInfo& typeInfo() const override { return typeOf<IndoorFakeTouch>(); }
    bool allowSwipe = true;
};

// Adds nothing to the base: the tests share no scene and each loads its own.
class SceneEffects : public WorldTest {};

TEST_F(SceneEffects, FootprintGoesAfterItsTimeAndRewardPopUpKeepsTheGullStill) {
    load(R"({"objects": [
      {"name": "Print", "components": [{"type": "Footprints", "stayForTime": 1.5}]},
      {"name": "Gull"},
      {"name": "Reward", "components": [{"type": "Canvas", "enabled": false}, {"type": "RewardCanvusSetUP", "Player": "Gull"}]}]})");
    auto* touch = obj("Gull").addComponent<IndoorFakeTouch>();
    frames(1);
    // With the first frame this is just under the print's 1.5 s; the next 0.2 s goes past it.
    seconds(1.4);
    EXPECT_NE(world.find("Print"), nullptr);
    seconds(0.2);
    EXPECT_EQ(world.find("Print"), nullptr);

    EXPECT_TRUE(touch->allowSwipe);  // the pop-up is not shown
    obj("Reward").getComponent<Canvas>()->setEnabled(true);
    frames(1);
    EXPECT_FALSE(touch->allowSwipe);
    // Hiding the pop-up does not give touch back: the hub's ControllsOn does.
    obj("Reward").getComponent<Canvas>()->setEnabled(false);
    // Set by hand in place of the hub. It must last through the next frame, which shows that a
    // hidden pop-up no longer holds touch off.
    touch->allowSwipe = true;
    frames(1);
    EXPECT_TRUE(touch->allowSwipe);
}

TEST_F(SceneEffects, TheGullLeavesFootprintsWhereItWalksNotWhereItFliesOrIsMovedThroughADoor) {
    content("prefabs/Print.json",
            R"({"name": "Print", "components": [{"type": "Footprints", "stayForTime": 4}]})");
    load(R"({"objects": [
      {"name": "Gull"},
      {"name": "Trail", "components": [{"type": "FootprintTrail", "Feet": "Gull", "Mark": "prefabs/Print.json",
                                        "Step": 0.18}]}]})");
    auto* trail = obj("Trail").getComponent<FootprintTrail>();
    Transform& gull = obj("Gull").transform();
    frames(1);
    // Spreads a move evenly over the given number of frames, as the trail tells walking from a
    // jump by how far the gull gets between frames.
    auto walk = [&](Vec3 by, int steps) {
        for (int i = 0; i < steps; ++i) {
            gull.setPosition(gull.position() + by / static_cast<float>(steps));
            frames(1);
        }
    };
    // Three steps make 0.15, short of the 0.18 Step, and the fourth makes 0.20, so prints fall on
    // steps 4, 8, 12, 16 and 20.
    walk({0, 0, 1.05f}, 21);  // a metre on foot: a print every four steps of 5 cm
    EXPECT_EQ(trail->marks, 5);
    const int onFoot = trail->marks;
    // Two units up, then a metre along in the same 5 cm steps: only the height differs from
    // walking.
    gull.setPosition(gull.position() + Vec3(0, 2, 0));
    walk({1.0f, 0, 0}, 20);  // flying over
    EXPECT_EQ(trail->marks, onFoot);
    // Back at ground height but many Steps away in a single frame, which must not count as
    // walking.
    gull.setPosition({20, 0, 20});  // through a door
    frames(1);
    EXPECT_EQ(trail->marks, onFoot);
    // Prints sit under the feet, left and right in turn, and go by themselves.
    auto prints = world.findObjectsOfType<Footprints>();
    ASSERT_EQ(prints.size(), 5u);
    // The walk ran straight along z, so a difference in x can only come from the left and right
    // offset.
    EXPECT_NE(prints[0]->transform().position().x, prints[1]->transform().position().x);
    // Longer than the 4 s a print stays, so even the newest is gone.
    seconds(4.1);
    EXPECT_TRUE(world.findObjectsOfType<Footprints>().empty());
}

TEST_F(SceneEffects, TheRoomsWindowShowsTheNightWhenTheRoomOpensAtNightAndFollowsTheSwitch) {
    load(R"({"objects": [
      {"name": "Sun"}, {"name": "Moon", "active": false},
      {"name": "Time", "components": [{"type": "DayNight", "Day": "Sun", "Night": "Moon"}]},
      {"name": "Room", "active": false, "children": [
        {"name": "Window", "components": [{"type": "NightWindow", "DayView": "Room/Window/Day",
                                           "NightView": "Room/Window/Night"}],
         "children": [{"name": "Day"}, {"name": "Night", "active": false}]}]}]})");
    frames(1);
    // The window is inactive at this point, so it has to look up the time of day when the room
    // opens.
    obj("Time").getComponent<DayNight>()->startNight();
    obj("Room").setActive(true);  // night fell while the room was shut
    frames(1);
    EXPECT_TRUE(obj("Room/Window/Night").activeSelf());
    EXPECT_FALSE(obj("Room/Window/Day").activeSelf());
    obj("Time").getComponent<DayNight>()->startDay();
    // No frame is run after startDay: a window that is showing must change over within the call.
    EXPECT_FALSE(obj("Room/Window/Night").activeSelf());
    EXPECT_TRUE(obj("Room/Window/Day").activeSelf());
}

}  // namespace
}  // namespace mw::test

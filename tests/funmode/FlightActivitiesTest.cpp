// The five flight activities of the fun-mode gull, each as a timeline on a straight test route
// along +z (the walker flies 10 units a second): controls off, take-off, the mid-route step,
// the landing, controls on; with the animator bools, the shown props and the sounds.

#include <sstream>

#include "flow/FlowTestScenes.h"
#include "funmode/DuckFeatures.h"
#include "kits/CharacterMotorC.h"
#include "objectives/FishJumping.h"
#include "objectives/patrolling.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioBackend.h"
#include "seagull/TouchScreen.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

// A waypoint zone on the z axis; `marker` holds the NextActivate fields, `extra` more components.
std::string zone(const std::string& name, const std::string& tag, float z, const std::string& marker,
                 const std::string& extra = "") {
    // The marker text comes without a leading comma, which is added here, while extra must bring
    // its own, as the frisbee route's second component does. An empty marker leaves a bare
    // NextActivate with its default fields. The zone is centred on x and y 0, straight in the
    // gull's path.
    return R"({"name": ")" + name + R"(", "tag": ")" + tag + R"(", "transform": {"position": [0, 0, )" +
           std::to_string(z) +
           R"(]}, "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 0.4},
           {"type": "NextActivate")" +
           (marker.empty() ? "" : ", " + marker) + "}" + extra + "]}";
}

// The order here is the order in which on() names the props, so the expected strings depend on it.
const char* const kProps[] = {"FlySound", "Fish", "FishHeld", "Frisbee", "FrisbeeHeld", "Balloon"};

class FlightActivity : public WorldTest {
  protected:
    // The gull carries all five activities at once and a test picks one by its type name, so the
    // scene differs only in the route and in whether the walking motor is present.
    void open(const std::string& route, bool motor = true) {
        for (const char* c : {"fish", "frisbee", "pop", "kid"})
            writeTone(contentDir, std::string("sounds/") + c + ".wav", c);
        content("prefabs/Burst.json", R"({"name": "Burst", "tag": "Burst"})");
        // All five activities start toward W1, so each route has to give its first zone that name.
        const std::string common = R"("Player": "Gull", "Anim": {"path": "Gull", "component": "Animator"},
            "FlySound": "FlySound", "Target": "W1")";
        load(R"({"objects": [
          {"name": "Hub", "components": [{"type": "DuckFeatures", "Hero": "Gull", "Feature_Buttons": ["Bar"]}]},
          {"name": "Bar"}, {"name": "FlySound", "active": false},
          {"name": "FishStart", "transform": {"position": [3, 0, 20], "rotation": [0, -90, 0]}},
          {"name": "Fish", "active": false, "components": [{"type": "FishJumping", "AllowRepeate": false}]},
          {"name": "FishHeld", "active": false},
          {"name": "FrisbeeSpot", "transform": {"position": [2, 1, 3]}},
          {"name": "Frisbee", "active": false, "components": [{"type": "FrisbeeWorking"}]},
          {"name": "FrisbeeHeld", "active": false},
          {"name": "Balloon", "active": false}, {"name": "BurstAt", "transform": {"position": [0, 2, 5]}},
          {"name": "Kid", "components": [{"type": "Animator"}]},
          {"name": "Gull", "components": [
            {"type": "Animator", "defaultState": "idle"}, {"type": "AudioSource"},
            {"type": "TouchScreen"}, {"type": "CFPPRotate"},)" +
             std::string(motor ? R"({"type": "CharacterMotorC"},)" : "") + R"(
            {"type": "SphereCollider", "isTrigger": true, "radius": 0.1},
            {"type": "patrolling", "enabled": false, "Speed": 10, "Anim": {"path": "Gull", "component": "Animator"}},
            {"type": "FlyOnTree", )" +
             common + R"(},
            {"type": "FishCaught", )" +
             common + R"(, "FishModel": "Fish", "FishModelStartPosition": "FishStart",
             "FishModel_Child": "FishHeld", "FishCaughtSound": "sounds/fish.wav"},
            {"type": "FrisbeeFeature", )" +
             common + R"(, "FrisbeeModel": "Frisbee", "FrisbeePosition": "FrisbeeSpot",
             "FrisbeeModel_Child": "FrisbeeHeld", "FrisbeeSound": "sounds/frisbee.wav"},
            {"type": "SmashBallons", )" +
             common + R"(, "BallonModel": "Balloon", "BallonParticles": "prefabs/Burst.json",
             "InstPoint": "BurstAt", "BallonSmashSound": "sounds/pop.wav"},
            {"type": "SnatchFood", )" +
             common +
             R"(, "KidAnim": {"path": "Kid", "component": "Animator"}, "HumanSound": "sounds/kid.wav"}]},
          )" +
             route + "]}");
        frames(1);
        // The hub starts with the controls off; turning them on here gives the activity something
        // to switch off.
        obj("Hub").getComponent<DuckFeatures>()->ControllsOn();
        // Leaves only sounds played after this point, also when one test opens several scenes.
        audio::clearRecorded();
    }
    // Everything that is on, in a fixed order: controls, walker, motor, bools, shown props.
    std::string on() {
        // Builds one string such as "walking Fly FlySound", so a single comparison catches a
        // missing state as well as an unexpected extra one.
        std::ostringstream o;
        auto& gull = obj("Gull");
        auto* walker = gull.getComponent<patrolling>();
        auto* anim = gull.getComponent<Animator>();
        // Counts as on only when touch and the button bar are both on; a half-switched set
        // therefore reads as off.
        if (gull.getComponent<TouchScreen>()->allowSwipe && obj("Bar").activeSelf()) o << "controls ";
        // Both are needed: a component that is enabled but held in place, or moving while
        // disabled, is not walking.
        if (walker->enabled() && walker->moving) o << "walking ";
        // The pointer is null in scenes opened without the motor, and the word is then left out.
        if (auto* m = gull.getComponent<CharacterMotorC>(); m && m->enabled()) o << "motor ";
        for (const char* b : {"Fly", "Snatch"})
            if (anim->getBool(b)) o << b << " ";
        if (obj("Kid").getComponent<Animator>()->getBool("Waving")) o << "Waving ";
        for (const char* p : kProps)
            if (obj(p).activeSelf()) o << p << " ";
        std::string s = o.str();
        return s.empty() ? s : s.substr(0, s.size() - 1);
    }
    // Clip paths in the order they were played, repeats included, so a sound played twice fails
    // the comparison.
    std::vector<std::string> sounds() {
        std::vector<std::string> out;
        for (const AudioPlay& p : audio::recordedPlays())
            out.push_back(p.clip);
        return out;
    }
    float z() { return obj("Gull").transform().position().z; }
};

struct Moment {
    // Seconds since the activity was called, in rising order, because the test advances by the
    // difference to the previous moment.
    double at;
    const char* on;
    // Both ends count as inside. The range allows for frame steps: at 10 units a second, 0.05 s is
    // already half a unit.
    float zFrom, zTo;                 // where the gull is
    std::vector<std::string> sounds;  // played so far
};

struct Timeline {
    const char* name;
    // Distance sets the time: the fish zone at 40 is reached 3.95 s after the start at 2.32 s,
    // about 6.27 s, which leaves room for the leap at 5.32 s before the catch seen at 6.4 s.
    std::string route;
    const char* component;
    const char* op;
    // The times bracket the steps. For the tree, the zone at 5 is reached at 4.5, after 0.45 s;
    // two seconds of perching end near 2.45 s, between the looks at 2.4 and 2.55; the remaining 5
    // units take 0.5 s, so the look at 3.1 finds the gull landed.
    std::vector<Moment> moments;
};

// Reaching a zone of radius 0.4 with the gull's 0.1: 0.5 units before its centre.
const Timeline kTimelines[] = {
    {"tree: perch 2 s at the Sit marker, land at the Flyoff one",
     zone("W1", "WayPoint", 5, R"("Target": "End", "Sit": true)") + "," +
         zone("End", "FinalWayPoint", 10, R"("Flyoff": true)"),
     "FlyOnTree",
     "FlyOn",
     {{0.02, "walking Fly FlySound", 0, 0.5, {}},
      {0.6, "motor", 4.4, 4.7, {}},
      {2.4, "motor", 4.4, 4.7, {}},
      {2.55, "walking Fly FlySound", 4.6, 6, {}},
      {3.1, "controls motor", 9.4, 9.9, {}}}},
    {"fish: flight from 2.32 s, the leap 3 s later, caught at the pick marker, landed 2 s after",
     zone("W1", "WayPoint", 40, R"("Target": "End", "AllowPick": true)") + "," +
         zone("End", "FinalWayPoint", 45, R"("FishCaught": true)"),
     "FishCaught",
     "Fishing",
     {{0.5, "motor", 0, 0, {}},
      {1.05, "Fly FlySound", 0, 0, {}},
      {2.3, "Fly FlySound", 0, 0, {}},
      {2.4, "walking Fly FlySound Fish", 0.1, 1.5, {}},
      {6.4, "walking Fly FlySound FishHeld", 39.5, 41, {"sounds/fish.wav"}},
      {6.9, "motor FlySound FishHeld", 44.4, 44.9, {"sounds/fish.wav"}},
      {8.7, "motor FlySound FishHeld", 44.4, 44.9, {"sounds/fish.wav"}},
      {8.95, "controls motor", 44.4, 44.9, {"sounds/fish.wav"}}}},
    {"frisbee: thrown at once, flight from 2.32 s, landed 2 s after the Frisbee marker",
     zone(
         "W1", "WayPoint", 5, R"("Target": "End")",
         R"(, {"type": "EnableDisableObjects", "EnableObjects": ["FrisbeeHeld"], "DisableObjects": ["Frisbee"]})") +
         "," + zone("End", "FinalWayPoint", 10, R"("Frisbee": true)"),
     "FrisbeeFeature",
     "Frisbee_Throw",
     {{0.5, "motor Frisbee", 0, 0, {"sounds/frisbee.wav"}},
      {1.05, "Fly FlySound Frisbee", 0, 0, {"sounds/frisbee.wav"}},
      {2.4, "walking Fly FlySound Frisbee", 0.1, 1.5, {"sounds/frisbee.wav"}},
      {3.0, "walking Fly FlySound FrisbeeHeld", 6, 8, {"sounds/frisbee.wav"}},
      {3.4, "motor FlySound FrisbeeHeld", 9.4, 9.9, {"sounds/frisbee.wav"}},
      {5.45, "controls motor", 9.4, 9.9, {"sounds/frisbee.wav"}}}},
    {"balloon: burst at the DestroyBallon marker, the flight paused 0.6 s",
     zone("W1", "WayPoint", 5, R"("Target": "End", "DestroyBallon": true)") + "," +
         zone("End", "FinalWayPoint", 10, R"("Flyoff": true)"),
     "SmashBallons",
     "FlyOn",
     {{0.02, "walking Fly FlySound Balloon", 0, 0.5, {}},
      {0.55, "Fly Snatch FlySound", 4.4, 4.7, {}},
      {0.7, "Fly Snatch FlySound", 4.4, 4.7, {"sounds/pop.wav"}},
      {1.1, "walking Fly FlySound", 4.6, 5.5, {"sounds/pop.wav"}},
      {1.7, "controls motor", 9.4, 9.9, {"sounds/pop.wav"}}}},
    {"food: the snatch pauses 1.2 s, the child waves 2 s longer",
     zone("W1", "WayPoint", 5, R"("Target": "End", "SnatchFood": true)") + "," +
         zone("End", "FinalWayPoint", 10, R"("Flyoff": true)"),
     "SnatchFood",
     "FlyOn",
     {{0.02, "walking Fly FlySound", 0, 0.5, {}},
      {0.55, "Fly Snatch Waving FlySound", 4.4, 4.7, {}},
      {1.1, "Fly Snatch Waving FlySound", 4.4, 4.7, {"sounds/kid.wav"}},
      {1.7, "walking Fly Waving FlySound", 4.6, 5.5, {"sounds/kid.wav"}},
      {2.3, "controls motor Waving", 9.4, 9.9, {"sounds/kid.wav"}},
      {3.7, "controls motor", 9.4, 9.9, {"sounds/kid.wav"}}}},
};

TEST_F(FlightActivity, EachStepAtItsTime) {
    for (const Timeline& t : kTimelines) {
        SCOPED_TRACE(t.name);
        open(t.route);
        // A wrong starting state would make the later comparisons meaningless, so the test ends
        // here, remaining timelines included.
        ASSERT_EQ(on(), "controls motor");
        obj("Gull").getComponent(t.component)->callOp(t.op);
        // Looked at before any time has passed: the call itself must leave the first zone active.
        EXPECT_TRUE(obj("W1").activeSelf());
        double now = 0;
        for (const Moment& m : t.moments) {
            SCOPED_TRACE(m.at);
            seconds(m.at - now);
            now = m.at;
            EXPECT_EQ(on(), m.on);
            EXPECT_GE(z(), m.zFrom);
            EXPECT_LE(z(), m.zTo);
            EXPECT_EQ(sounds(), m.sounds);
        }
        // Every landing faces the menu's display rotation.
        const Vec3 facing = obj("Gull").transform().forward();
        // The forward vector has unit length, so x at -1 leaves almost nothing for z and it needs
        // no check of its own.
        EXPECT_NEAR(facing.x, -1, 1e-4);
        EXPECT_NEAR(facing.y, 0, 1e-4);
    }
}

// The fish is placed at its start, shown with the flight and leaps 3 s later; the balloon's
// burst is left where the marker put it.
TEST_F(FlightActivity, TheFishLeapsThreeSecondsIntoTheFlightAndTheBurstStays) {
    // At 60 the zone is 5.95 s of flight away, reached about 8.27 s after the call, so the catch
    // cannot interfere with the leap.
    open(zone("W1", "WayPoint", 60, R"("AllowPick": true)"));
    obj("Gull").getComponent("FishCaught")->callOp("Fishing");
    // No time has run yet: the call places the fish at once, although it stays hidden until the
    // flight begins.
    EXPECT_EQ(obj("Fish").transform().position(), Vec3(3, 0, 20));
    auto* leaps = obj("Fish").getComponent<FishJumping>();
    // The flight starts at 2.32 s and the leap follows at 5.32 s, between the looks at 5.25 and
    // 5.35 s.
    seconds(5.25);
    EXPECT_FALSE(leaps->jump);
    seconds(0.1);
    EXPECT_TRUE(leaps->jump);

    open(zone("W1", "WayPoint", 5, R"("DestroyBallon": true)"));
    obj("Gull").getComponent("SmashBallons")->callOp("FlyOn");
    seconds(1);
    auto bursts = world.findGameObjectsWithTag("Burst");
    // Stops before the index below when no burst was made, and fails on a second one too.
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0]->transform().position(), Vec3(0, 2, 5));
}

// Routes that miss a marker: no Sit flies straight to the landing; a fish route without a pick
// still lands with an empty beak; a landing zone without Flyoff stops the gull for good with
// the controls left off; a gull without a walking motor flies the same.
TEST_F(FlightActivity, RoutesWithoutTheirMarkers) {
    struct Case {
        const char* name;
        std::string route;
        const char* component;
        const char* op;
        bool motor;
        // Time from the call to the only look. Without a pick the fish route lands at 2.32 + 0.45
        // + 2 = 4.77 s, so 4.9 is past the landing but before the leap at 5.32.
        double after;
        const char* on;
    };
    const Case cases[] = {
        {"tree without Sit",
         zone("W1", "WayPoint", 5, R"("Target": "End")") + "," +
             zone("End", "FinalWayPoint", 10, R"("Flyoff": true)"),
         "FlyOnTree", "FlyOn", true, 1.05, "controls motor"},
        {"fish without a pick", zone("W1", "FinalWayPoint", 5, R"("FishCaught": true)"), "FishCaught",
         "Fishing", true, 4.9, "controls motor Fish"},  // the free fish swims on
        {"landing without Flyoff", zone("W1", "FinalWayPoint", 5, ""), "SmashBallons", "FlyOn", true, 3,
         "FlySound Balloon"},
        {"no motor",
         zone("W1", "WayPoint", 5, R"("Target": "End", "Sit": true)") + "," +
             zone("End", "FinalWayPoint", 10, R"("Flyoff": true)"),
         "FlyOnTree", "FlyOn", false, 3.1, "controls"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.route, c.motor);
        obj("Gull").getComponent(c.component)->callOp(c.op);
        seconds(c.after);
        EXPECT_EQ(on(), c.on);
        // The first zone is met at 4.5. A gull that had never taken off could show the same
        // "controls motor", so the position proves that it flew.
        EXPECT_GT(z(), 4.4);
    }
}

}  // namespace
}  // namespace mw::test

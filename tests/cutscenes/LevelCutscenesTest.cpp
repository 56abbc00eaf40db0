/*
 * Plays each cutscene in a small world loaded from JSON text and checks, at chosen moments, what
 * is shown, where the gull stands and how many successes were reported. The level cutscenes are
 * started by calling Execute, then time is stepped forward; their reports are read from the
 * mission manager's countdown, which is refilled before each count. The bike ride starts from a
 * trigger call instead, with the level number set before the first frame. The orbiting camera is
 * driven by switching the manager's celebrate flag on and off.
 */
#include <functional>
#include <string>
#include <vector>

#include "cutscenes/BikeCutscene.h"
#include "cutscenes/CakeCutscene.h"
#include "cutscenes/ChangeCloth.h"
#include "cutscenes/GiftCutScene.h"
#include "cutscenes/LastCutScene.h"
#include "cutscenes/VehicleSuccess.h"
#include "flow/FlowTestScenes.h"
#include "mission/QuestManager.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Graphic.h"
#include "seagull/VehicleCamera.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

// The mission manager (its start not run) with the rig, one HUD control to watch the
// controls by, a white fade, and the cutscenes' props.
const char* kScene = R"({"objects": [
    {"name": "GameManager", "components": [{"type": "QuestManager", "enabled": false},
      {"type": "dogsactive", "germanshepherds": "Gull", "Anim": ["Gull/Model"], "enabled": false}]},
    {"name": "Gull", "children": [{"name": "Model", "components": [{"type": "Animator"}]}]},
    {"name": "Spot", "transform": {"position": [4, 0, 2], "rotation": [0, 90, 0]}},
    {"name": "Guest", "components": [{"type": "Animator"}]},
    {"name": "KnifeA", "active": false}, {"name": "KnifeB", "active": false},
    {"name": "Canvas", "children": [{"name": "Joystick"},
      {"name": "White", "active": false, "components": [{"type": "Image"}]},
      {"name": "LastText", "active": false}]},
    {"name": "Car", "active": false, "components": [{"type": "patrolling", "enabled": false, "Target": "Road", "Speed": 4}]},
    {"name": "Road", "transform": {"position": [0, 0, 100]}},
    {"name": "CutCam", "active": false},
    {"name": "Cake", "components": [{"type": "CakeCutscene", "Anim": ["Guest"], "cutAnimation": "anims/cut.json",
       "PlayerPosition": "Spot", "Knife": ["KnifeA", "KnifeB"]}]},
    {"name": "Cloth", "components": [{"type": "ChangeCloth", "WhiteScreen": "Canvas/White", "PlayerPosition": "Spot",
       "isSuccess": true}]},
    {"name": "PlainCloth", "components": [{"type": "ChangeCloth", "WhiteScreen": "Canvas/White",
       "PlayerPosition": "Spot"}]},
    {"name": "Gift", "components": [{"type": "GiftCutScene", "Anim": ["Guest"]}]},
    {"name": "Last", "components": [{"type": "LastCutScene", "WhiteScreen": "Canvas/White",
       "VehicleCutsceneModel": "Car", "CutSceneCamera": "CutCam", "LastText": "Canvas/LastText"}]}]})";

// Holds the shared scene and the small questions the tests ask of it. Every helper looks its
// object up again by path and dereferences the result unchecked, so a renamed object in kScene
// must be renamed here too.
class Cutscenes : public WorldTest {
  public:
    void SetUp() override {
        // Written before the load because the cake's cutAnimation names this path. The "name"
        // inside it, not the file name, is what the cake test later expects as the animator's
        // state.
        content("anims/cut.json", R"({"name": "CutCake", "length": 1})");
        load(kScene);
        QuestManager& q = quest();
        // The scene text leaves these two unset on the manager. They must point at the same
        // objects that controlsOn() and gullPlaced() look at, or those checks would watch the
        // wrong thing.
        q.Joystick = Ref<GameObject>(&obj("Canvas/Joystick"));
        q.Hero = Ref<GameObject>(&obj("Gull"));
        // Two to count, so that a second report would show.
        q.target = {"Success"};
        q.Amount = {2};
        frames(1);
    }
    QuestManager& quest() { return *obj("GameManager").getComponent<QuestManager>(); }
    // The manager counts down, so the reports are what is gone from the starting 2: an Amount of 1
    // means one report, 0 means two. The 2 must match the value set in SetUp and in the table
    // test.
    int reports() { return 2 - quest().Amount[0]; }
    bool controlsOn() { return obj("Canvas/Joystick").activeSelf(); }
    bool shown(const std::string& path) { return obj(path).activeSelf(); }
    float white() { return obj("Canvas/White").getComponent<Image>()->alpha(); }
    // Compares with Spot's position, typed in again here, so moving Spot in kScene means changing
    // this too. Spot's quarter turn is not compared.
    bool gullPlaced() { return glm::length(obj("Gull").transform().position() - Vec3(4, 0, 2)) < 1e-4f; }
    Animator& guest() { return *obj("Guest").getComponent<Animator>(); }

    // Steps the world to `t` seconds after the cutscene was started, then checks.
    struct Step {
        // Counted from the start of the cutscene, not from the step before.
        double t;
        std::function<void()> check;
    };
    // Turns the absolute times into waits: steps at 1.05 and 2.05 wait 1.05 s, then 1.0 s. The
    // steps must therefore be listed in rising order, as an earlier time after a later one would
    // ask for a negative wait.
    void timeline(const std::function<void()>& execute, const std::vector<Step>& steps) {
        execute();
        double now = 0;
        for (const Step& s : steps) {
            seconds(s.t - now);
            now = s.t;
            // Lives for one pass of the loop, so a failed check inside a lambda names the moment
            // it belongs to.
            SCOPED_TRACE("at " + std::to_string(s.t) + " s");
            s.check();
        }
    }
};

TEST_F(Cutscenes, CakeIsCutWithTheKnifeWhileTheGuestsClap) {
    timeline([&] { obj("Cake").getComponent<CakeCutscene>()->Execute(); },
             {{0.0,
               [&] {
                   // The gull is moved as soon as the scene is executed, while the controls go
                   // only later, by the check at 1.05 s.
                   EXPECT_TRUE(gullPlaced());
                   EXPECT_TRUE(controlsOn());
               }},
              {1.05,
               [&] {
                   EXPECT_FALSE(controlsOn());
                   EXPECT_TRUE(shown("KnifeA"));
                   EXPECT_FALSE(shown("KnifeB"));  // model 0's knife only
                   EXPECT_EQ(obj("Gull/Model").getComponent<Animator>()->currentState(), "CutCake");
                   EXPECT_TRUE(guest().getBool("Clap"));
               }},
              {2.05,
               [&] {
                   EXPECT_FALSE(shown("KnifeA"));
                   EXPECT_TRUE(controlsOn());
                   // The knife is away and the controls are back before success is counted; the
                   // report has to fall between this check and the one at 3.1 s.
                   EXPECT_EQ(reports(), 0);
               }},
              {3.1, [&] { EXPECT_EQ(reports(), 1); }}});
}

TEST_F(Cutscenes, ClothFadesToWhiteMovesTheGullAndFadesBack) {
    timeline([&] { obj("Cloth").getComponent<ChangeCloth>()->Execute(); },
             {{0.02,
               [&] {
                   EXPECT_FALSE(controlsOn());
                   EXPECT_TRUE(shown("Canvas/White"));
                   // The fade runs for a second each way at an even rate, so the alpha is near
                   // 0.02 here, 0.5 at half a second and, on the way back, 0.5 again at 1.5 s.
                   EXPECT_LT(white(), 0.1f);
                   // Still at its old place: a move this early would be seen through the thin
                   // white.
                   EXPECT_FALSE(gullPlaced());
               }},
              {0.5, [&] { EXPECT_NEAR(white(), 0.5f, 0.05f); }},
              {1.05,
               [&] {
                   EXPECT_TRUE(gullPlaced());  // behind the white
                   EXPECT_GT(white(), 0.9f);
               }},
              {1.5, [&] { EXPECT_NEAR(white(), 0.5f, 0.05f); }},
              {2.05,
               [&] {
                   EXPECT_FALSE(shown("Canvas/White"));
                   EXPECT_TRUE(controlsOn());
               }},
              {3.1, [&] { EXPECT_EQ(reports(), 1); }}});
}

// The fade back runs in real time: it ends on time even while the game is slowed.
TEST_F(Cutscenes, ClothFadesBackInRealTime) {
    obj("Cloth").getComponent<ChangeCloth>()->Execute();
    seconds(1.05);
    // Set just after the fade back has begun. At this scale one second of play is a thousandth of
    // a second of game time, so a fade on game time would still be almost fully white at the check
    // below.
    world.setTimeScale(0.001f);
    seconds(1.0);
    EXPECT_LT(white(), 0.01f);
}

TEST_F(Cutscenes, GiftBringsJoyAndLeavesTheControlsAlone) {
    // Hidden beforehand so that the last step catches a scene that switches the controls on as it
    // ends.
    obj("Canvas/Joystick").setActive(false);
    timeline([&] { obj("Gift").getComponent<GiftCutScene>()->Execute(); },
             {{0.05, [&] { EXPECT_FALSE(guest().getBool("Joy")); }},
              {0.15, [&] { EXPECT_TRUE(guest().getBool("Joy")); }},
              {1.2, [&] {
                   EXPECT_EQ(reports(), 1);
                   EXPECT_FALSE(controlsOn());  // as it was
               }}});
}

TEST_F(Cutscenes, LastSceneFlashesDrivesOffAndLeavesTheControlsOff) {
    timeline([&] { obj("Last").getComponent<LastCutScene>()->Execute(); },
             {{0.02,
               [&] {
                   EXPECT_FALSE(controlsOn());
                   EXPECT_TRUE(shown("Canvas/White"));
               }},
              {1.05,
               [&] {
                   EXPECT_FALSE(shown("Gull"));
                   // The car's patrolling is off in the scene text, so the cutscene has to start
                   // it. At Speed 4 towards Road, setting off at about 1 s, it has gone near 0.55
                   // x 4 = 2.2 along z by 1.55 s, within the next check's 2.0 give or take 0.3.
                   EXPECT_TRUE(shown("Car"));
                   EXPECT_TRUE(shown("CutCam"));
                   EXPECT_FALSE(shown("Canvas/LastText"));
               }},
              {1.55, [&] { EXPECT_NEAR(obj("Car").transform().position().z, 2.0f, 0.3f); }},  // drives off
              {2.05, [&] { EXPECT_FALSE(shown("Canvas/White")); }},
              {2.6, [&] { EXPECT_TRUE(shown("Canvas/LastText")); }},
              {4.05,
               [&] {
                   EXPECT_FALSE(shown("Canvas/LastText"));
                   // The text goes first and the report follows within the next 0.15 s.
                   EXPECT_EQ(reports(), 0);
               }},
              {4.2, [&] {
                   EXPECT_EQ(reports(), 1);
                   EXPECT_FALSE(controlsOn());
                   EXPECT_FALSE(shown("Gull"));
               }}});
}

// However often a cutscene runs, and however its runs overlap, it reports once; a later run
// replays the whole scene. A cloth change not marked as the level's goal never reports.
TEST_F(Cutscenes, EachReportsSuccessOncePerScene) {
    struct Row {
        const char* object;
        std::function<void(GameObject&)> execute;
        double length;  // until its report
        int reports;
    };
    // Generic, so one line serves all four cutscene classes through their own Execute, with no
    // common base needed.
    auto run = [](auto* c) { c->Execute(); };
    const Row rows[] = {
        {"Cake", [&](GameObject& g) { run(g.getComponent<CakeCutscene>()); }, 3.1, 1},
        {"Cloth", [&](GameObject& g) { run(g.getComponent<ChangeCloth>()); }, 3.1, 1},
        {"PlainCloth", [&](GameObject& g) { run(g.getComponent<ChangeCloth>()); }, 3.1, 0},
        {"Gift", [&](GameObject& g) { run(g.getComponent<GiftCutScene>()); }, 1.2, 1},
        {"Last", [&](GameObject& g) { run(g.getComponent<LastCutScene>()); }, 4.2, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.object);
        // All rows share one world, so what the row before used up or left behind is put back
        // first: the count, the gull's visibility (the last scene hides it) and its place.
        quest().Amount = {2};
        obj("Gull").setActive(true);
        obj("Gull").transform().setPosition(Vec3(0.0f));
        GameObject& scene = obj(row.object);
        row.execute(scene);
        seconds(0.5);
        row.execute(scene);  // overlapping
        // Long enough for both runs to finish had each gone its full course: for the cake 0.5 +
        // 3.1 = 3.6 s, just when the second would report. Two reports would read as 2 here.
        seconds(row.length);
        EXPECT_EQ(reports(), row.reports);
        // Moved off Spot again, so that finding it there below proves the later run replayed the
        // move and not only that an earlier one had made it.
        obj("Gull").transform().setPosition(Vec3(0.0f));
        row.execute(scene);  // after the report
        seconds(row.length + 0.5);
        EXPECT_EQ(reports(), row.reports);
        // Gift and Last have no PlayerPosition in kScene, so there is no place to check.
        // PlainCloth is checked: it reports nothing but still moves the gull. The std::string
        // makes this compare text, not pointers.
        if (std::string(row.object) != "Gift" && std::string(row.object) != "Last") {
            EXPECT_TRUE(gullPlaced());
        }
    }
}

// ---- the bike ride ----------------------------------------------------------------------

const char* kBikeScene = R"({"objects": [
    {"name": "GameManager", "components": [{"type": "QuestManager", "enabled": false, "successBox": "Canvas/Won"}]},
    {"name": "Canvas", "children": [{"name": "Won", "active": false}, {"name": "Joystick"}, {"name": "Pause"},
      {"name": "info"}, {"name": "MiniMap"}, {"name": "Fire"}]},
    {"name": "Guard", "components": [{"type": "ControllsOff", "Player": "Player", "Singlefire": "Canvas/Fire"}]},
    {"name": "MainCam", "components": [{"type": "VehicleCamera", "target": "Player", "distance": 5}]},
    {"name": "Bikes", "children": [{"name": "Bike9"}, {"name": "Bike16"}]},
    {"name": "Routes", "children": [{"name": "Route9"}, {"name": "Route16"}]},
    {"name": "Riders", "children": [{"name": "Gull9", "active": false}, {"name": "Gull16", "active": false}]},
    {"name": "ParkedBike", "tag": "Bike", "components": [{"type": "BoxCollider", "isTrigger": true}]},
    {"name": "Bench", "tag": "Untagged", "components": [{"type": "BoxCollider", "isTrigger": true}]},
    {"name": "Player", "components": [{"type": "AudioSource"},
      {"type": "BikeCutscene", "Player": "Player/Model", "MainCam": "MainCam", "successSound": "sounds/ding.wav",
       "Joystick": "Canvas/Joystick", "Pause": "Canvas/Pause", "info": "Canvas/info", "MiniMap": "Canvas/MiniMap",
       "Levelsmodels": [)"
                         R"("Bikes/Bike9", "Bikes/Bike9", "Bikes/Bike9", "Bikes/Bike9", "Bikes/Bike9",
         "Bikes/Bike9", "Bikes/Bike9", "Bikes/Bike9", "Bikes/Bike9", "Bikes/Bike9", "Bikes/Bike9",
         "Bikes/Bike9", "Bikes/Bike9", "Bikes/Bike9", "Bikes/Bike9", "Bikes/Bike9", "Bikes/Bike16"],
       "Waypoint": ["Routes/Route9", "Routes/Route9", "Routes/Route9", "Routes/Route9", "Routes/Route9",
         "Routes/Route9", "Routes/Route9", "Routes/Route9", "Routes/Route9", "Routes/Route9", "Routes/Route9",
         "Routes/Route9", "Routes/Route9", "Routes/Route9", "Routes/Route9", "Routes/Route9", "Routes/Route16"],
       "Playeron": [{}, {}, {}, {}, {}, {}, {}, {}, {}, {"playeronbikea": ["Riders/Gull9"]}, {}, {}, {}, {}, {}, {},
         {"playeronbikea": ["Riders/Gull16"]}]}],
     "children": [{"name": "Model"}]}]})";

class Bike : public WorldTest {
  public:
    void SetUp() override {
        // The scene's successSound names this file, so it is written before the load.
        writeTone(contentDir, "sounds/ding.wav", "ding");
        load(kBikeScene);
    }
    // The level number has to be in place before the first frame, when the ride reads it. It
    // indexes the ride's lists from zero: entries 0 to 15 of Levelsmodels are Bike9 and entry 16
    // is Bike16.
    void start(int levelno) {
        quest().levelno = levelno;
        frames(1);
    }
    QuestManager& quest() { return *obj("GameManager").getComponent<QuestManager>(); }
    BikeCutscene& ride() { return *obj("Player").getComponent<BikeCutscene>(); }
    // Hands the collider straight to the ride's trigger handler, so no physics overlap is needed
    // and the objects may stand anywhere.
    void touch(const std::string& path) { ride().onTriggerEnter(*obj(path).getComponent<Collider>()); }
    bool shown(const std::string& path) { return obj(path).activeSelf(); }
};

TEST_F(Bike, ABikeContactRidesTheLevelsBikeAndWinsFiveSecondsLater) {
    start(9);
    EXPECT_FALSE(shown("Bikes/Bike9"));  // hidden until ridden
    EXPECT_FALSE(shown("Routes/Route9"));
    // The bench has the same trigger collider as the parked bike and differs by its tag, so this
    // shows that the tag decides.
    touch("Bench");
    frames(1);
    EXPECT_FALSE(ride().controlsoff);
    EXPECT_TRUE(shown("Canvas/Joystick"));
    EXPECT_TRUE(shown("Canvas/Fire"));
    quest().levelno = 16;                                       // the level number read at the start counts
    obj("ParkedBike").transform().setPosition(Vec3(6, 0, -3));  // a bike on its round
    touch("ParkedBike");
    EXPECT_EQ(obj("Bikes/Bike9").transform().position(), Vec3(6, 0, -3));  // the ride sets off from there
    EXPECT_TRUE(ride().controlsoff);
    EXPECT_FALSE(shown("ParkedBike"));
    EXPECT_TRUE(shown("Bikes/Bike9"));
    EXPECT_TRUE(shown("Routes/Route9"));
    EXPECT_TRUE(shown("Riders/Gull9"));
    // Would be shown if the ride had looked the level up again at the touch, since the manager now
    // says 16.
    EXPECT_FALSE(shown("Bikes/Bike16"));
    EXPECT_FALSE(shown("Player/Model"));
    auto* cam = obj("MainCam").getComponent<VehicleCamera>();
    EXPECT_EQ(cam->target.get(), &obj("Bikes/Bike9"));
    EXPECT_FLOAT_EQ(cam->distance, 15.0f);
    // With the frame and the 0.2 s below, this brackets the win: not yet at 4.9 s, there soon
    // after 5.1 s.
    seconds(4.9);
    EXPECT_FALSE(shown("Canvas/Won"));
    obj("Canvas/Joystick").setActive(true);  // something shows it again: the ride hides it
    frames(1);
    EXPECT_FALSE(shown("Canvas/Joystick"));
    seconds(0.2);
    EXPECT_TRUE(shown("Canvas/Won"));
    for (const char* c : {"Canvas/Joystick", "Canvas/Pause", "Canvas/info", "Canvas/MiniMap"})
        EXPECT_FALSE(shown(c)) << c;
    EXPECT_FALSE(shown("Canvas/Fire"));  // the controls-off guard reads the ride's flag too
}

// ---- the orbiting success camera ----------------------------------------------------------

class SuccessCam : public WorldTest {};

TEST_F(SuccessCam, OrbitsTheLastActivePlayerOnlyWhileCelebrating) {
    load(R"({"objects": [
        {"name": "GameManager", "components": [{"type": "QuestManager", "enabled": false}]},
        {"name": "MainCam"},
        {"name": "Car", "children": [{"name": "RotCam", "transform": {"position": [0, 0, -5]}}]},
        {"name": "Bike", "transform": {"position": [10, 0, 0]},
         "children": [{"name": "RotCam", "transform": {"position": [0, 2, -5]}}]},
        {"name": "Horse", "active": false, "children": [{"name": "RotCam"}]},
        {"name": "Orbit", "components": [{"type": "VehicleSuccess", "questPrefab": "GameManager",
           "playerList": ["Car", "Bike", "Horse"], "MainCam": "MainCam"}]}]})");
    auto& q = *obj("GameManager").getComponent<QuestManager>();
    auto& orbit = *obj("Orbit").getComponent<VehicleSuccess>();
    // An arbitrary value, there to show that the orbit camera takes its time from the manager.
    q.time = 42;
    frames(1);
    EXPECT_EQ(orbit.player.get(), &obj("Bike"));  // the last active one
    EXPECT_EQ(orbit.RotCam.get(), &obj("Bike/RotCam"));
    EXPECT_DOUBLE_EQ(orbit.time, 42.0);
    EXPECT_TRUE(obj("MainCam").activeSelf());
    EXPECT_FALSE(obj("Bike/RotCam").activeSelf());

    q.celebrate = true;
    frames(1);
    const Vec3 centre(10, 0, 0);
    // Angle about the vertical as seen from the bike, measured from +z towards +x. The camera
    // begins at an offset of (0, 2, -5), which is 180 degrees.
    auto bearing = [&] {
        Vec3 off = obj("Bike/RotCam").transform().position() - centre;
        return glm::degrees(std::atan2(off.x, off.z));
    };
    // Read after one celebrating frame, so the second measured below holds only steady turning.
    const float before = bearing();
    seconds(1.0);
    EXPECT_TRUE(obj("Bike/RotCam").activeSelf());
    EXPECT_FALSE(obj("MainCam").activeSelf());
    // Fifty degrees a second, in either direction. deltaAngle takes the short way round, so
    // passing from 180 to -130 counts as 50 and not 310.
    EXPECT_NEAR(std::abs(deltaAngle(before, bearing())), 50.0f, 1.5f);
    EXPECT_NEAR(obj("Bike/RotCam").transform().position().y, 2.0f, 1e-3f);  // circles about the vertical
    Vec3 look = obj("Bike/RotCam").transform().forward();
    Vec3 toCentre = glm::normalize(centre - obj("Bike/RotCam").transform().position());
    // The camera must tilt down at the bike: from 2 up and 5 away, a level look would give only 5
    // / sqrt(29), about 0.93.
    EXPECT_GT(glm::dot(look, toCentre), 0.99f);

    // Ending the celebration must hand the view back to the main camera within a frame.
    q.celebrate = false;
    frames(1);
    EXPECT_TRUE(obj("MainCam").activeSelf());
    EXPECT_FALSE(obj("Bike/RotCam").activeSelf());
}

}  // namespace
}  // namespace mw::test

/*
 * Exercises what the gull can touch, press or be moved by, in small scenes written as JSON. Most
 * contact tests build a play scene with play(), report a zone through enter() or leave(), call the
 * method behind a button, then step frames or seconds and read counters, active flags, sounds and
 * animator state. The later fixtures load scenes of their own for zone switches, route markers,
 * the pick and sit sequences, pushable furniture, the height limit and the gale. Content files are
 * written before the scene that names them is loaded. Removals show only after a frame has run,
 * and delayed effects are checked shortly before and after they are due.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "flow/FlowTestScenes.h"
#include "kits/MeshShatter.h"
#include "kits/MinimapMarker.h"
#include "mission/QuestManager.h"
#include "objectives/CollideObject.h"
#include "objectives/DestroyObjects.h"
#include "objectives/EnableDisableObjects.h"
#include "objectives/Gust.h"
#include "objectives/NextActivate.h"
#include "objectives/PickObject.h"
#include "objectives/SitPlayer.h"
#include "objectives/WorldLimits.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioBackend.h"
#include "platform/input/Device.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "seagull/flying.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

// A play scene cut down to what the contact dispatcher talks to: the mission manager (its
// start not run, so the counters are set by hand), the cutscene director with a success
// record for level 0, an audio manager, the HUD's context buttons and the gull.
const char* kObjectivesButtons[] = {"Eat_Button",  "Drink_Button", "DesBallon_Button", "DesBottle_Button",
                                    "Pick_Button", "Drop_Button",  "Ride_Button"};

// Builds the JSON for one trigger sphere of radius 1. The extra text lands inside the components
// array straight after the collider, so it has to start with a comma, as the switch in the Home
// test does.
std::string zone(const std::string& name, const std::string& tag, const std::string& extra = "") {
    return R"({"name": ")" + name + R"(", "tag": ")" + tag +
           R"(", "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 1})" + extra + "]}";
}

// Puts the scene together by joining strings. The zones text goes in as further entries of the
// top-level objects array, so it may hold several objects separated by commas but must not start
// or end with one. Empty text adds nothing, not even the joining comma.
std::string playScene(const std::string& zones) {
    std::string buttons;
    // The first button gets no leading comma because the list opens the Canvas children array; a
    // stray comma there would spoil the JSON.
    for (const char* b : kObjectivesButtons)
        buttons += std::string(buttons.empty() ? "" : ",") + R"({"name": ")" + b + R"(", "active": false})";
    // Field entries for CollideObject that point each button field at the object of the same name,
    // such as "Eat_Button": "Canvas/Eat_Button". Each one starts with a comma because the list
    // follows the EatAnimation field.
    std::string refs;
    for (const char* b : kObjectivesButtons)
        refs += std::string(R"(, ")") + b + R"(": "Canvas/)" + b + R"(")";
    return R"({"objects": [
      {"name": "Audio", "components": [{"type": "AudioSource"}, {"type": "AudioManager", "sfxSource": "Audio"}]},
      {"name": "GameManager", "components": [
        {"type": "QuestManager", "enabled": false},
        {"type": "GameCutSceneManager",
         "successCutscene": [{"successCutscene": "Won"}],
         "failedCutscene": [{"gameOverWait": 3}]}]},
      {"name": "Won", "active": false},
      {"name": "CaughtCam", "active": false},
      {"name": "Canvas", "children": [)" +
           buttons + R"(]},
      {"name": "Gull", "components": [
         {"type": "CollideObject", "QuestM": "GameManager", "Anim": "Gull/Model", "CoughtCameraCutScen": "CaughtCam",
          "Coin_Sound": "sounds/coin.wav", "EatSound": "sounds/eat.wav", "Bottle_Sound": "sounds/smash.wav",
          "DesBallon_Sound": "sounds/pop.wav", "Fish_Sound": "sounds/fish.wav", "DustBinSound": "sounds/bin.wav",
          "EatAnimation": "anims/eat.json")" +
           refs + R"(},
         {"type": "flying", "enabled": false}],
       "children": [{"name": "Model", "components": [{"type": "Animator"}]}]})" +
           (zones.empty() ? "" : "," + zones) + "]}";
}

// Fixture for the contact dispatcher. The accessors look objects up afresh on each call, so they
// stay right after play() loads another scene; a reference kept across play() would not.
class Objectives : public WorldTest {
  public:
    // Writes the sound and animation files that playScene names, so they exist before any load.
    // The list of recorded plays lives outside the scene, so it is emptied here to make plays()
    // count this test's sounds only.
    void SetUp() override {
        for (const char* s : {"coin", "eat", "smash", "pop", "fish", "bin"})
            writeTone(contentDir, std::string("sounds/") + s + ".wav", s);
        content("anims/eat.json", R"({"name": "Eat", "length": 0.5})");
        audio::clearRecorded();
    }
    // Loads the scene and gives the mission one target per amount, all named "Worm". Tests where
    // the name matters, such as those for coins, replace the target list afterwards. The numbers
    // are set before the first frame runs, since the disabled QuestManager does not set them
    // itself.
    void play(const std::string& zones, std::vector<int> amounts = {3}) {
        load(playScene(zones));
        quest().target = std::vector<std::string>(amounts.size(), "Worm");
        quest().Amount = amounts;
        frames(1);
    }
    QuestManager& quest() { return *obj("GameManager").getComponent<QuestManager>(); }
    CollideObject& gull() { return *obj("Gull").getComponent<CollideObject>(); }
    Animator& anim() { return *obj("Gull/Model").getComponent<Animator>(); }
    // Calls the trigger handler directly instead of going through physics, so the gull needs no
    // collider and the zone may stand anywhere. WalkingIntoACoinCollectsIt covers the physical
    // route.
    void enter(const std::string& path) { gull().onTriggerEnter(*obj(path).getComponent<Collider>()); }
    void leave(const std::string& path) { gull().onTriggerExit(*obj(path).getComponent<Collider>()); }
    bool shown(const std::string& button) { return obj("Canvas/" + button).activeSelf(); }
    // Lists the buttons in the order of kObjectivesButtons, so an expected list with more than one
    // name would have to follow that order.
    std::vector<std::string> shownButtons() {
        std::vector<std::string> out;
        for (const char* b : kObjectivesButtons)
            if (shown(b)) out.push_back(b);
        return out;
    }
    // Counts plays by exact clip path since SetUp. Loading another scene with play() does not
    // reset the count.
    size_t plays(const std::string& clip) {
        const auto& all = audio::recordedPlays();
        return static_cast<size_t>(
            std::count_if(all.begin(), all.end(), [&](const AudioPlay& p) { return p.clip == clip; }));
    }
    // "Won" is the object named by the success record for level 0 in playScene, so its being
    // active means that the success cutscene has started.
    bool won() { return obj("Won").activeSelf(); }
    bool exists(const std::string& path) { return world.find(path) != nullptr; }
};

// Entering each kind of zone: which button shows, what is remembered, what counts at once.
TEST_F(Objectives, EnteringAZoneActsByItsTag) {
    struct Row {
        const char* tag;
        std::vector<std::string> buttons;  // shown after entering
        bool remembered;                   // the zone becomes Other_Object
        bool removed;                      // the zone object goes at once
        int collected;                     // CountObject afterwards
    };
    const Row rows[] = {
        {"Worm", {"Eat_Button"}, true, false, 0},
        {"Dolphin", {"Ride_Button"}, true, false, 0},
        {"DestroyBallon", {"DesBallon_Button"}, true, false, 0},
        {"DesObj", {"DesBottle_Button"}, true, false, 0},
        {"Pick", {"Pick_Button"}, true, false, 0},
        {"DropFinal", {"Drop_Button"}, true, false, 0},
        {"Coin", {}, false, true, 1},
        {"Home", {}, false, true, 0},
        {"Caught", {}, false, true, 0},
        {"Ally", {}, false, false, 0},
        {"Untagged", {}, false, false, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.tag);
        // Each row loads a fresh scene, so neither CountObject nor a button left showing by the
        // row before can leak into this one.
        play(zone("Zone", r.tag));
        enter("Zone");
        EXPECT_EQ(shownButtons(), r.buttons);
        EXPECT_EQ(gull().Other_Object.get() == &obj("Zone"), r.remembered);
        // A removed zone stays findable until the frame ends, so its absence can only be checked
        // after this step. The remembered object is compared before it, while the zone still
        // exists in every row.
        frames(1);
        EXPECT_EQ(!exists("Zone"), r.removed);
        EXPECT_EQ(quest().CountObject, r.collected);
    }
}

// Leaving: each button goes again; what is forgotten differs by tag.
TEST_F(Objectives, LeavingAZoneHidesItsButton) {
    struct Row {
        const char* tag;
        bool keepsOther;  // Other_Object still names the zone after leaving
    };
    // Only DestroyBallon and DropFinal stay in Other_Object after leaving. For the other four the
    // reference no longer names the zone, which is why a late Eat() in
    // AWormLeftBeforeEatingCannotBeEaten finds nothing to remove.
    for (const Row& r : {Row{"Worm", false}, Row{"Dolphin", false}, Row{"DestroyBallon", true},
                         Row{"DesObj", false}, Row{"Pick", false}, Row{"DropFinal", true}}) {
        SCOPED_TRACE(r.tag);
        play(zone("Zone", r.tag));
        enter("Zone");
        leave("Zone");
        EXPECT_TRUE(shownButtons().empty());
        EXPECT_EQ(gull().Other_Object.get() == &obj("Zone"), r.keepsOther);
    }
}

// One press lowers both targets by one, from {2, 1} to {1, 0}. A single target at 0 is enough to
// win, although the first still needs one more.
TEST_F(Objectives, EatingRemovesTheWormAndCountsEveryTarget) {
    play(zone("Worm", "Worm"), {2, 1});
    enter("Worm");
    gull().Eat();
    EXPECT_FALSE(shown("Eat_Button"));
    EXPECT_EQ(quest().Amount, (std::vector<int>{1, 0}));
    EXPECT_EQ(plays("sounds/eat.wav"), 1u);
    EXPECT_EQ(anim().currentState(), "Eat");
    frames(1);
    EXPECT_FALSE(exists("Worm"));
    EXPECT_TRUE(won());  // the second target reached 0
}

TEST_F(Objectives, AWormLeftBeforeEatingCannotBeEaten) {
    play(zone("Worm", "Worm"));
    enter("Worm");
    leave("Worm");
    // Eat() has to cope with an empty Other_Object. The count still falls from the default 3 to 2,
    // because the press is counted whether or not a worm was there.
    gull().Eat();  // the button is gone; a stray press eats nothing
    frames(1);
    EXPECT_TRUE(exists("Worm"));
    EXPECT_EQ(quest().Amount[0], 2);  // the mission manager still counts the press
}

TEST_F(Objectives, ACoinCountsAsCollectedAndAsTheNamedTarget) {
    play(zone("Coin", "Coin") + "," + zone("Stone", "Coin"), {5});
    quest().target = {"Coin"};
    enter("Coin");
    // The first report has already spent the coin, but its object lives until the end of the
    // frame, so the handler can be called for it again. It has to ignore this call, or one coin
    // would count twice.
    enter("Coin");  // a second report in the same frame takes nothing more
    EXPECT_EQ(quest().CountObject, 1);
    EXPECT_EQ(quest().Amount[0], 4);
    enter("Stone");  // a coin-tagged object of another name counts as collected only
    EXPECT_EQ(quest().CountObject, 2);
    EXPECT_EQ(quest().Amount[0], 4);
    // Two plays for three reports: one for "Coin" and one for "Stone". The repeated report is
    // silent as well as uncounted.
    EXPECT_EQ(plays("sounds/coin.wav"), 2u);
    EXPECT_FALSE(won());  // coins never win by themselves
}

TEST_F(Objectives, BalloonBurstsHalfASecondAfterThePress) {
    play(R"({"name": "Ballon", "tag": "DestroyBallon", "transform": {"position": [0, 5, 0]},
             "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 1}],
             "children": [{"name": "Balloon", "transform": {"position": [0, 1, 0]}}]})",
         {2});
    enter("Ballon");
    // The press counts, hides the button and sets "Hit" at once, while the balloon itself goes
    // later. The checks at 0.3 s and 0.6 s lie on either side of the half second, so the test does
    // not hang on one exact frame.
    gull().DestroyBallon();
    EXPECT_EQ(quest().CountObject, 1);
    EXPECT_FALSE(shown("DesBallon_Button"));
    EXPECT_TRUE(anim().getBool("Hit"));
    seconds(0.3);
    EXPECT_TRUE(exists("Ballon"));
    seconds(0.3);
    EXPECT_FALSE(exists("Ballon"));
    EXPECT_EQ(plays("sounds/pop.wav"), 1u);
    // The target is called "Worm" and the object "Ballon", yet the amount falls from 2 to 1.
    // Unlike coins, balloons are counted without matching the name.
    EXPECT_EQ(quest().Amount[0], 1);
    seconds(1.1);
    EXPECT_FALSE(anim().getBool("Hit"));
}

TEST_F(Objectives, ABottleShattersButStaysToBeSmashedAgain) {
    play(R"({"name": "Bottle", "tag": "DesObj", "components": [{"type": "MeshRenderer", "mesh": "Cylinder"},
             {"type": "SphereCollider", "isTrigger": true, "radius": 1}]})",
         {3});
    enter("Bottle");
    // The renderer's cylinder mesh is what MeshShatter breaks into pieces. As with balloons, the
    // target named "Worm" goes down although the object is called "Bottle".
    gull().DestroyBottle();
    EXPECT_FALSE(shown("DesBottle_Button"));
    EXPECT_EQ(quest().CountObject, 1);
    EXPECT_EQ(quest().Amount[0], 2);
    EXPECT_EQ(plays("sounds/smash.wav"), 1u);
    auto* shatter = obj("Bottle").getComponent<MeshShatter>();
    ASSERT_NE(shatter, nullptr);
    EXPECT_GT(shatter->pieceCount(), 0u);
    // No leave() and no frame comes between the two presses, so Other_Object still names the
    // bottle and the amount goes from 3 to 2 to 1. The second smash must reuse the MeshShatter
    // already on the bottle rather than add another.
    gull().DestroyBottle();  // still remembered: a second smash counts again
    EXPECT_EQ(quest().Amount[0], 1);
    EXPECT_EQ(obj("Bottle").getComponents<MeshShatter>().size(), 1u);
}

// The broken bottle stays lying, but its zone and its map mark go with the smash, so it counts
// only once and the guide moves on to the next bottle.
TEST_F(Objectives, ASmashedBottleIsDoneWithAndTheGuideMovesOn) {
    const std::string bottle = R"({"name": "Bottle", "tag": "DesObj", "transform": {"position": [%X, 0, 0]},
        "components": [{"type": "MeshRenderer", "mesh": "Cylinder"}, {"type": "SphereCollider", "isTrigger": true},
                       {"type": "MinimapMarker"}]})";
    // Fills the %X placeholder in a copy, so the template can be used again for the second bottle.
    // The position is searched for in the template but is equally valid in the copy, as both hold
    // the same text at that point.
    auto at = [&](const char* x) { return std::string(bottle).replace(bottle.find("%X"), 2, x); };
    play(
        R"({"name": "Bottles", "children": [)" + at("2") + "," + at("9") +
            R"(, {"name": "Guide", "components": [{"type": "GoalGuide", "goalNames": ["Bottle"], "player": "Gull"}]}]})",
        {2});
    // Both bottles share one name and one path, so the nearer one, at x = 2, is picked by its
    // place among the children. Keeping the reference lets the later checks look at the smashed
    // bottle itself.
    GameObject& near = obj("Bottles").transform().child(0)->gameObject();
    frames(1);
    EXPECT_EQ(obj("Bottles/Guide").transform().position(), Vec3(2, 0, 0));
    enter("Bottles/Bottle");
    gull().DestroyBottle();
    frames(1);
    EXPECT_TRUE(near.activeSelf());  // the pieces lie where it stood
    EXPECT_FALSE(near.getComponent<Collider>()->enabled());
    EXPECT_FALSE(near.getComponent<MinimapMarker>()->enabled());
    EXPECT_EQ(obj("Bottles/Guide").transform().position(), Vec3(9, 0, 0));
    EXPECT_EQ(quest().Amount[0], 1);
}

// Pick and drop act through the zone's switch; only a Success drop ends the level.
TEST_F(Objectives, PickAndDropRunTheZoneSwitches) {
    // Shell's switch hides Shell and shows Mate, so the final drop zone only becomes active
    // through the pick. Mate alone is marked Success; Fish has no switch at all, and Bin has one
    // with nothing set.
    play(R"({"name": "Shell", "tag": "Pick", "components": [{"type": "SphereCollider", "isTrigger": true},
              {"type": "EnableDisableObjects", "EnableObjects": ["Mate"], "DisableObjects": ["Shell"]}]},
            {"name": "Mate", "tag": "DropFinal", "active": false, "components": [{"type": "SphereCollider", "isTrigger": true},
              {"type": "EnableDisableObjects", "Success": true}]},
            {"name": "Fish", "tag": "Pick", "components": [{"type": "SphereCollider", "isTrigger": true}]},
            {"name": "Bin", "tag": "DropFinal", "components": [{"type": "SphereCollider", "isTrigger": true},
              {"type": "EnableDisableObjects"}]})",
         {1});
    enter("Shell");
    gull().PickObject();
    EXPECT_FALSE(shown("Pick_Button"));
    EXPECT_EQ(anim().currentState(), "HitBack");
    EXPECT_FALSE(obj("Shell").activeSelf());
    EXPECT_TRUE(obj("Mate").activeSelf());

    // A drop on a zone not marked Success neither wins nor breaks anything.
    enter("Bin");
    gull().DropObject();
    EXPECT_EQ(plays("sounds/bin.wav"), 1u);
    // A full second is far longer than the 0.1 s a success needs, so a wrongly started win would
    // have shown by now.
    seconds(1.0);
    EXPECT_FALSE(won());

    enter("Fish");
    gull().PickObject();
    // The count covers the whole test, so exactly one play also proves that picking Shell earlier
    // made no fish sound.
    EXPECT_EQ(plays("sounds/fish.wav"), 1u);  // only for an object named "Fish"

    enter("Mate");
    gull().DropObject();
    EXPECT_FALSE(shown("Drop_Button"));
    frames(1);
    EXPECT_FALSE(won());  // the success cutscene follows 0.1 s later
    seconds(0.15);
    EXPECT_TRUE(won());
}

// The zone has only a collider, so DropObject() finds no EnableDisableObjects on it. It must get
// through that without a crash and without taking the missing switch for a success.
TEST_F(Objectives, ADropZoneWithoutASwitchEndsQuietly) {
    play(zone("Drop", "DropFinal"), {1});
    enter("Drop");
    gull().DropObject();
    seconds(1.0);
    EXPECT_FALSE(won());
}

TEST_F(Objectives, HomeWinsAfterATenthOfASecondAndRunsItsSwitch) {
    play(zone("Home", "Home", R"(, {"type": "EnableDisableObjects", "EnableObjects": ["Won2"]})") +
             R"(, {"name": "Won2", "active": false})",
         {1});
    // The switch runs within the contact itself, the zone is gone one frame later, and the win
    // comes after that. The delayed success therefore must not depend on the zone object still
    // being alive.
    enter("Home");
    EXPECT_TRUE(obj("Won2").activeSelf());
    frames(1);
    EXPECT_FALSE(exists("Home"));
    EXPECT_FALSE(won());
    seconds(0.15);
    EXPECT_TRUE(won());
}

TEST_F(Objectives, CaughtShowsTheCaughtCameraThenLosesWithTheLevelsWait) {
    play(zone("Net", "Caught"), {1});
    enter("Net");
    EXPECT_TRUE(obj("CaughtCam").activeSelf());
    // The checks at 2.4 s and 2.6 s bracket the moment when the caught camera goes off and the
    // loss is logged. Only then does the 3 s gameOverWait from playScene begin, so showGameOver is
    // still pending here.
    seconds(2.4);
    EXPECT_FALSE(logged("Gameover"));
    seconds(0.2);
    EXPECT_FALSE(obj("CaughtCam").activeSelf());
    EXPECT_TRUE(logged("Gameover"));
    EXPECT_TRUE(quest().isInvoking("showGameOver"));  // the box after the record's 3 s
    EXPECT_FALSE(won());
}

// Stones: only the hit that makes exactly five, taken in flight, kills.
TEST_F(Objectives, TheFifthStoneInFlightKills) {
    struct Case {
        const char* name;
        std::vector<bool> inFlight;  // one entry per stone
        bool dead;
    };
    // The third case is the telling one: the fifth stone lands on the ground and the sixth in
    // flight, and the gull lives. The test is for a count of exactly five, not five or more, so
    // once that hit has passed harmlessly later stones cannot kill.
    const Case cases[] = {
        {"five in flight", {true, true, true, true, true}, true},
        {"five on the ground", {false, false, false, false, false}, false},
        {"fifth on the ground, sixth in flight", {true, true, true, true, false, true}, false},
        {"four in flight", {true, true, true, true}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play(zone("Stone", "stone"));
        // The vibration count is kept outside the scene, so loading a new one for the next case
        // does not clear it.
        Device::resetVibrateCount();
        for (bool air : c.inFlight) {
            // The dispatcher tells flight from walking by the weight of animator layer 1, so
            // setting it to 1 or 0 stands in for flying. Death sets that weight back to 0, which
            // is checked below.
            anim().setLayerWeight(1, air ? 1.0f : 0.0f);
            enter("Stone");
        }
        auto* fly = obj("Gull").getComponent<flying>();
        EXPECT_EQ(gull().stonehit, static_cast<int>(c.inFlight.size()));
        EXPECT_EQ(Device::vibrateCount(), static_cast<int>(c.inFlight.size()));
        EXPECT_EQ(fly->IsDead, c.dead);
        EXPECT_EQ(fly->Nofly, c.dead);
        EXPECT_EQ(anim().getBool("death"), c.dead);
        if (c.dead) {
            EXPECT_EQ(anim().getLayerWeight(1), 0.0f);
        } else {
            EXPECT_TRUE(anim().getBool("Hit"));  // the flinch
            seconds(0.6);
            EXPECT_FALSE(anim().getBool("Hit"));
        }
    }
}

TEST_F(Objectives, ScoreAddsACoinToTheLevelAndTheWallet) {
    play("");
    // The wallet starts at the largest 32-bit signed value, where adding one more would overflow.
    // The level's own Score_Coin must still go up by one.
    Prefs::setInt("TotalScore", 2147483647);
    gull().Score();
    EXPECT_EQ(quest().Score_Coin, 1);
    EXPECT_EQ(Prefs::getInt("TotalScore"), 2147483647);  // the wallet saturates
}

// A real walk into a coin: the mover's contact reaches the dispatcher through physics.
TEST_F(Objectives, WalkingIntoACoinCollectsIt) {
    play(R"({"name": "Coin", "tag": "Coin", "transform": {"position": [0, 1, 3]},
             "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 0.8}]})",
         {5});
    quest().target = {"Coin"};
    auto* mover = obj("Gull").addComponent<CharacterMover>();
    obj("Gull").transform().setPosition(Vec3(0, 1, 0));
    frames(1);
    // Thirty steps of 0.15 add up to 4.5 units from z = 0, past the far edge of the coin's sphere
    // at 3 + 0.8 = 3.8. However many frames the overlap might last, the coin may count only once.
    for (int i = 0; i < 30; ++i) {
        mover->move(Vec3(0, 0, 0.15f));
        frames(1);
    }
    EXPECT_FALSE(exists("Coin"));
    EXPECT_EQ(quest().CountObject, 1);
    EXPECT_EQ(quest().Amount[0], 4);
}

// ---- zone switches, route markers, pick and sit ----------------------------------------

class Switches : public WorldTest {};

TEST_F(Switches, SwitchShowsHidesFiresItsEventAndLeavesTheMinimap) {
    load(R"({"objects": [
        {"name": "Zone", "components": [{"type": "MinimapMarker"},
          {"type": "EnableDisableObjects", "EnableObjects": ["A", "B"], "DisableObjects": ["C"],
           "trighrevent": [{"target": "D", "component": "GameObject", "op": "SetActive", "arg": true}]}]},
        {"name": "Quiet", "components": [{"type": "MinimapMarker"},
          {"type": "EnableDisableObjects", "EnableObjects": ["E"]}]},
        {"name": "A", "active": false}, {"name": "B", "active": false}, {"name": "C"},
        {"name": "D", "active": false}, {"name": "E", "active": false}]})");
    auto* sw = obj("Zone").getComponent<EnableDisableObjects>();
    sw->Execute();
    EXPECT_TRUE(obj("A").activeSelf());
    EXPECT_TRUE(obj("B").activeSelf());
    EXPECT_FALSE(obj("C").activeSelf());
    EXPECT_TRUE(obj("D").activeSelf());
    EXPECT_TRUE(logged("call event"));
    EXPECT_EQ(sw->executed, 1);
    obj("Quiet").getComponent<EnableDisableObjects>()->Execute();
    // The marker is removed at the end of the frame, so this step has to come before the check.
    // The two zones differ in having a DisableObjects entry, and that decides whether the marker
    // goes.
    frames(1);
    EXPECT_EQ(obj("Zone").getComponent<MinimapMarker>(), nullptr);   // something hidden: off the map
    EXPECT_NE(obj("Quiet").getComponent<MinimapMarker>(), nullptr);  // nothing hidden: stays
    EXPECT_TRUE(obj("E").activeSelf());
}

TEST_F(Switches, CallEventFiresOnlyTheEvent) {
    load(R"({"objects": [
        {"name": "Zone", "components": [{"type": "EnableDisableObjects", "EnableObjects": ["A"],
           "trighrevent": [{"target": "D", "component": "GameObject", "op": "SetActive", "arg": true}]}]},
        {"name": "A", "active": false}, {"name": "D", "active": false}]})");
    obj("Zone").getComponent<EnableDisableObjects>()->CallEvent();
    EXPECT_TRUE(obj("D").activeSelf());
    EXPECT_FALSE(obj("A").activeSelf());
}

TEST_F(Switches, RouteMarkersChainTheirTargets) {
    load(R"({"objects": [
        {"name": "P1", "components": [{"type": "NextActivate", "Target": "P2", "AllowPick": true}]},
        {"name": "P2", "components": [{"type": "NextActivate", "Target": "P3", "Sit": true, "Flyoff": true}]},
        {"name": "P3", "tag": "FinalWayPoint", "components": [{"type": "NextActivate", "DestroyBallon": true}]}]})");
    std::vector<std::string> route;
    // Follows each Target until a marker has none; P3 ends the walk. The condition covers both a
    // missing component and an empty Target. A route that led back to itself would never end here.
    for (GameObject* at = &obj("P1"); at;) {
        route.push_back(at->name);
        auto* next = at->getComponent<NextActivate>();
        at = next && next->Target ? next->Target.get() : nullptr;
    }
    EXPECT_EQ(route, (std::vector<std::string>{"P1", "P2", "P3"}));
    EXPECT_TRUE(obj("P1").getComponent<NextActivate>()->AllowPick);
    EXPECT_TRUE(obj("P2").getComponent<NextActivate>()->Flyoff);
    EXPECT_TRUE(obj("P3").getComponent<NextActivate>()->DestroyBallon);
    EXPECT_FALSE(obj("P3").getComponent<NextActivate>()->SnatchFood);
}

// The rig: the mission manager's object carries the rig with the walking gull and its animator.
const char* kRigScene = R"({"objects": [
    {"name": "GameManager", "components": [{"type": "QuestManager", "enabled": false},
      {"type": "dogsactive", "germanshepherds": "Gull", "Anim": ["Gull/Model"], "enabled": false},
      {"type": "levelobjects", "AnimLevel8": ["Crowd"], "ClapSound": "Clap"}]},
    {"name": "Gull", "children": [{"name": "Model", "components": [{"type": "Animator"}]}]},
    {"name": "Crowd", "components": [{"type": "Animator"}]},
    {"name": "Clap", "active": false},
    {"name": "Spot", "transform": {"position": [4, 0, 2], "rotation": [0, 90, 0]}},
    {"name": "Table", "children": [{"name": "Snack"}]},
    {"name": "HandA", "active": false}, {"name": "HandB", "active": false},
    {"name": "Home", "active": false}, {"name": "TalkPoint"},
    {"name": "Canvas", "children": [{"name": "Joystick"}]},
    {"name": "Pick", "components": [{"type": "PickObject", "PickPosition": "Spot", "PickAnimation": "anims/pick.json",
       "Object_on_Table": "Table/Snack", "Object_in_Hand": ["HandA", "HandB"], "EnableObjects": ["Home"],
       "DisableObjects": ["TalkPoint"], "isNext": true}]},
    {"name": "Sit", "components": [{"type": "SitPlayer", "SitPosition": "Spot", "SitAnimation": "anims/sit.json",
       "EatAnimation": "anims/eat.json", "Statement": "Lovely chips!", "EnableObjects": ["Home"]}]}]})";

class CarryAndSit : public WorldTest {
  public:
    // Writes the three one-second clips before loading the scene that names them. The QuestManager
    // is disabled, so its Joystick reference is set by hand; the sequences hide and show the
    // controls through it.
    void SetUp() override {
        content("anims/pick.json", R"({"name": "Pick", "length": 1})");
        content("anims/sit.json", R"({"name": "Sit", "length": 1})");
        content("anims/eat.json", R"({"name": "Eat", "length": 1})");
        load(kRigScene);
        auto& q = *obj("GameManager").getComponent<QuestManager>();
        q.Joystick = Ref<GameObject>(&obj("Canvas/Joystick"));
        frames(1);
    }
    Animator& anim() { return *obj("Gull/Model").getComponent<Animator>(); }
};

TEST_F(CarryAndSit, PickSetsTheGullDownPlaysThePickAndSwapsTheObject) {
    // Starts the walk first, so that finding it false afterwards shows that Execute() cleared it.
    anim().setBool("walk", true);
    obj("Pick").getComponent<PickObject>()->Execute();
    EXPECT_FALSE(anim().getBool("walk"));
    EXPECT_FALSE(obj("Canvas/Joystick").activeSelf());  // controls off throughout
    EXPECT_NEAR(obj("Gull").transform().position().x, 4.0f, 1e-4f);
    EXPECT_NEAR(obj("Gull").transform().eulerAngles().y, 90.0f, 1e-3f);
    // The pick is playing by 1.05 s with the snack still on the table, and by 4.05 s the swap is
    // complete. The controls stay off in between and come back with the swap.
    seconds(1.05);
    EXPECT_EQ(anim().currentState(), "Pick");
    EXPECT_TRUE(obj("Table/Snack").activeSelf());
    seconds(3.0);
    EXPECT_FALSE(obj("Table/Snack").activeSelf());
    EXPECT_TRUE(obj("HandA").activeSelf());  // model 0's hold, and no other
    EXPECT_FALSE(obj("HandB").activeSelf());
    EXPECT_TRUE(obj("Home").activeSelf());
    EXPECT_FALSE(obj("TalkPoint").activeSelf());
    EXPECT_TRUE(obj("Clap").activeSelf());  // isNext: the crowd claps
    EXPECT_TRUE(obj("Crowd").getComponent<Animator>()->getBool("Clap"));
    EXPECT_TRUE(obj("Canvas/Joystick").activeSelf());
}

TEST_F(CarryAndSit, SitPlaysSitThenEatAndTellsTheStatement) {
    obj("Sit").getComponent<SitPlayer>()->Execute();
    seconds(1.05);
    EXPECT_EQ(anim().currentState(), "Eat");  // sit and eat in one step: eat shows
    // This makes 4.85 s since Execute(), with Home still hidden; the next wait reaches 5.15 s. The
    // sequence must therefore finish about five seconds after it starts, and Home serves as the
    // sign that it has.
    seconds(3.8);
    EXPECT_FALSE(obj("Home").activeSelf());
    seconds(0.3);
    EXPECT_TRUE(obj("Home").activeSelf());
    EXPECT_TRUE(obj("Canvas/Joystick").activeSelf());
    EXPECT_FALSE(obj("Sit").getComponent<SitPlayer>()->sitting);
}

// ---- draggables ------------------------------------------------------------------------

class Draggable : public WorldTest {};

TEST_F(Draggable, ABumpPushesOnceThenRestsFourSeconds) {
    load(R"({"objects": [
        {"name": "Floor", "transform": {"position": [0, -0.5, 0], "scale": [40, 1, 40]},
         "components": [{"type": "BoxCollider"}]},
        {"name": "Gull", "transform": {"position": [0, 1.05, 0]},
         "components": [{"type": "CharacterMover", "radius": 0.3, "height": 1}, {"type": "DestroyObjects"}]},
        {"name": "Chair", "tag": "Dragable", "transform": {"position": [0, 0.5, 1.2]},
         "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "mass": 5}],
         "children": [{"name": "Particle", "active": false}]},
        {"name": "Crate", "tag": "Dragable", "transform": {"position": [3, 0.5, 1.2]},
         "components": [{"type": "BoxCollider"}]}]})");
    // Lets the bodies settle before the chair's starting position is read, so that later movement
    // can be put down to the push.
    frames(5);
    auto* mover = obj("Gull").getComponent<CharacterMover>();
    auto* push = obj("Gull").getComponent<DestroyObjects>();
    const float z0 = obj("Chair").transform().position().z;
    for (int i = 0; i < 10; ++i) {
        mover->move(Vec3(0, 0, 0.1f));
        frames(1);
    }
    // The first bump changes the tag to "Nothing", and only objects tagged "Dragable" are pushed.
    // The changed tag is thus what holds off the remaining steps of the walk.
    EXPECT_EQ(push->pushes, 1);  // later bumps find it resting
    EXPECT_EQ(obj("Chair").tag, "Nothing");
    EXPECT_TRUE(obj("Chair/Particle").activeSelf());
    seconds(0.5);
    EXPECT_GT(obj("Chair").transform().position().z, z0 + 0.05f);
    seconds(3.6);
    EXPECT_EQ(obj("Chair").tag, "Dragable");

    // No body: not pushed, but still retagged and restored.
    obj("Gull").transform().setPosition(Vec3(3, 1.05, 0));
    frames(2);
    for (int i = 0; i < 10; ++i) {
        mover->move(Vec3(0, 0, 0.1f));
        frames(1);
    }
    // The counter stays at 1 from the chair: pushes counts objects that really were pushed, while
    // the crate without a Rigidbody only goes through the change of tag.
    EXPECT_EQ(push->pushes, 1);
    EXPECT_EQ(obj("Crate").tag, "Nothing");
    seconds(4.1);
    EXPECT_EQ(obj("Crate").tag, "Dragable");
}

// ---- the world's soft top ---------------------------------------------------------------

class Limits : public WorldTest {};

TEST_F(Limits, TheGullClimbsNoHigherThanTheCeilingAndFliesOnBelowIt) {
    load(R"({"objects": [
        {"name": "World", "components": [{"type": "WorldLimits", "ceiling": 66}]},
        {"name": "Gull", "transform": {"position": [3, 80, 4]}, "components": [{"type": "flying", "enabled": false}]}]})");
    frames(1);
    // Only the height is cut, from 80 to 66; x and z keep their values. The flying component is
    // disabled, so the limit has to find and hold the gull without its help.
    EXPECT_EQ(obj("Gull").transform().position(), Vec3(3, 66, 4));
    obj("Gull").transform().setPosition(Vec3(-20, 40, 9));
    frames(1);
    EXPECT_EQ(obj("Gull").transform().position(), Vec3(-20, 40, 9));  // below the top: untouched
}

// ---- the gale ------------------------------------------------------------------------------

// The gale pushes only a flying gull, downwind, never less than its calm share and never more
// than the whole wind; it stops with its level (its object put away).
TEST_F(Limits, TheGalePushesAFlyingGullDownwindInGustsAndLeavesAWalkingOneStill) {
    struct Case {
        float t, share;
    } cases[] = {{0, 0.3f}, {2.5f, 1.0f}, {5, 0.3f}, {1.25f, 0.65f}};
    // Strength climbs from the calm share of 0.3 to 1 at the middle of the 5 s gust and falls back
    // by its end. A quarter of the way in, at 1.25 s, it is halfway up: 0.3 + 0.7 * 0.5 = 0.65.
    for (const Case& c : cases)
        EXPECT_NEAR(Gust::strength(c.t, 0.3f, 5), c.share, 1e-4f) << c.t;

    load(R"({"objects": [
        {"name": "Gale", "components": [{"type": "Gust", "wind": [0, 0, -4], "calm": 0.3, "gustSeconds": 5}]},
        {"name": "Gull", "components": [{"type": "flying", "enabled": false}]}]})");
    frames(1);
    seconds(2);
    EXPECT_EQ(obj("Gull").transform().position(), Vec3(0.0f));  // walking: it stands firm
    obj("Gull").getComponent<flying>()->flying_status = true;
    // The gust is already partway through when the push begins, but any stretch of exactly one
    // period has the same average. The expected drift is -4 * 0.65 * 5 = -13 units along z, and
    // the tolerance of 0.3 allows for whole frames.
    seconds(5);  // one whole gust: on average 0.65 of the wind
    const Vec3 p = obj("Gull").transform().position();
    EXPECT_NEAR(p.z, -4 * 0.65f * 5, 0.3f);
    EXPECT_NEAR(p.x, 0, 1e-4f);
    // The gull is still marked as flying, so only the gale's inactive object can explain why its
    // position stays exactly the same.
    obj("Gale").setActive(false);
    seconds(1);
    EXPECT_EQ(obj("Gull").transform().position(), p);
}

}  // namespace
}  // namespace mw::test

/*
 * Plays levels through QuestManager in a reduced scene and checks the HUD, clock, wins, losses,
 * skips, pausing, tutorial and scene changes, along with the wallet, the rating dialog and the
 * minimap's arithmetic. The Mission fixture writes the level table and empty target scenes, and
 * its play() hands a level over through the "Quest" preference before loading the scene. From
 * there control runs through QuestManager, which reads the level's row and switches HUD objects on
 * and off. Preferences carry progress from one scene to the next, and mainmenu's remembered
 * instance carries the chosen mode, so both must be set before play().
 */
#include <gtest/gtest.h>

#include <climits>

#include "analytics/AnalyticsManager.h"
#include "analytics/RateUsStarManager.h"
#include "flow/mainmenu.h"
#include "gamecore/Wallet.h"
#include "mission/GameCutSceneManager.h"
#include "mission/MinimapPanel.h"
#include "mission/NotifyAnimatedText.h"
#include "mission/PointsAndDestinations.h"
#include "mission/QuestManager.h"
#include "mission/Quests.h"
#include "mission/Tutorials.h"
#include "platform/audio/AudioBackend.h"
#include "platform/device/LinkOpener.h"
#include "platform/render/Display.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Ui.h"
#include "seagull/flying.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

// The level table the tests play. Level 5 is no game level's row: a table the game never had
// still drives the HUD and the clock.
const char* const kMissionLevels = R"({"levels": [
  {"level": 0, "number": 0, "timeLimit": 240, "hud": ["stick", "flight", "weather", "timer"],
   "skipTo": "CrazyLevelScene", "analytics": "NestMode"},
  {"level": 1, "number": 1, "timeLimit": 360},
  {"level": 2, "number": 2, "timeLimit": 360, "rateBoxFirst": true,
   "hud": ["stick", "takeOff", "flight", "weather", "timer", "attack"]},
  {"level": 3, "number": 3, "timeLimit": 360, "weather": "Wind", "unlocks": ["car1"],
   "hud": ["stick", "takeOff", "flight", "timer"], "skipTo": "CrazyLevelScene"},
  {"level": 5, "number": 5, "timeLimit": 42, "hud": ["timer", "count", "attack"]},
  {"level": 6, "number": 6, "timeLimit": 280, "skipTo": "CrazyLevelScene"},
  {"level": 7, "number": 7, "timeLimit": 220, "unlocks": ["car2"]},
  {"level": 10, "number": 10, "timeLimit": 280, "hud": ["steer", "weather", "timer"], "startInFlight": true},
  {"level": 12, "number": 11, "timeLimit": 280, "countTotal": "5", "carriesTo": 13,
   "hud": ["stick", "takeOff", "flight", "weather", "timer", "count"], "analytics": "BeachMode"},
  {"level": 15, "number": 15, "timeLimit": 380, "countTotal": "10", "countOnMinimap": true},
  {"level": 18},
  {"level": 21, "number": 21, "timeLimit": 280, "hud": ["stick", "weather", "timer"]},
  {"level": 23, "number": 23, "timeLimit": 280, "weather": "Rain", "hud": ["stick", "timer"]},
  {"level": 24, "hud": ["stick", "takeOff", "flight", "weather"]}]})";

// A play scene cut down to the manager, its HUD objects and two levels' zones.
std::string missionScene(const std::string& extraManager = "", const std::string& extraObjects = "") {
    // Each entry ends in a comma, so another child has to follow the list in the HUD; infoBox
    // does. These objects start inactive, so finding one active later means the code switched it
    // on.
    std::string controls;
    for (const char* c :
         {"CFPP",        "Joystick",     "Pause",       "info",           "Weather",    "Attackbtn",
          "FlyonButton", "FlyoffButton", "FlyUpButton", "FlyDownButton",  "leftbtn",    "rightbtn",
          "TimerPanel",  "CountPanel",   "pauseWindow", "questInfoPanel", "successBox", "gameOver",
          "SkipWindow",  "rateBox",      "infoBoxOk",   "Weather_Panel"})
        controls += std::string(R"({"name": ")") + c + R"(", "active": false},)";
    // Both extras are pasted in after an existing element, so a non-empty one must begin with a
    // comma. The Director's rows go by level: level 0 waits 0.5 s before its success box, level 1
    // does not wait, and level 1 also has a failure scene of 3 s.
    return R"({"objects": [
  {"name": "GameManager", "components": [
    {"type": "AudioSource"},
    {"type": "QuestManager", "ZoneEnimies": ["Zones/Z0", "Zones/Z1"], "zonePositions": ["Zones/S0", "Zones/S1"],
     "players": ["Gull"], "Hero": "Gull", "MainCam": "Cam",
     "animals": ["HUD/Worm"],
     "TimerText": {"path": "HUD/Timer", "component": "Text"},
     "CountObject_Text": {"path": "HUD/Count", "component": "Text"},
     "TotalObject_Text": {"path": "HUD/Total", "component": "Text"},
     "CFPP": "HUD/CFPP", "Joystick": "HUD/Joystick", "Pause": "HUD/Pause", "info": "HUD/info",
     "Weather": "HUD/Weather", "Attackbtn": "HUD/Attackbtn", "FlyonButton": "HUD/FlyonButton",
     "FlyoffButton": "HUD/FlyoffButton", "FlyUpButton": "HUD/FlyUpButton", "FlyDownButton": "HUD/FlyDownButton",
     "leftbtn": "HUD/leftbtn", "rightbtn": "HUD/rightbtn", "TimerPanel": "HUD/TimerPanel",
     "CountPanel": "HUD/CountPanel", "pauseWindow": "HUD/pauseWindow", "questInfoPanel": "HUD/questInfoPanel",
     "successBox": "HUD/successBox", "gameOver": "HUD/gameOver", "SkipWindow": "HUD/SkipWindow",
     "rateBox": "HUD/rateBox", "infoBox": "HUD/infoBox", "infoBoxOk": "HUD/infoBoxOk",
     "GameOverText": {"path": "HUD/GameOverLine", "component": "Text"},
     "NotifyPanel": "HUD/Notify", "NotifyText": {"path": "HUD/Notify/Text", "component": "Text"},
     "levels": "levels/levels.json"},
    {"type": "Quests", "allQuests": [
      {"statement": "Eat 3 worms.", "targets": [{"target": "Worm", "amount": 3}]},
      {"statement": "Two things.", "targets": [{"target": "A", "amount": 1}, {"target": "B", "amount": 1}]}]},
    {"type": "CLProgress"},
    {"type": "WeatherMainScene", "Weather_Panel": "HUD/Weather_Panel",
     "Weather_Particles": ["Sky/Rain", "Sky/Snow", "Sky/Wind"]})" +
           extraManager + R"(]},
  {"name": "Director", "components": [{"type": "GameCutSceneManager",
     "successCutscene": [{"gameSuccessWait": 0.5}, {"gameSuccessWait": 0}],
     "failedCutscene": [{"isFailedCutscen": false}, {"isFailedCutscen": true, "gameOverWait": 3}]}]},
  {"name": "Gull", "children": [{"name": "Model", "components": [{"type": "Animator"}]}]},
  {"name": "Cam"},
  {"name": "Zones", "children": [
    {"name": "Z0", "active": false}, {"name": "Z1", "active": false},
    {"name": "S0", "transform": {"position": [1, 2, 3]}}, {"name": "S1", "transform": {"position": [4, 5, 6]}}]},
  {"name": "Sky", "children": [{"name": "Rain", "active": false}, {"name": "Snow", "active": false},
                               {"name": "Wind", "active": false}]},
  {"name": "HUD", "components": [{"type": "Canvas"}], "children": [)" +
           controls + R"(
    {"name": "infoBox"},
    {"name": "Worm", "components": [{"type": "TargetCount", "Left": {"path": "HUD/Worm/Left", "component": "Text"}}],
     "children": [{"name": "Left", "components": [{"type": "Text"}]}]},
    {"name": "Timer", "components": [{"type": "Text"}]},
    {"name": "GameOverLine", "components": [{"type": "Text"}]},
    {"name": "Count", "components": [{"type": "Text"}]},
    {"name": "Total", "components": [{"type": "Text"}]},
    {"name": "Notify", "active": false, "components": [{"type": "AudioSource"}, {"type": "NotifyAnimatedText", "enabled": false,
       "textComp": {"path": "HUD/Notify/Text", "component": "Text"}}],
     "children": [{"name": "Text", "components": [{"type": "Text"}]}]}]})" +
           extraObjects + R"(]})";
}

// Fixture for playing a level. Its constructor prepares files and preferences but loads no scene,
// so a test can still change preferences, or choose a mode, before it calls play().
class Mission : public WorldTest {
  protected:
    // Scene changes need a scene file to arrive at, and an empty one is enough to check the name.
    // "Tutorial" is set to 1 so that levels start directly instead of with the tutorial steps.
    Mission() {
        for (const char* s : {"MainMenu", "CrazyLevelScene", "Loading"})
            content(std::string("scenes/") + s + ".json", R"({"objects": []})");
        // The menu instance is remembered outside the world, so a mode chosen in one test would
        // reach the next. It is dropped here and again in the destructor.
        mainmenu::forgetInstance();
        prefs.setInt("Tutorial", 1);
        content("levels/levels.json", kMissionLevels);
    }
    ~Mission() override { mainmenu::forgetInstance(); }

    // Loads a menu scene and calls the setter by name. The play scene replaces the menu
    // afterwards, yet the choice still counts, so this has to come before play().
    void chooseMode(const char* setter) {
        load(R"({"objects": [{"name": "Menu", "components": [{"type": "mainmenu"}]}]})");
        obj("Menu").getComponent<mainmenu>()->callOp(setter);
    }
    // The play scene with level `quest` handed over by the map.
    QuestManager& play(int quest, const std::string& extraManager = "",
                       const std::string& extraObjects = "") {
        // The level has to be written before the load, because the manager picks it up while the
        // scene starts. The returned reference belongs to the scene loaded here; take a new one
        // after another play().
        prefs.setInt("Quest", quest);
        load(missionScene(extraManager, extraObjects));
        frames(1);
        return *obj("GameManager").getComponent<QuestManager>();
    }
    bool active(const std::string& path) { return obj(path).activeSelf(); }
};

TEST(Wallet, AddsSaturateAndSpendsNeverGoBelowZero) {
    struct Case {
        int a, b, sum;
    } cases[] = {
        {0, 100, 100}, {INT_MAX - 50, 100, INT_MAX}, {INT_MAX, 100, INT_MAX}, {30, -100, 0}, {250, -50, 200}};
    // INT_MAX - 50 + 100 would overflow an int, so the sum stops at INT_MAX. At the other end 30 -
    // 100 gives 0, not -70.
    for (const Case& c : cases)
        EXPECT_EQ(wallet::saturatingSum(c.a, c.b), c.sum) << c.a << " + " << c.b;
}

TEST_F(Mission, TheWinRewardAtAFullWalletStaysAtTheLargestAmount) {
    // Starting at the limit makes any reward at all an overflow unless the addition saturates.
    prefs.setInt("TotalScore", INT_MAX);
    play(0).showSuccessBox();
    EXPECT_EQ(prefs.getInt("TotalScore"), INT_MAX);
    // Spending a negative amount would add money, so it is refused.
    EXPECT_FALSE(wallet::spend(-1));
    prefs.setInt("TotalScore", 40);
    // A price above the balance is refused and takes nothing, not even the 40 that is there.
    // Spending exactly the balance is allowed.
    EXPECT_FALSE(wallet::spend(50));
    EXPECT_EQ(prefs.getInt("TotalScore"), 40);
    EXPECT_TRUE(wallet::spend(40));
    EXPECT_EQ(prefs.getInt("TotalScore"), 0);
}

TEST(TimerText, RoundsSecondsHalfToEvenAndCarries) {
    struct Case {
        float t;
        const char* text;
    } cases[] = {{119.6f, "02:00"}, {65.2f, "01:05"},  {59.5f, "01:00"}, {60.0f, "01:00"},
                 {0.4f, "00:00"},   {240.0f, "04:00"}, {58.5f, "00:58"}, {0.0f, "00:00"}};
    // Rounding comes before the split into minutes and seconds: 119.6 becomes 120 and so 02:00,
    // never 01:60. The halves go to the even second, 58.5 down to 58 and 59.5 up to 60.
    for (const Case& c : cases)
        EXPECT_EQ(QuestManager::timerText(c.t), c.text) << c.t;
}

TEST_F(Mission, ControlSetsPerLevel) {
    const char* all[] = {"CFPP",      "Joystick",    "Pause",        "info",        "Weather",
                         "Attackbtn", "FlyonButton", "FlyoffButton", "FlyUpButton", "FlyDownButton",
                         "leftbtn",   "rightbtn",    "TimerPanel",   "CountPanel"};
    // "on" lists the complete set: any name in "all" that is missing from it must be off. Level 12
    // appears twice because takeOff shows FlyonButton on the ground, while flight shows the land,
    // up and down buttons in the air. Level 0 has no takeOff group and so no FlyonButton, and
    // level 99 has no row and gets the default set.
    struct Case {
        int questId;
        bool flying;
        std::vector<std::string> on;
    } cases[] = {
        {0, false, {"Joystick", "Pause", "info", "Weather", "TimerPanel"}},
        {2, false, {"Joystick", "Pause", "info", "Weather", "TimerPanel", "Attackbtn", "FlyonButton"}},
        {3, false, {"Joystick", "Pause", "info", "TimerPanel", "FlyonButton"}},
        {5, false, {"Pause", "info", "TimerPanel", "Attackbtn", "CountPanel"}},
        {10, false, {"Pause", "info", "Weather", "TimerPanel", "leftbtn", "rightbtn"}},
        {12, false, {"Joystick", "Pause", "info", "Weather", "TimerPanel", "CountPanel", "FlyonButton"}},
        {12,
         true,
         {"Joystick", "Pause", "info", "Weather", "TimerPanel", "CountPanel", "FlyoffButton", "FlyUpButton",
          "FlyDownButton"}},
        {21, true, {"Joystick", "Pause", "info", "Weather", "TimerPanel"}},
        {23, false, {"Joystick", "Pause", "info", "TimerPanel"}},
        {24, false, {"Joystick", "Pause", "info", "Weather", "FlyonButton"}},
        {99,
         true,
         {"Joystick", "Pause", "info", "Weather", "TimerPanel", "FlyoffButton", "FlyUpButton",
          "FlyDownButton"}},
    };
    // One scene serves all the cases: ControlsOn reads questId and the flying state when it is
    // called, so setting the fields is enough.
    QuestManager& qm = play(0);
    auto* f = obj("Gull").addComponent<flying>();
    for (const Case& c : cases) {
        qm.questId = c.questId;
        f->flying_status = c.flying;
        // Clearing first keeps a button left on by the previous case from turning up in this one.
        qm.ControlsOff();
        qm.ControlsOn();
        for (const char* name : all) {
            const bool expected = std::find(c.on.begin(), c.on.end(), name) != c.on.end();
            EXPECT_EQ(active(std::string("HUD/") + name), expected) << "level " << c.questId << " " << name;
        }
    }
    // The last case was in flight, so this also covers the buttons that show only in the air.
    qm.ControlsOff();
    for (const char* name : all)
        EXPECT_FALSE(active(std::string("HUD/") + name)) << name;
}

TEST_F(Mission, SetUpFollowsTheLevelTable) {
    QuestManager& qm = play(0);
    EXPECT_EQ(qm.levelno, 0);
    EXPECT_FLOAT_EQ(qm.Timeleft, 240);
    EXPECT_TRUE(active("Zones/Z0"));
    EXPECT_EQ(obj("Gull").transform().position(), Vec3(1, 2, 3));
    // The quest's target name picks the HUD counter of the same name from the animals list, which
    // is then shown with the amount left.
    EXPECT_EQ(qm.target, std::vector<std::string>{"Worm"});
    EXPECT_EQ(qm.Amount, std::vector<int>{3});
    EXPECT_TRUE(active("HUD/Worm"));
    EXPECT_EQ(obj("HUD/Worm/Left").getComponent<Text>()->text, "3 left");
    struct Case {
        // levelno is the number shown to the player and can differ from the level's key: level 12
        // is number 11.
        int quest, levelno;
        float time;
    } cases[] = {{12, 11, 280}, {15, 15, 380}, {5, 5, 42}, {7, 7, 220}};
    for (const Case& c : cases) {
        // The cases run on one manager without a reload, so what a level does not set is carried
        // over from the one before. Level 7 has to stay last, since the checks after the loop rely
        // on its values.
        qm.getQuest(c.quest);
        EXPECT_EQ(qm.levelno, c.levelno) << c.quest;
        EXPECT_FLOAT_EQ(qm.Timeleft, c.time) << c.quest;
        if (c.quest == 12) {
            EXPECT_EQ(obj("HUD/Total").getComponent<Text>()->text, "5");
        }
    }
    // 18 and the free mode keep what was there; a level without a definition keeps the lists.
    qm.getQuest(18);
    // Row 18 has neither number nor timeLimit, so level 7's 7 and 220 remain. The amounts are
    // still level 0's, because allQuests has entries for levels 0 and 1 alone.
    EXPECT_EQ(qm.levelno, 7);
    EXPECT_FLOAT_EQ(qm.Timeleft, 220);
    EXPECT_EQ(qm.Amount, std::vector<int>{3});
    EXPECT_TRUE(logged("No further quests are added !"));
}

TEST_F(Mission, AskingForTheNextLevelSetsOnlyTheRowsUnlocks) {
    // Both cars are locked again before each level, so an unlock cannot carry over from the
    // previous round. Level 1 lists no unlocks and must leave both at 0.
    for (int quest : {3, 7, 1}) {
        prefs.setInt("car1", 0);
        prefs.setInt("car2", 0);
        play(quest).startNext();
        EXPECT_EQ(prefs.getInt("car1"), quest == 3 ? 1 : 0) << quest;
        EXPECT_EQ(prefs.getInt("car2"), quest == 7 ? 1 : 0) << quest;
    }
}

TEST_F(Mission, ALevelTableWithAnUnknownGroupOrATwiceListedLevelDoesNotLoad) {
    struct Case {
        const char* table;
        const char* says;
    } cases[] = {
        {R"({"levels": [{"level": 1, "hud": ["stick", "jetpack"]}]})", "unknown HUD group \"jetpack\""},
        {R"({"levels": [{"level": 1}, {"level": 1}]})", "level 1 is listed twice"},
        {R"({"levels": [{"level": 1, "weather": "Snow"}]})", "neither"}};
    // Each table breaks one rule. Loading has to return null and give a reason, and matching a
    // fragment of it leaves the rest of the message free to change.
    for (const Case& c : cases) {
        content("bad.json", c.table);
        std::string error;
        EXPECT_EQ(LevelTable::load(contentDir.path / "bad.json", error), nullptr) << c.table;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST_F(Mission, TimeOutOpensTheGameOverBoxAfterTheFailureWaitOnce) {
    QuestManager& qm = play(0);
    qm.Startok();
    // 0.1 s remains, so the clock already rounds to 00:00 although the level is not lost yet.
    seconds(239.9);
    EXPECT_FALSE(logged("GameOver"));
    EXPECT_EQ(obj("HUD/Timer").getComponent<Text>()->text, "00:00");
    seconds(0.2);
    EXPECT_TRUE(logged("GameOver"));
    EXPECT_FALSE(qm.KeepTimming);
    EXPECT_FALSE(active("HUD/Joystick"));
    // The time ran out at 240 s and this brings the total to 240.9, so the box is still waiting.
    // The next step reaches 241.1, which puts the wait at about one second.
    seconds(0.8);
    EXPECT_FALSE(active("HUD/gameOver"));
    seconds(0.2);
    EXPECT_TRUE(active("HUD/gameOver"));
    // Time is slowed to a thousandth rather than stopped; the pause window, by contrast, sets the
    // scale to 0.
    EXPECT_FLOAT_EQ(world.timeScale(), 0.001f);

    // Restart replays the same level from its full time.
    ui::click(world, "HUD/gameOver");
    qm.Restart();
    frames(1);
    EXPECT_EQ(world.sceneName(), "Loading");
    // The Loading scene here is empty and goes no further, so the test loads the level itself,
    // using the number that Restart left in "Quest".
    QuestManager& again = play(prefs.getInt("Quest"));
    EXPECT_FLOAT_EQ(again.Timeleft, 240);
}

TEST_F(Mission, TheGameOverBoxSaysWhetherTimeRanOutOrHowTheLevelWasLost) {
    struct Case {
        const char* name;
        bool timeOut;
        const char* notify;  // the level's failure line, or none
        const char* shown;
    } cases[] = {{"time out", true, "Caught in a net!", "Out of time!"},
                 {"caught", false, "Caught in a\nnet!", "Caught in a net!"},
                 {"caught, no line", false, nullptr, "Caught!"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The failure line goes through Json's dump() because a raw line break is not valid inside
        // a JSON string. The break is there for the notification; the box has to show the same
        // words on one line.
        QuestManager& qm = play(0, "",
                                c.notify ? R"(, {"name": "Notify2", "components": [{"type": "NotifyManager",
            "failed_info": [)" + Json(std::string(c.notify)).dump() +
                                               "]}]}"
                                         : "");
        qm.Startok();
        if (c.timeOut)
            qm.Timeleft = 0.01f;
        else
            qm.GameOver(0.1f);
        seconds(1.5);
        ASSERT_TRUE(active("HUD/gameOver"));
        EXPECT_EQ(obj("HUD/GameOverLine").getComponent<Text>()->text, c.shown);
        // The box leaves the world at a scale of 0.001, and the next case needs its clock to run
        // at normal speed.
        world.setTimeScale(1);
    }
}

TEST_F(Mission, ALevelWithAFailureSceneWaitsItsOwnDelay) {
    QuestManager& qm = play(1);
    // The loss comes after 0.05 s and level 1's gameOverWait adds 3, so the box is due at about
    // 3.05 s, between the two checks at 2.9 and 3.2.
    qm.Timeleft = 0.05f;
    qm.Startok();
    seconds(2.9);
    EXPECT_FALSE(active("HUD/gameOver"));
    seconds(0.3);
    EXPECT_TRUE(active("HUD/gameOver"));
}

TEST_F(Mission, KillObjectWinsAndTwoTargetsReachingZeroWinTwice) {
    prefs.setInt("TotalScore", 0);
    QuestManager& qm = play(0);
    qm.Startok();
    // targetKilled goes by the object's name, so any object called "Worm" counts, whether or not
    // it is the HUD's counter.
    Ref<GameObject> worm = &world.createObject("Worm");
    qm.targetKilled(worm);
    EXPECT_EQ(qm.Amount, std::vector<int>{2});
    EXPECT_EQ(obj("HUD/Worm/Left").getComponent<Text>()->text, "2 left");
    // Quests holds its own list of amounts, which has to stay in step with the manager's.
    EXPECT_EQ(obj("GameManager").getComponent<Quests>()->Amount, std::vector<int>{2});
    // Three more calls on a remaining amount of 2: the last one finds 0 and must leave it there
    // instead of going negative.
    qm.targetKilled(worm);
    qm.targetKilled(worm);
    qm.targetKilled(worm);
    EXPECT_EQ(qm.Amount, std::vector<int>{0});
    seconds(1);
    EXPECT_FALSE(active("HUD/successBox"));  // counting down by name never wins

    // Level 1 has two targets of one each. A single KillObject brings both to 0 and each counts as
    // a win, so the wallet goes from 0 to 200.
    qm.getQuest(1);
    qm.KillObject();
    seconds(0.5);
    EXPECT_TRUE(active("HUD/successBox"));
    EXPECT_EQ(prefs.getInt("TotalScore"), 200);
    EXPECT_FLOAT_EQ(world.timeScale(), 0.001f);
}

// Levels counted by KillObject (eaten worms, popped balloons) show the count going down and
// pulse on each change; the win at 0 stays.
TEST_F(Mission, KillObjectCountsTheTargetsLabelDownAndItFlashes) {
    QuestManager& qm = play(0);
    qm.Startok();
    Text& left = *obj("HUD/Worm/Left").getComponent<Text>();
    EXPECT_EQ(left.text, "3 left");
    // The resting colour is read before the first kill, since a pulse could already have changed
    // it afterwards.
    const Color rest = left.color();
    qm.KillObject();
    EXPECT_EQ(left.text, "2 left");
    frames(2);
    EXPECT_NE(left.color(), rest);  // the pulse
    seconds(1);
    EXPECT_EQ(left.color(), rest);
    qm.KillObject();
    qm.KillObject();
    // At zero the label changes its wording instead of reading "0 left".
    EXPECT_EQ(left.text, "Done!");
    // Level 0 waits 0.5 s before its success box.
    seconds(0.6);
    EXPECT_TRUE(active("HUD/successBox"));
}

TEST_F(Mission, FreeModeHasNoCountdownAndHomeWritesItsLevel) {
    chooseMode("SetFreeMode");
    // The map hands over level 3, but the free mode chosen earlier replaces it with 24.
    QuestManager& qm = play(3);
    EXPECT_EQ(qm.questId, 24);
    qm.Startok();
    seconds(200);
    // Row 24 has no timeLimit and no timer group, so even after 200 s no clock is running and its
    // panel stays hidden.
    EXPECT_FALSE(qm.KeepTimming);
    EXPECT_FALSE(active("HUD/TimerPanel"));
    qm.KillObject();
    qm.Home();
    frames(1);
    // play() wrote 3 here, so reading 24 shows that Home stored the level really being played.
    EXPECT_EQ(prefs.getInt("Quest"), 24);
    EXPECT_EQ(world.sceneName(), "MainMenu");
}

TEST_F(Mission, LeavingTheSuccessBoxOrSkipping) {
    // A win moves progress on in some cases only: level 2 in nest mode takes the key from 2 to 3
    // and plays on, while level 6 goes to the menu and keeps it at 6. Free mode and no mode go to
    // the menu as well.
    struct Case {
        const char* mode;
        int key, quest;
        const char* scene;
        int keyAfter;
    } wins[] = {{"SetNestMode", 6, 6, "MainMenu", 6},
                {"SetNestMode", 2, 2, "CrazyLevelScene", 3},
                {"SetBeachMode", 12, 12, "CrazyLevelScene", 13},
                {"SetFreeMode", 0, 0, "MainMenu", 0},
                {nullptr, 0, 0, "MainMenu", 0}};
    for (const Case& c : wins) {
        // The last row needs there to be no mode at all, so the one chosen by the row before must
        // be dropped.
        mainmenu::forgetInstance();
        if (c.mode) chooseMode(c.mode);
        // Beach mode has its own progress key. The other rows watch the nest key, which shows that
        // free mode and no mode leave it alone.
        const char* key =
            c.mode && std::string(c.mode) == "SetBeachMode" ? "CurrentBeachMode" : "CurrentNestMode";
        prefs.setInt(key, c.key);
        play(c.quest).hideSuccessStartNext();
        frames(1);
        EXPECT_EQ(world.sceneName(), c.scene) << (c.mode ? c.mode : "no mode") << " " << c.quest;
        EXPECT_EQ(prefs.getInt(key), c.keyAfter) << c.quest;
        EXPECT_EQ(prefs.getInt("Quest"), c.quest) << "a win leaves the hand-over alone";
    }
    // The scene follows the row's skipTo: levels 6 and 3 name CrazyLevelScene, while 7 names none
    // and ends at the menu.
    struct Skip {
        int quest;
        const char* scene;
    } skips[] = {{6, "CrazyLevelScene"}, {7, "MainMenu"}, {3, "CrazyLevelScene"}};
    for (const Skip& s : skips) {
        prefs.setInt("SavedQuest", 0);
        QuestManager& qm = play(s.quest);
        qm.OpenSkipWindow();
        EXPECT_TRUE(active("HUD/SkipWindow"));
        // Declining the skip brings up the game over box, and skipping must still work from there.
        qm.SkipNo();
        EXPECT_TRUE(active("HUD/gameOver"));
        qm.SkipLevel();
        frames(1);
        EXPECT_EQ(world.sceneName(), s.scene) << s.quest;
        // Unlike a win, a skip writes the next level to the hand-over, and to "SavedQuest" too.
        EXPECT_EQ(prefs.getInt("Quest"), s.quest + 1);
        EXPECT_EQ(prefs.getInt("SavedQuest"), s.quest + 1);
    }
    // Skipping levels 3 and 7 grants the unlocks listed in their rows.
    EXPECT_EQ(prefs.getInt("car1"), 1);
    EXPECT_EQ(prefs.getInt("car2"), 1);
}

TEST_F(Mission, PauseCounterAsksForAnInterstitialOnEverySecondPause) {
    QuestManager& qm = play(0);
    qm.Startok();
    qm.PauseMenu(1);
    EXPECT_EQ(qm.pasuecount, 1);
    EXPECT_TRUE(active("HUD/pauseWindow"));
    EXPECT_FLOAT_EQ(world.timeScale(), 0);
    // The counter goes up on every call of PauseMenu, including one that resumes. The request is
    // made only when a pause opens, so reaching 2 by resuming asks for nothing.
    qm.PauseMenu(1);  // the same control resumes
    EXPECT_EQ(qm.pasuecount, 2);
    EXPECT_FALSE(active("HUD/pauseWindow"));
    EXPECT_FLOAT_EQ(world.timeScale(), 1);
    EXPECT_FALSE(logged("Interstitial requested"));

    // Back to 0 for the second path: Resume() closes the window without counting, so the next
    // PauseMenu is a pause that brings the count to 2. It makes the request and starts the count
    // again.
    qm.pasuecount = 0;
    qm.PauseMenu(1);
    qm.Resume();
    EXPECT_FALSE(active("HUD/pauseWindow"));
    qm.PauseMenu(1);
    EXPECT_TRUE(logged("Interstitial requested"));
    EXPECT_EQ(qm.pasuecount, 0);
    EXPECT_TRUE(logged("val 2"));
}

// The app going to the background pauses a running level, as the pause control would; the
// start box and the result boxes stay as they are.
TEST_F(Mission, FocusLossPausesALevelButNeverAResultBox) {
    QuestManager& qm = play(0);
    // Startok has not been called, so no level is running.
    Display::reportFocus(false);
    EXPECT_FALSE(active("HUD/pauseWindow")) << "the start box is up: nothing to pause yet";
    Display::reportFocus(true);

    qm.Startok();
    Display::reportFocus(false);
    EXPECT_TRUE(active("HUD/pauseWindow"));
    EXPECT_FLOAT_EQ(world.timeScale(), 0);
    EXPECT_TRUE(qm.showWindow);
    Display::reportFocus(true);
    EXPECT_TRUE(active("HUD/pauseWindow")) << "coming back leaves the player to resume";
    qm.Resume();
    EXPECT_FLOAT_EQ(world.timeScale(), 1);

    qm.showSuccessBox();
    // The box has already changed the time scale, so the value is kept to show that losing focus
    // does not overwrite it with the pause's 0.
    const float boxScale = world.timeScale();
    Display::reportFocus(false);
    EXPECT_FALSE(active("HUD/pauseWindow"));
    EXPECT_FLOAT_EQ(world.timeScale(), boxScale);
    // Focus is reported through a static call rather than through this world, so it is given back
    // before the test ends.
    Display::reportFocus(true);
}

TEST_F(Mission, TheSecondNotificationClosesWithTheFirst) {
    QuestManager& qm = play(0);
    qm.NotifyPanelOn("Go sit in the Vehicle");
    seconds(1);
    // The second message replaces the text but does not restart the wait. The panel is still open
    // 3.9 s after the first message and closed at 4.1 s, so the second is shown for about 3 s.
    qm.NotifyPanelOn("Second");
    EXPECT_EQ(obj("HUD/Notify").getComponent<NotifyAnimatedText>()->message, "Second");
    seconds(2.9);
    EXPECT_TRUE(active("HUD/Notify"));
    seconds(0.2);
    EXPECT_FALSE(active("HUD/Notify"));
}

TEST_F(Mission, TypingCostsAFramePlusThePausePerCharacter) {
    content("sounds/tick.wav", readAll(std::string(MW_SOURCE_CONTENT_DIR) + "/sounds/typetick.wav"));
    play(0);
    auto* typer = obj("HUD/Notify").getComponent<NotifyAnimatedText>();
    typer->letterPaused = 0.1f;
    typer->TickSound = loadAsset<AudioClip>("sounds/tick.wav");
    Text* text = obj("HUD/Notify/Text").getComponent<Text>();
    audio::clearRecorded();
    obj("HUD/Notify").setActive(true);
    // Enabling the component starts the typing, so the message has to be set first. The first
    // letter appears at once, without a frame.
    typer->message = "abc";
    typer->setEnabled(true);
    EXPECT_EQ(text->text, "a");
    // With a frame of 1/60 s a letter costs about 0.117 s, so "b" has arrived by 0.15 s while "c"
    // is due near 0.233 s.
    seconds(0.15);
    EXPECT_EQ(text->text, "ab");
    seconds(0.5);
    EXPECT_EQ(text->text, "abc");
    // One tick sound for each of the three letters.
    EXPECT_EQ(audio::recordedPlays().size(), 3u);

    typer->setEnabled(false);
    typer->message = "";
    audio::clearRecorded();
    // Enabling it again starts over. An empty message has to clear the old "abc" and play no tick.
    typer->setEnabled(true);
    seconds(0.5);
    EXPECT_EQ(text->text, "");
    EXPECT_TRUE(audio::recordedPlays().empty());
}

TEST_F(Mission, TutorialStepsThenTheLevelAndTheDoneFlag) {
    // Overrides the 1 written by the fixture, and has to come before play() for the tutorial to
    // start.
    prefs.setInt("Tutorial", 0);
    const std::string steps = R"(,
    {"type": "Tutorials", "SkipButton": "Steps/Skip", "tutorialPanel": "Steps/Panel"})";
    // The order of the panel's children is the order of the steps: Walk, TakeOff, Climb, Land.
    const std::string objects = R"(,
  {"name": "Steps", "children": [{"name": "Skip"}, {"name": "Panel", "active": false, "children": [
    {"name": "Walk", "active": false}, {"name": "TakeOff", "active": false},
    {"name": "Climb", "active": false}, {"name": "Land", "active": false}]}]})";
    QuestManager& qm = play(1, steps, objects);
    auto& t = *obj("GameManager").getComponent<Tutorials>();
    EXPECT_TRUE(qm.tutorial);
    EXPECT_TRUE(active("Steps/Panel/Walk"));
    EXPECT_TRUE(active("HUD/Joystick"));
    // The scene leaves infoBox active, so it is the tutorial that holds the level's start box
    // back.
    EXPECT_FALSE(active("HUD/infoBox"));
    t.tutorialOk();
    EXPECT_FALSE(active("HUD/Joystick"));
    EXPECT_TRUE(active("Steps/Panel/TakeOff"));
    t.tutorialOk();
    t.tutorialOk();
    EXPECT_TRUE(active("Steps/Panel/Land"));
    // Showing the last step is not enough: the flag is written when that step is confirmed.
    EXPECT_EQ(prefs.getInt("Tutorial"), 0);
    t.tutorialOk();
    EXPECT_EQ(prefs.getInt("Tutorial"), 1);
    EXPECT_FALSE(active("Steps/Panel"));
    EXPECT_FALSE(qm.tutorial);
    EXPECT_EQ(qm.questId, 1);
    // The level's own set-up follows once the tutorial has ended, so its targets and start box
    // appear now.
    EXPECT_EQ(qm.target, (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(active("HUD/infoBox"));

    prefs.setInt("Tutorial", 0);
    play(0, steps, objects);
    obj("GameManager").getComponent<Tutorials>()->tutorialOk();
    obj("GameManager").getComponent<Tutorials>()->Skip();
    EXPECT_FALSE(active("Steps/Panel"));
    EXPECT_FALSE(active("Steps/Skip"));
    // Skipping partway closes the steps and starts the level but leaves the flag at 0, so the
    // tutorial does not count as done.
    EXPECT_EQ(prefs.getInt("Tutorial"), 0);
    EXPECT_EQ(obj("GameManager").getComponent<QuestManager>()->Amount, std::vector<int>{3});
}

TEST_F(Mission, StartOkSendsTheStartEventAndForcesTheWeather) {
    analytics::reset();
    analytics::createDefaultApp();
    // The play scene has no AnalyticsManager of its own, so the one loaded here must still be at
    // work after play() replaces the scene.
    load(R"({"objects": [{"name": "Analytics", "components": [{"type": "AnalyticsManager"}]}]})");
    prefs.setInt("SelectedLvl_", 3);
    play(0).Startok();
    ASSERT_FALSE(analytics::recorded().empty());
    // The 3 comes from "SelectedLvl_", not from the level played, which is 0. NestMode is the
    // analytics name in level 0's row.
    EXPECT_EQ(analytics::recorded().back().name, "LevelStartNumber: 3_NestMode_Character: 1");
    EXPECT_TRUE(active("HUD/Pause"));
    EXPECT_FALSE(active("HUD/infoBox"));

    QuestManager& qm = play(0);
    // Changing questId directly keeps the scene, so going from level 3 to 23 shows that Rain also
    // switches the earlier Wind off. Neither row lists the weather group, so the weather button
    // stays hidden.
    qm.questId = 3;
    qm.Startok();
    EXPECT_TRUE(active("Sky/Wind"));
    EXPECT_FALSE(active("HUD/Weather"));
    qm.questId = 23;
    qm.Startok();
    EXPECT_TRUE(active("Sky/Rain"));
    EXPECT_FALSE(active("Sky/Wind"));
    EXPECT_FALSE(active("HUD/Weather"));
    analytics::reset();
}

// Level 2 opens the rate box instead of the controls; its hide of the stick waits 0.5 s, and
// closing the box before then must not leave the stick hidden.
TEST_F(Mission, ClosingTheLevelTwoRateBoxAtAnyTimeGivesTheStickBack) {
    // Two closing times lie before the 0.5 s hide and two after it, so the box is closed both
    // while the hide is pending and once it has run.
    for (float closeAt : {0.1f, 0.4f, 0.6f, 1.0f}) {
        SCOPED_TRACE(closeAt);
        QuestManager& qm =
            play(2, R"(, {"type": "dogsactive", "joysticks": "Sticks"})", R"(, {"name": "Sticks"})");
        qm.Startok();
        EXPECT_TRUE(active("HUD/rateBox"));
        EXPECT_FALSE(active("HUD/Joystick"));
        seconds(closeAt);
        EXPECT_EQ(active("Sticks"), closeAt < 0.5f);  // the delayed hide itself still runs
        qm.OffRateUS();
        EXPECT_FALSE(active("HUD/rateBox"));
        // Long enough for a hide still pending at 0.1 or 0.4 s to come due, so a late one would
        // show up in the checks below.
        seconds(1);
        EXPECT_TRUE(active("Sticks"));
        EXPECT_TRUE(active("HUD/Joystick"));
        EXPECT_TRUE(active("HUD/Attackbtn"));
    }
}

TEST_F(Mission, TheFerryClosesLevelTwelveAfterASecond) {
    QuestManager& qm = play(0, R"(, {"type": "PointsAndDestinations"})");
    // The level is changed after loading because the closing action reads questId when it runs.
    qm.questId = 12;
    obj("GameManager").getComponent<PointsAndDestinations>()->Action();
    seconds(0.9);
    EXPECT_EQ(world.sceneName(), "test");
    seconds(0.2);
    // 13 is the carriesTo value in row 12, where the level's number is 11.
    EXPECT_EQ(prefs.getInt("Quest"), 13);
    EXPECT_EQ(world.sceneName(), "Loading");
}

// Fixture for the rating dialog. It puts its own function in place of the one that opens links, so
// that addresses are recorded and nothing is launched.
class RateUs : public WorldTest {
  public:
    RateUs() {
        links::setSpawner([this](const std::vector<std::string>& argv) {
            // The address is the last argument of the command. Returning true reports a successful
            // launch.
            opened.push_back(argv.back());
            return true;
        });
    }
    // The replacement captures this fixture and is held outside it, so leaving it in place would
    // let a later link call into a destroyed object.
    ~RateUs() override { links::resetSpawner(); }
    std::vector<std::string> opened;

  protected:
    // Builds the dialog with five star images and both buttons, and empties the record so that a
    // test sees just the links it causes.
    RateUsStarManager& dialog() {
        std::string stars;
        for (int i = 0; i < 5; ++i)
            stars += std::string(i ? "," : "") + R"({"name": "S)" + std::to_string(i) +
                     R"(", "components": [{"type": "Image"}]})";
        load(R"({"objects": [{"name": "Rate", "components": [{"type": "RateUsStarManager",
            "stars": ["Rate/S0", "Rate/S1", "Rate/S2", "Rate/S3", "Rate/S4"],
            "buttonRateUs": "Rate/Store", "buttonWriteUs": "Rate/Mail", "mailto": "team@example.org",
            "subject": "Hi there", "body": "A & B"}],
          "children": [)" +
             stars + R"(, {"name": "Store"}, {"name": "Mail"}]}]})");
        opened.clear();
        return *obj("Rate").getComponent<RateUsStarManager>();
    }
    float alpha(int i) { return obj("Rate/S" + std::to_string(i)).getComponent<Image>()->alpha(); }
};

TEST_F(RateUs, StarsChooseTheStoreOrTheMail) {
    RateUsStarManager& r = dialog();
    EXPECT_FLOAT_EQ(alpha(0), 1);
    EXPECT_FLOAT_EQ(alpha(1), 0);
    EXPECT_FALSE(obj("Rate/Mail").activeSelf());
    // OnClicked takes an index counted from 0, so this is two stars: too few for the store, and
    // the mail button appears instead.
    r.OnClicked(1);
    EXPECT_FLOAT_EQ(alpha(1), 1);
    EXPECT_FLOAT_EQ(alpha(2), 0);
    EXPECT_TRUE(obj("Rate/Mail").activeSelf());
    EXPECT_FALSE(obj("Rate/Store").activeSelf());
    r.OnClicked(2);
    EXPECT_FALSE(obj("Rate/Mail").activeSelf());
    EXPECT_TRUE(obj("Rate/Store").activeSelf());
    // Index 2 is the third star, so a threshold of 3 includes the star it names.
    r.numberOfStarsToAcceptReview = 3;
    r.OnClicked(2);
    EXPECT_TRUE(obj("Rate/Store").activeSelf());

    r.test();
    // test() moves through the stars over time; after 2.6 s the fourth is lit and the fifth is
    // not.
    seconds(2.6);
    EXPECT_FLOAT_EQ(alpha(3), 1);
    EXPECT_FLOAT_EQ(alpha(4), 0);
    EXPECT_TRUE(obj("Rate/Store").activeSelf());

    r.Rateus();
    r.SendEmail();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], "https://play.google.com/store/apps/details?id=com.marlowind.seagull");
    // Spaces and the ampersand have to be percent-encoded. A plain & in "A & B" would end the body
    // field after "A " and begin another one.
    EXPECT_EQ(opened[1], "mailto:team@example.org?subject=Hi%20there&body=A%20%26%20B");
    EXPECT_TRUE(logged("url to open : mailto:team@example.org"));
    // Other schemes are refused before anything is launched, so the record still holds two
    // entries.
    EXPECT_FALSE(openLink("file:///etc/passwd"));
    EXPECT_FALSE(openLink("javascript:alert(1)"));
    EXPECT_EQ(opened.size(), 2u);
}

}  // namespace
}  // namespace mw::test

namespace mw::test {
namespace {

TEST(MinimapPanel, WorldPointsLandAroundTheGullAndStayInsideThePanel) {
    struct Case {
        Vec2 world, centre;
        Vec2 expected;
    } cases[] = {
        {{10, 0}, {0, 0}, {80, 0}},       // 60 m to the edge of a 480-unit half panel: 8 per metre
        {{0, -30}, {0, 0}, {0, -240}},    // south is down
        {{500, 0}, {0, 0}, {441.6f, 0}},  // far away: held at the edge
        {{-5, 25}, {-5, 20}, {0, 40}},    // relative to the gull
    };
    for (const Case& c : cases) {
        // The offset from the centre is multiplied by 480 / 60 = 8: a point 5 m north of the gull
        // lands at 40. At 500 m the result would be 4000, so it is held at 441.6, which is 0.92 of
        // the half panel.
        const Vec2 p = MinimapPanel::mapPoint(c.world, c.centre, 60, 480);
        EXPECT_NEAR(p.x, c.expected.x, 0.01f);
        EXPECT_NEAR(p.y, c.expected.y, 0.01f);
    }
}

// The map stays north up; the gull's arrow picture is the one nearest its facing.
TEST(MinimapPanel, TheGullsArrowFollowsItsHeadingClockwiseFromNorth) {
    // Sixteen pictures make steps of 22.5 degrees, so the change falls at 11.25. A forward of
    // (0.2, 0, 1) is about 11.3 degrees and gives 1, while its mirror image gives -1, which wraps
    // to 15. About -2.9 degrees still rounds to 0.
    struct Case {
        Vec3 forward;
        int index;
    } cases[] = {{{0, 0, 1}, 0},    {{1, 0, 0}, 4},      {{0, 0, -1}, 8},    {{-1, 0, 0}, 12},
                 {{0.2f, 0, 1}, 1}, {{-0.05f, 0, 1}, 0}, {{-0.2f, 0, 1}, 15}};
    for (const Case& c : cases)
        EXPECT_EQ(MinimapPanel::headingIndex(c.forward, 16), c.index) << c.forward.x << ", " << c.forward.z;
}

}  // namespace
}  // namespace mw::test

/*
 * Checks how saved progress decides which levels the map opens, and what winning, skipping or
 * choosing a level writes back. A test first picks a mode through a short-lived menu scene, then
 * writes its preferences, then builds the map with openMap() or calls the progress code directly.
 * The mode and the preferences outlast each scene load, and that is how the steps are connected.
 * Each mode has its own key for the level to play next, and opening the map copies that key into
 * SavedQuest, the bound up to which levels are open.
 */
#include <gtest/gtest.h>

#include "flow/CLManager.h"
#include "flow/LevelStop.h"
#include "flow/mainmenu.h"
#include "mission/CLProgress.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/render/Texture.h"
#include "platform/ui/Ui.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

// These three tables share one index: 0 nest, 1 beach, 2 sea. Level numbers have gaps between the
// modes: the nest has 0 to 6, the beach 10 to 17 and the sea 20 to 23.
const int kFirst[] = {0, 10, 20};
const int kButtons[] = {7, 8, 4};
const char* kPanel[] = {"Nest", "Beach", "Sea"};

// A level map like the game's: three panels of buttons, each with its icons and the lock.
class LevelMap : public WorldTest {
  protected:
    // Each button gets a picture file of its own, though all hold the same white pixel. The tests
    // compare sprite names, so separate files are what tell one icon from another and from the
    // lock.
    LevelMap() {
        const std::string png = image::encodePng(1, 1, 4, std::vector<uint8_t>{255, 255, 255, 255}.data());
        content("sprites/lock.png", png);
        for (int m = 0; m < 3; ++m)
            for (int k = 0; k < kButtons[m]; ++k)
                content("sprites/" + icon(m, k) + ".png", png);
        content("scenes/Loading.json", R"({"objects": [{"name": "LoadingScreen"}]})");
        content("scenes/InAppPurchase.json", R"({"objects": [{"name": "Wardrobe"}]})");
    }
    // Serves both as the file name and as the sprite name expected later: icon(1, 2) is "Beach2",
    // the picture of level 12.
    static std::string icon(int m, int k) { return std::string(kPanel[m]) + std::to_string(k); }

    // The main menu of an earlier scene, with one mode chosen; the menu itself is gone after.
    void chooseMode(const char* setter) {
        // Loading the map later replaces this scene, so the mode must be held outside the menu
        // object for the map to see it.
        load(R"({"objects": [{"name": "Menu", "components": [{"type": "mainmenu"}]}]})");
        obj("Menu").getComponent<mainmenu>()->callOp(setter);
    }

    // Builds the whole map as JSON from the tables above, loads it, and runs one frame so that the
    // components have set themselves up before a test looks at them.
    void openMap() {
        Json panels = Json::array(), containers = Json::array(), objects = Json::array();
        Json icons[3];
        for (int m = 0; m < 3; ++m) {
            Json buttons = Json::array();
            icons[m] = Json::array();
            for (int k = 0; k < kButtons[m]; ++k) {
                icons[m].push_back("sprites/" + icon(m, k) + ".png");
                const int level = kFirst[m] + k;
                const std::string path =
                    "Map/Canvas/" + std::string(kPanel[m]) + "/Buttons/L" + std::to_string(level);
                // The order of the children matters: StopStates reads label, star and padlock as
                // children 0, 1 and 2. Buttons are 150 wide and 160 apart, so a press at one
                // centre cannot hit its neighbour. A click runs two operations in order: Lvls
                // saves the level number plus one, then CLManager receives the plain level number.
                buttons.push_back(
                    {{"name", "L" + std::to_string(level)},
                     {"children",
                      {{{"name", "Label"}, {"components", {{{"type", "Text"}}}}},
                       {{"name", "Star"}, {"active", false}},
                       {{"name", "LockFace"}, {"active", false}, {"components", {{{"type", "Image"}}}}}}},
                     {"components",
                      {{{"type", "RectTransform"},
                        {"anchoredPosition", {-600 + 160 * k, 0}},
                        {"sizeDelta", {150, 150}}},
                       {{"type", "LevelStop"},
                        {"label", path + "/Label"},
                        {"badge", path + "/Star"},
                        {"lockFace", path + "/LockFace"}},
                       {{"type", "Image"}},
                       {{"type", "Lvls"}, {"lvln", level + 1}},
                       {{"type", "Button"},
                        {"onClick",
                         {{{"target",
                            "Map/Canvas/" + std::string(kPanel[m]) + "/Buttons/L" + std::to_string(level)},
                           {"component", "Lvls"},
                           {"op", "setLvl"}},
                          {{"target", "Map"},
                           {"component", "CLManager"},
                           {"op", "setLevel"},
                           {"arg", level}}}}}}}});
            }
            // Panels start inactive, so an active one after loading was opened by the map for the
            // chosen mode.
            objects.push_back({{"name", kPanel[m]},
                               {"active", false},
                               {"components", {{{"type", "RectTransform"}}}},
                               {"children", {{{"name", "Buttons"}, {"children", buttons}}}}});
            // Panels and button containers are added in the same nest, beach, sea order, so an
            // index means the same mode in both lists.
            panels.push_back(std::string("Map/Canvas/") + kPanel[m]);
            containers.push_back(std::string("Map/Canvas/") + kPanel[m] + "/Buttons");
        }
        // The camera's volume is 1.0 here, so that a different volume after loading can only come
        // from the saved music setting.
        Json scene = {
            {"objects",
             {{{"name", "Camera"},
               {"tag", "MainCamera"},
               {"components", {{{"type", "Camera"}}, {{"type", "AudioSource"}, {"volume", 1.0}}}}},
              {{"name", "Map"},
               {"components",
                {{{"type", "CLManager"},
                  {"allLevelPanles", panels},
                  {"allcontainer", containers},
                  {"NestModelevelIcons", icons[0]},
                  {"BeachModelevelIcons", icons[1]},
                  {"SeaModelevelIcons", icons[2]},
                  {"lockImage", "sprites/lock.png"}}}},
               {"children",
                {{{"name", "Canvas"}, {"components", {{{"type", "Canvas"}}}}, {"children", objects}}}}}}}};
        load(scene.dump());
        frames(1);
    }

    GameObject& button(int level) {
        // Picks the panel from the level's range: 12 gives index 1, so the path ends in
        // Beach/Buttons/L12. The numbers between the ranges, such as 8, have no button.
        const int m = level >= 20 ? 2 : level >= 10 ? 1 : 0;
        return obj("Map/Canvas/" + std::string(kPanel[m]) + "/Buttons/L" + std::to_string(level));
    }
    // The levels whose buttons take a press.
    std::vector<int> openLevels(int m) {
        std::vector<int> out;
        for (int k = 0; k < kButtons[m]; ++k)
            if (button(kFirst[m] + k).getComponent<Button>()->interactable) out.push_back(kFirst[m] + k);
        return out;
    }
};

// One row of the rules: preferences before, one step, preferences after. The questId is used by
// Win and Skip but not by OpenMap, and `next` is compared after Win alone.
struct ProgressCase {
    const char* name;
    const char* mode;  // the menu's setter
    std::vector<std::pair<const char*, int>> before;
    enum Step { OpenMap, Win, Skip } step;
    int questId;  // won or skipped level
    std::vector<std::pair<const char*, int>> after;
    CLProgress::AfterWin next = CLProgress::AfterWin::Stay;
};

// LevelMap already brings the test base class, so only the parameter interface is added;
// TestWithParam would bring that base a second time.
class ProgressRules : public LevelMap, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(ProgressRules, KeysFollowTheRules) {
    const ProgressCase& c = GetParam();
    chooseMode(c.mode);
    // Written after the mode is chosen, so the row's own values are the last ones in place before
    // the step.
    for (auto& [k, v] : c.before)
        Prefs::setInt(k, v);
    if (c.step == ProgressCase::OpenMap) {
        openMap();
    } else if (c.step == ProgressCase::Win) {
        int questId = c.questId;
        EXPECT_EQ(CLProgress::advanceAfterWin(questId), c.next);
    } else {
        load(R"({"objects": [{"name": "Manager", "components": [{"type": "CLProgress"}]}]})");
        obj("Manager").getComponent<CLProgress>()->updateLevel("Quest", c.questId);
    }
    for (auto& [k, v] : c.after)
        EXPECT_EQ(Prefs::getInt(k), v) << k;
}

// The first level of a mode is its starting key, so a fresh beach map ends with 10 in both keys. A
// win sets the mode key to the won level plus one, even downwards: winning 2 with the key at 5
// gives 3. With the key already on the mode's last level, 6 or 23, it stays and the player goes to
// the main menu. Skipping 3 sets Quest to 4 and raises SavedQuest to 4 if it was lower, so 2
// becomes 4 but 6 stays; the mode key is left alone.
const ProgressCase kProgress[] = {
    {"first_nest_map",
     "SetNestMode",
     {},
     ProgressCase::OpenMap,
     0,
     {{"CurrentNestMode", 0}, {"SavedQuest", 0}}},
    {"first_beach_map",
     "SetBeachMode",
     {},
     ProgressCase::OpenMap,
     0,
     {{"CurrentBeachMode", 10}, {"SavedQuest", 10}}},
    {"first_sea_map",
     "SetSeaMode",
     {},
     ProgressCase::OpenMap,
     0,
     {{"CurrentSeaMode", 20}, {"SavedQuest", 20}}},
    {"map_overwrites_saved_quest_downwards",
     "SetNestMode",
     {{"CurrentNestMode", 2}, {"SavedQuest", 4}},
     ProgressCase::OpenMap,
     0,
     {{"CurrentNestMode", 2}, {"SavedQuest", 2}}},
    {"won_level_lowers_the_key",
     "SetNestMode",
     {{"CurrentNestMode", 5}},
     ProgressCase::Win,
     2,
     {{"CurrentNestMode", 3}},
     CLProgress::AfterWin::LevelMap},
    {"won_beach_level_opens_the_next",
     "SetBeachMode",
     {{"CurrentBeachMode", 12}, {"Quest", 12}},
     ProgressCase::Win,
     12,
     {{"CurrentBeachMode", 13}, {"Quest", 12}},
     CLProgress::AfterWin::LevelMap},
    {"nest_last_level_stays",
     "SetNestMode",
     {{"CurrentNestMode", 6}},
     ProgressCase::Win,
     3,
     {{"CurrentNestMode", 6}},
     CLProgress::AfterWin::MainMenu},
    {"sea_last_level_stays",
     "SetSeaMode",
     {{"CurrentSeaMode", 23}},
     ProgressCase::Win,
     23,
     {{"CurrentSeaMode", 23}},
     CLProgress::AfterWin::MainMenu},
    {"free_mode_win_goes_home",
     "SetFreeMode",
     {},
     ProgressCase::Win,
     24,
     {{"Quest", 0}},
     CLProgress::AfterWin::MainMenu},
    {"skip_raises_saved_quest",
     "SetNestMode",
     {{"SavedQuest", 2}, {"CurrentNestMode", 2}},
     ProgressCase::Skip,
     3,
     {{"Quest", 4}, {"SavedQuest", 4}, {"CurrentNestMode", 2}}},
    {"skip_never_lowers_saved_quest",
     "SetNestMode",
     {{"SavedQuest", 6}},
     ProgressCase::Skip,
     3,
     {{"Quest", 4}, {"SavedQuest", 6}}},
};
// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(LevelProgress, ProgressRules, ::testing::ValuesIn(kProgress),
                         [](const auto& i) { return std::string(i.param.name); });

// Skipping level 4 raises the bound to 5 but leaves the mode key at 3. Opening the map copies the
// key over the bound, so levels 4 and 5 are closed again and 0 to 3 remain.
TEST_F(LevelMap, SkipThenReopenResetsTheBoundFromTheModeKey) {
    chooseMode("SetNestMode");
    Prefs::setInt("CurrentNestMode", 3);
    load(R"({"objects": [{"name": "Manager", "components": [{"type": "CLProgress"}]}]})");
    obj("Manager").getComponent<CLProgress>()->updateLevel("Quest", 4);
    EXPECT_EQ(Prefs::getInt("SavedQuest"), 5);
    EXPECT_TRUE(logged("Proceed to level : 5"));
    openMap();
    EXPECT_EQ(Prefs::getInt("SavedQuest"), 3);
    EXPECT_EQ(openLevels(0), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(LevelMap, FreshInstallUnlocksOnlyEachModesFirstLevel) {
    const char* setters[] = {"SetNestMode", "SetBeachMode", "SetSeaMode"};
    // All three modes run on one set of preferences, which also shows that opening one mode's map
    // does not unlock levels in another.
    for (int m = 0; m < 3; ++m) {
        chooseMode(setters[m]);
        openMap();
        EXPECT_TRUE(obj(std::string("Map/Canvas/") + kPanel[m]).activeSelf());
        EXPECT_EQ(openLevels(m), (std::vector<int>{kFirst[m]})) << kPanel[m];
        // A sprite's name is its file name without folder and extension, hence "lock" for
        // sprites/lock.png.
        EXPECT_EQ(button(kFirst[m]).getComponent<Image>()->sprite->name, icon(m, 0));
        EXPECT_EQ(button(kFirst[m] + 1).getComponent<Image>()->sprite->name, "lock");
    }
    EXPECT_TRUE(logged("beach  mode0"));
    EXPECT_TRUE(logged("call Beach0"));
}

TEST_F(LevelMap, NestKeyThreeShowsFourIconsAndRefusesLevelFour) {
    chooseMode("SetNestMode");
    Prefs::setInt("CurrentNestMode", 3);
    // Must be saved before the map opens, since the volume is checked right after loading with
    // nothing else to apply it.
    Prefs::setFloat("music", 0.25f);
    openMap();
    EXPECT_EQ(openLevels(0), (std::vector<int>{0, 1, 2, 3}));
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(button(k).getComponent<Image>()->sprite->name, k <= 3 ? icon(0, k) : "lock") << k;
    EXPECT_FALSE(obj("Map/Canvas/Beach").activeSelf());
    EXPECT_FLOAT_EQ(obj("Camera").getComponent<AudioSource>()->volume, 0.25f);

    // Calls the manager directly, past the button that takes no press, to show that the manager
    // refuses a locked level by itself. The scene name "test" is the one a scene loaded from text
    // carries, so it proves that nothing was loaded, and Quest stays 0.
    obj("Map").getComponent<CLManager>()->setLevel(4);
    frames(1);
    EXPECT_TRUE(logged("Level locked"));
    EXPECT_EQ(world.sceneName(), "test");
    EXPECT_EQ(Prefs::getInt("Quest"), 0);
}

TEST_F(LevelMap, ChosenLevelWritesQuestAndLoadsTheLoadingScene) {
    chooseMode("SetBeachMode");
    Prefs::setInt("CurrentBeachMode", 12);
    openMap();
    // One click runs both of the button's operations: SelectedLvl_ gets 12 + 1 = 13 and Quest gets
    // 12. The new scene is in place after the next frame.
    ASSERT_TRUE(ui::click(world, "Map/Canvas/Beach/Buttons/L12"));
    EXPECT_EQ(Prefs::getInt("Quest"), 12);
    EXPECT_EQ(Prefs::getInt("SelectedLvl_"), 13);
    frames(1);
    EXPECT_EQ(world.sceneName(), "Loading");
}

// What each stop of the map shows, from the saved state: W won (below the mode key, starred),
// N next to play (pulsing), L locked (padlock, number hidden, takes no press).
struct StopCase {
    const char* name;
    const char* mode;
    std::vector<std::pair<const char*, int>> saved;
    // One letter for each button of the mode, from its first level on.
    const char* stops;
};

class StopStates : public LevelMap, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopStates, FollowTheModeKey) {
    const StopCase& c = GetParam();
    chooseMode(c.mode);
    for (auto& [k, v] : c.saved)
        Prefs::setInt(k, v);
    openMap();
    // The mode is a plain character pointer, so one side is made a std::string to compare the text
    // and not the addresses.
    const int m = c.mode == std::string("SetNestMode") ? 0 : c.mode == std::string("SetBeachMode") ? 1 : 2;
    // A row with too few or too many letters stops here, before it could be taken for a wrong map.
    ASSERT_EQ(std::string(c.stops).size(), static_cast<size_t>(kButtons[m]));
    std::string seen;
    for (int k = 0; k < kButtons[m]; ++k) {
        GameObject& b = button(kFirst[m] + k);
        const auto state = b.getComponent<LevelStop>()->state();
        // The state is turned into a letter once, and the button, number, star and padlock are
        // then all checked against it, so a stop that looks open but takes no press fails.
        const char code = state == LevelStop::State::Won ? 'W' : state == LevelStop::State::Next ? 'N' : 'L';
        seen += code;
        const std::string at = std::to_string(kFirst[m] + k);
        EXPECT_EQ(b.getComponent<Button>()->interactable, code != 'L') << at;
        EXPECT_EQ(b.transform().child(0)->gameObject().activeSelf(), code != 'L') << at;  // the number
        EXPECT_EQ(b.transform().child(1)->gameObject().activeSelf(), code == 'W') << at;  // the star
        EXPECT_EQ(b.transform().child(2)->gameObject().activeSelf(), code == 'L') << at;  // the padlock
    }
    EXPECT_EQ(seen, c.stops);
}

// With the nest key at 3, levels 0 to 2 are won, 3 is next and 4 to 6 are locked. The beach key 12
// counts from 10, so two stops are won before the next one. A key on the last level shows that
// level as next, since won means below the key. In the stale row the bound 5 has no effect,
// because opening the map sets it back to the key, 2.
const StopCase kStops[] = {
    {"fresh_nest", "SetNestMode", {}, "NLLLLLL"},
    {"nest_key_three", "SetNestMode", {{"CurrentNestMode", 3}}, "WWWNLLL"},
    {"nest_key_at_the_last_level", "SetNestMode", {{"CurrentNestMode", 6}}, "WWWWWWN"},
    {"stale_bound_above_the_key", "SetNestMode", {{"CurrentNestMode", 2}, {"SavedQuest", 5}}, "WWNLLLL"},
    {"fresh_beach", "SetBeachMode", {}, "NLLLLLLL"},
    {"beach_key_twelve", "SetBeachMode", {{"CurrentBeachMode", 12}}, "WWNLLLLL"},
    {"sea_key_at_the_last_level", "SetSeaMode", {{"CurrentSeaMode", 23}}, "WWWN"},
};
INSTANTIATE_TEST_SUITE_P(LevelMapStops, StopStates, ::testing::ValuesIn(kStops),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(LevelMap, NextStopPulsesAndALockedOneShakesWithoutChoosingIt) {
    chooseMode("SetNestMode");
    Prefs::setInt("CurrentNestMode", 1);
    openMap();
    GameObject& next = button(1);
    std::vector<float> scales;
    // Samples 40 frames and keeps the extremes, so the check does not depend on where in its swing
    // the pulse starts. The scale must go both below and above 1, while the won stop beside it
    // keeps exactly 1.
    for (int i = 0; i < 40; ++i) {
        frames(1);
        scales.push_back(next.transform().localScale().x);
    }
    const auto [lo, hi] = std::minmax_element(scales.begin(), scales.end());
    EXPECT_LT(*lo, 0.97f);
    EXPECT_GT(*hi, 1.03f);
    EXPECT_FLOAT_EQ(button(0).transform().localScale().x, 1.0f);

    // A press on the locked level 3: no choice made, no "Level locked", only the shake.
    GameObject& locked = button(3);
    auto* rt = locked.getComponent<RectTransform>();
    // Remembered before the press, so the end of the test can ask for exactly this place again.
    const Vec2 home = rt->anchoredPosition;
    const Rect r = rt->windowRect(Screen::width(), Screen::height());
    // A real mouse press at the button's centre, held for one frame and then released, is used
    // instead of ui::click so that the stop receives the pointer itself. Three frames later the
    // shake must still be running.
    Input::injectMousePosition({r.x + r.w / 2, r.y + r.h / 2});
    Input::injectMouseButton(0, true);
    frames(1);
    Input::injectMouseButton(0, false);
    frames(3);
    EXPECT_TRUE(locked.getComponent<LevelStop>()->shaking());
    EXPECT_NE(rt->anchoredPosition.x, home.x);
    EXPECT_FALSE(logged("Level locked"));
    // Still 0, so the button's first operation did not run either; a locked stop stops the whole
    // click and not just the level choice.
    EXPECT_EQ(Prefs::getInt("SelectedLvl_"), 0);
    EXPECT_EQ(world.sceneName(), "test");
    // Long enough for the shake to end. The position is compared exactly, because a small
    // remainder would add up over repeated presses.
    frames(40);
    EXPECT_FALSE(locked.getComponent<LevelStop>()->shaking());
    EXPECT_EQ(rt->anchoredPosition.x, home.x);
    // An open stop does not shake when pressed; it is chosen.
    EXPECT_FALSE(button(1).getComponent<LevelStop>()->shaking());
}

TEST_F(LevelMap, BackControlReturnsToTheWardrobe) {
    chooseMode("SetSeaMode");
    openMap();
    // Goes back by the manager's own operation; the scene change is seen after one frame, as with
    // choosing a level.
    obj("Map").getComponent<CLManager>()->home();
    frames(1);
    EXPECT_EQ(world.sceneName(), "InAppPurchase");
}

}  // namespace
}  // namespace mw::test

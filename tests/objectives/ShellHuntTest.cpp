/*
 * Exercises the free-mode shell hunt at two levels. The first tests call the exploration functions
 * directly and compare the returned payments with what lands in the stored preferences. The later
 * ones load a small scene with a gull, two shells and a UI, choose the mode through the menu, then
 * move the gull and let simulated time carry the contact through to the counter, toast and score.
 * Both levels share the preference store, which outlives a scene load, so a find from one flight
 * shows up in the next.
 */
#include <gtest/gtest.h>

#include "flow/mainmenu.h"
#include "gamecore/DateText.h"
#include "gamecore/Exploration.h"
#include "objectives/ShellHunt.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Ui.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

using Exploration = WorldTest;

// Free mode's shells: each pays once, the last one pays the bonus, and what was found stays
// found in the store.
TEST_F(Exploration, EachShellPaysOnceAndTheLastOnePaysTheBonus) {
    // Stops one short of the full set, so the bonus can be checked on its own below.
    for (int s = 0; s < exploration::kShells - 1; ++s) {
        const auto f = exploration::collect(s);
        ASSERT_TRUE(f.isNew) << s;
        EXPECT_EQ(f.coins, exploration::kCoinsPerShell);
        EXPECT_FALSE(f.completed);
    }
    EXPECT_EQ(exploration::foundCount(), exploration::kShells - 1);
    EXPECT_EQ(Prefs::getInt("TotalScore"), (exploration::kShells - 1) * exploration::kCoinsPerShell);

    // Found again, or no shell at all: nothing paid, nothing marked.
    for (int s : {0, 5, -1, exploration::kShells, 31}) {
        // 0 and 5 were collected above, while -1 and kShells lie just outside the valid ids. 31
        // would still fit as a bit of a 32-bit store, so the id itself has to be range-checked.
        const auto f = exploration::collect(s);
        EXPECT_FALSE(f.isNew) << s;
        EXPECT_EQ(f.coins, 0) << s;
    }
    const auto last = exploration::collect(exploration::kShells - 1);
    EXPECT_TRUE(last.completed);
    // The bonus comes in the same returned amount as the last shell's own coins.
    EXPECT_EQ(last.coins, exploration::kCoinsPerShell + exploration::kCoinsForAll);
    EXPECT_EQ(Prefs::getInt("TotalScore"),
              exploration::kShells * exploration::kCoinsPerShell + exploration::kCoinsForAll);
    EXPECT_EQ(Prefs::getInt("ShellsAllPaid"), 1);

    // A store with stray bits past the last shell counts only the shells.
    Prefs::setInt("ShellsFound", -1);
    // -1 sets every bit, so a plain bit count would give 32 instead of the 30 shells.
    EXPECT_EQ(exploration::foundCount(), exploration::kShells);
}

TEST_F(Exploration, TheFirstFlightPaysOncePerLocalDay) {
    // One minute before midnight: the two-minute step below reaches 00:01 on the 16th, which shows
    // that the calendar date decides, not 24 elapsed hours.
    GameClock::set(*parseLocalDateTime("2030-06-15 23:59:00"));
    EXPECT_FALSE(exploration::firstFlightPaidToday());
    EXPECT_EQ(exploration::payFirstFlight(), exploration::kFirstFlightCoins);
    EXPECT_TRUE(exploration::firstFlightPaidToday());
    EXPECT_EQ(exploration::payFirstFlight(), 0);
    EXPECT_EQ(Prefs::getInt("TotalScore"), exploration::kFirstFlightCoins);
    GameClock::advance(std::chrono::minutes(2));  // past midnight
    EXPECT_FALSE(exploration::firstFlightPaidToday());
    EXPECT_EQ(exploration::payFirstFlight(), exploration::kFirstFlightCoins);
    EXPECT_EQ(Prefs::getString("FirstFlightDay"), "2030-06-16");
    // The clock was set through static calls, so it is handed back before the test ends.
    GameClock::useSystem();
}

class ShellHuntTest : public WorldTest {
  protected:
    void loadPlay(bool freeMode) {
        load(R"({"objects": [
          {"name": "Menu", "components": [{"type": "mainmenu"}]},
          {"name": "Shells", "active": false, "children": [
            {"name": "A", "transform": {"position": [0, 0, 3]},
             "components": [{"type": "SphereCollider", "isTrigger": true}, {"type": "Shell", "id": 4}]},
            {"name": "B", "transform": {"position": [0, 0, 9]},
             "components": [{"type": "SphereCollider", "isTrigger": true}, {"type": "Shell", "id": 7}]}]},
          {"name": "Gull", "tag": "Player", "components": [{"type": "SphereCollider"}]},
          {"name": "UI", "components": [{"type": "Canvas"}], "children": [
            {"name": "Count", "active": false, "children": [
              {"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
            {"name": "Toast", "active": false, "children": [
              {"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]},
          {"name": "Hunt", "components": [{"type": "ShellHunt", "shells": "Shells", "counterPanel": "UI/Count",
             "counter": "UI/Count/Text", "toast": "UI/Toast", "toastText": "UI/Toast/Text"}]}]})");
        // The mode must be chosen before the first frame runs.
        if (freeMode) obj("Menu").getComponent<mainmenu>()->SetFreeMode();
        frames(1);
    }
    std::string text(const std::string& path) { return obj(path).getComponent<Text>()->text; }
};

TEST_F(ShellHuntTest, AFindIsCountedPaidAndSaidAndStaysFoundInTheNextFlight) {
    loadPlay(true);
    EXPECT_TRUE(obj("Shells").activeSelf());
    EXPECT_TRUE(obj("UI/Count").activeSelf());
    // The total is the full set of shells, not the two placed in this scene.
    EXPECT_EQ(text("UI/Count/Text"), "Shells 0/30");

    // Puts the gull on shell A; B, six units further on, must stay.
    obj("Gull").transform().setPosition({0, 0, 3});
    seconds(0.1);
    EXPECT_FALSE(obj("Shells/A").activeSelf());
    EXPECT_TRUE(obj("Shells/B").activeSelf());
    EXPECT_EQ(text("UI/Count/Text"), "Shells 1/30");
    EXPECT_TRUE(obj("UI/Toast").activeSelf());
    EXPECT_EQ(text("UI/Toast/Text"), "Shell found! +10 coins  (1/30)");
    EXPECT_EQ(prefs.getInt("TotalScore"), 10);
    seconds(3);
    EXPECT_FALSE(obj("UI/Toast").activeSelf());

    // The reload puts the gull back at the origin, so A can only be hidden because of the stored
    // find.
    loadPlay(true);
    EXPECT_FALSE(obj("Shells/A").activeSelf()) << "found in an earlier flight";
    EXPECT_TRUE(obj("Shells/B").activeSelf());
    EXPECT_EQ(text("UI/Count/Text"), "Shells 1/30");
}

TEST_F(ShellHuntTest, CareerLevelsLeaveTheShellsAsleep) {
    loadPlay(false);
    EXPECT_FALSE(obj("Shells").activeSelf());
    EXPECT_FALSE(obj("UI/Count").activeSelf());
    // The same spot that collects A in free mode.
    obj("Gull").transform().setPosition({0, 0, 3});
    seconds(0.1);
    EXPECT_EQ(prefs.getInt("ShellsFound"), 0);
}

}  // namespace
}  // namespace mw::test

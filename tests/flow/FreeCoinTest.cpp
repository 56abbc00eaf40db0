/*
 * Checks the free-coin rewards of the menu scene against a clock pinned just after noon. A test
 * raises a reward, lets one frame pass and reads the outcome from the saved keys and from the
 * labels, buttons and timers on screen. Three paid rewards of 100 coins start a cooldown whose end
 * time is kept in Firstdate, so the tests move the clock or rewrite that key to reach each stage.
 * Keys that the menu should find at start-up are set before it is opened.
 */
#include "ads/MediationManager.h"
#include "flow/FlowTestScenes.h"
#include "flow/mainmenu.h"
#include "platform/ui/Ui.h"

namespace mw::test {
namespace {

using namespace std::chrono_literals;

class FreeCoins : public WorldTest {
  protected:
    // The quarter second matters: the stored end time has whole seconds only, so after the third
    // reward 23:59:59.75 is left and shows as 23:59:59. Starting at exactly 12:00:00 would leave
    // one whole day, which the hours do not count.
    FreeCoins() : clock(localTime("2030-06-15 12:00:00") + 250ms) {
        writeTone(contentDir, "sounds/click.wav", "click");
    }

    void openMenu() {
        load(kCoinMenuScene);
        frames(1);
    }
    // What the advert side does when a rewarded video pays out.
    void reward() {
        // The flag is set before the event is raised, because the flag is what marks a reward as
        // owed; the event only makes an open menu look at it.
        prefs.setInt("WatchYes", 1);
        MediationManager::FreeCoins.raise();
        frames(1);
    }
    Text& label(const char* path) { return *obj(path).getComponent<Text>(); }
    Button& button(const char* path) { return *obj(path).getComponent<Button>(); }
    void expectCooling(bool cooling) {
        EXPECT_EQ(obj("UI/Timer").activeSelf(), cooling);
        EXPECT_EQ(obj("UI/Shop/Timer1").activeSelf(), cooling);
        EXPECT_EQ(button("UI/Coin").interactable, !cooling);
        EXPECT_EQ(button("UI/Shop/Coin1").interactable, !cooling);
    }

    PinnedClock clock;
};

TEST_F(FreeCoins, ThreeGrantsThenTheCountdownFrom235959) {
    openMenu();
    reward();
    reward();
    EXPECT_EQ(prefs.getInt("TotalScore"), 200);
    EXPECT_EQ(prefs.getInt("watchv"), 2);
    expectCooling(false);
    EXPECT_TRUE(obj("UI/Added").activeSelf());

    reward();
    EXPECT_EQ(prefs.getInt("TotalScore"), 300);
    EXPECT_EQ(prefs.getInt("watchv"), 3);
    EXPECT_EQ(prefs.getInt("watchtime"), 1);
    EXPECT_EQ(prefs.getString("Firstdate"), "2030-06-16 12:00:00");
    EXPECT_EQ(prefs.getInt("WatchYes"), 0);
    expectCooling(true);
    EXPECT_EQ(label("UI/Timer").text, "23:59:59");
    EXPECT_EQ(label("UI/Shop/Timer1").text, "23:59:59");
    EXPECT_EQ(label("UI/Score").text, "300");
    EXPECT_EQ(label("UI/Shop/Score1").text, "300");
    EXPECT_FALSE(ui::click(world, "UI/Coin"));
}

TEST_F(FreeCoins, AFourthRewardIsConsumedButNotPaid) {
    openMenu();
    for (int i = 0; i < 4; ++i)
        reward();
    EXPECT_EQ(prefs.getInt("TotalScore"), 300);
    EXPECT_EQ(prefs.getInt("watchv"), 3);
    // The flag is cleared although nothing was paid, so the fourth reward cannot be paid out
    // later, when the cooldown ends.
    EXPECT_EQ(prefs.getInt("WatchYes"), 0);
}

TEST_F(FreeCoins, TheEndOfTheCooldownFreesLabelsAndControlsOnTheSameFrame) {
    openMenu();
    for (int i = 0; i < 3; ++i)
        reward();
    // Exactly one second before the stored end the cooldown still holds, and the parts of the time
    // are shown without leading zeros.
    GameClock::set(localTime("2030-06-16 11:59:59"));
    frames(1);
    EXPECT_EQ(label("UI/Timer").text, "0:0:1");
    expectCooling(true);

    GameClock::set(localTime("2030-06-16 12:00:00"));
    frames(1);
    expectCooling(false);
    EXPECT_EQ(prefs.getInt("watchv"), 0);
    EXPECT_EQ(prefs.getInt("watchtime"), 0);
    EXPECT_EQ(prefs.getString("Firstdate"), "");

    reward();
    EXPECT_EQ(prefs.getInt("TotalScore"), 400);
    EXPECT_EQ(prefs.getInt("watchv"), 1);
}

TEST_F(FreeCoins, ARestartDuringTheCooldownResumesIt) {
    prefs.setInt("TotalScore", 300);
    prefs.setInt("watchv", 3);
    prefs.setInt("watchtime", 1);
    prefs.setString("Firstdate", "2030-06-15 17:07:10");  // 5:07:09.75 from now
    openMenu();
    expectCooling(true);
    EXPECT_EQ(label("UI/Timer").text, "5:7:9");
    // Whole days are not part of the hours.
    prefs.setString("Firstdate", "2030-06-17 14:00:02");  // two days and 2:00:01.75
    frames(1);
    EXPECT_EQ(label("UI/Timer").text, "2:0:1");
    // A cooldown that ended while the app was closed ends on the first frame.
    GameClock::advance(51h);
    frames(1);
    expectCooling(false);
    EXPECT_EQ(prefs.getInt("watchv"), 0);
}

TEST_F(FreeCoins, ARewardEarnedWhileNoScreenListensIsPaidOnTheNextRefresh) {
    prefs.setInt("WatchYes", 1);
    MediationManager::FreeCoins.raise();  // nobody listens yet
    EXPECT_EQ(prefs.getInt("TotalScore"), 0);
    openMenu();  // the menu refreshes once when it starts
    EXPECT_EQ(prefs.getInt("TotalScore"), 100);
    EXPECT_EQ(prefs.getInt("WatchYes"), 0);
    EXPECT_EQ(label("UI/Score").text, "100");
}

TEST_F(FreeCoins, AnUnreadableEndTimeOpensTheWindowInsteadOfLockingIt) {
    for (const char* text : {"garbage", "2030-13-01 00:00:00", "2030-02-30 10:00:00", ""}) {
        prefs.setInt("watchv", 3);
        prefs.setInt("watchtime", 1);
        prefs.setString("Firstdate", text);
        // Cleared in each round, so the message checked below has to come from this round's text.
        logsink::clear();
        // The menu is opened in the first round only; later rounds put a bad date in front of a
        // menu that is already running.
        if (!world.find("Menu")) openMenu();
        frames(1);
        SCOPED_TRACE(text);
        expectCooling(false);
        EXPECT_EQ(prefs.getInt("watchv"), 0);
        EXPECT_EQ(prefs.getInt("watchtime"), 0);
        EXPECT_TRUE(logged("no cooldown pending"));
    }
}

TEST_F(FreeCoins, ResetDeletesEveryKeyAndTheWalletShowsZero) {
    for (const char* k : {"TotalScore", "watchv", "PrivacyPolicy", "NameAdded", "CurrentNestMode"})
        prefs.setInt(k, 7);
    prefs.setString("PlayerName", "Gull");
    prefs.setFloat("music", 0.5f);
    openMenu();
    obj("Menu").getComponent<mainmenu>()->Reset();
    for (const char* k :
         {"TotalScore", "watchv", "PrivacyPolicy", "NameAdded", "CurrentNestMode", "PlayerName", "music"})
        EXPECT_FALSE(prefs.hasKey(k)) << k;
    frames(1);
    EXPECT_EQ(label("UI/Score").text, "0");
}

}  // namespace
}  // namespace mw::test

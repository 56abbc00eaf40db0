#include <gtest/gtest.h>

#include "cutscenes/PlayVideo.h"
#include "flow/TutorialMainMenu.h"
#include "platform/ui/Ui.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

// The tutorial on the fun-mode hub's object, as in the menu scene, with ten plain pictures.
class TutorialMainMenuTest : public WorldTest {
  protected:
    // The pictures start switched off and are named by path in the order in which they should
    // appear.
    void SetUp() override {
        Json pictures = Json::array(), list = Json::array();
        for (int i = 0; i < 10; ++i) {
            pictures.push_back({{"name", "P" + std::to_string(i)}, {"active", false}});
            list.push_back("Panel/P" + std::to_string(i));
        }
        Json scene = {{"objects",
                       {{{"name", "Hub"},
                         {"components",
                          {{{"type", "DuckFeatures"}, {"Feature_Buttons", {"FunBar"}}},
                           {{"type", "TutorialMainMenu"},
                            {"TutorialPanel", "Panel"},
                            {"First_TutorialImages", list},
                            {"MainPanel", "Menu"}}}}},
                        {{"name", "FunBar"}},
                        {{"name", "Menu"}},
                        {{"name", "Panel"}, {"active", false}, {"children", pictures}}}}};
        load(scene.dump());
        frames(1);  // the hub starts with its controls off
        // Put on by hand, so that a test can see the tutorial switch it off.
        obj("FunBar").setActive(true);
        tutorial = obj("Hub").getComponent<TutorialMainMenu>();
    }
    // Which pictures are up, as a string of 0/1 by index.
    std::string shown() {
        std::string s;
        for (int i = 0; i < 10; ++i)
            s += obj("Panel/P" + std::to_string(i)).activeSelf() ? '1' : '0';
        return s;
    }
    TutorialMainMenu* tutorial = nullptr;
};

TEST_F(TutorialMainMenuTest, FirstBatchAppearsOneASecondWithTheMenuAndHubOff) {
    tutorial->callOp("StartTutorial");
    EXPECT_FALSE(obj("Menu").activeSelf());
    EXPECT_FALSE(obj("FunBar").activeSelf());
    EXPECT_TRUE(obj("Panel").activeSelf());
    const char* expected[] = {"0000000000", "1000000000", "1100000000",
                              "1110000000", "1111000000", "1111100000"};
    // Sampling half a second off the beat keeps a frame of rounding from mattering: nothing is up
    // at 0.5 s, one picture at 1.5 s and five at 5.5 s.
    seconds(0.5);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(shown(), expected[k]) << "at " << k + 0.5 << " s";
        seconds(1.0);
    }
    seconds(3);
    EXPECT_EQ(shown(), "1111100000");  // the batch stops at five
}

TEST_F(TutorialMainMenuTest, SecondBatchReplacesAFirstBatchStillAppearing) {
    tutorial->callOp("StartTutorial");
    // At 2.5 s two pictures are up and the third is due at 3 s, so the first batch is cut off in
    // the middle.
    seconds(2.5);
    ASSERT_EQ(shown(), "1100000000");
    tutorial->callOp("SecondTutorial");
    // The old pictures go at once, before a frame has run.
    EXPECT_EQ(shown(), "0000000000");
    seconds(0.5);
    EXPECT_EQ(shown(), "0000000000");
    seconds(1.0);
    // Now 1.5 s into the second batch, so picture 5 is up. A first batch still running would have
    // added picture 2 by this time.
    EXPECT_EQ(shown(), "0000010000");  // and no late picture 2 of the first batch
    seconds(4.0);
    EXPECT_EQ(shown(), "0000011111");
}

TEST_F(TutorialMainMenuTest, OffRestoresTheMenuAndTheHubAndARestartRunsAgain) {
    tutorial->callOp("StartTutorial");
    // Long enough for the five pictures of the first batch to be up before the tutorial is closed.
    seconds(5.5);
    tutorial->callOp("TutorialOff");
    EXPECT_TRUE(obj("Menu").activeSelf());
    EXPECT_TRUE(obj("FunBar").activeSelf());
    EXPECT_FALSE(obj("Panel").activeSelf());

    // Nothing is saved: the next start shows the pictures again from the first.
    for (int i = 0; i < 5; ++i)
        obj("Panel/P" + std::to_string(i)).setActive(false);
    // The pictures were taken down by hand, so the one seen after 1.5 s must come from this second
    // start.
    tutorial->callOp("StartTutorial");
    seconds(1.5);
    EXPECT_EQ(shown(), "1000000000");
}

// The shipped menu: confirming a name starts the tutorial on the hub's object.
class TutorialInTheMenuScene : public WorldTest {
  protected:
    // NameAdded is left unset on purpose here, because the name panel is the way into the
    // tutorial.
    TutorialInTheMenuScene() {
        world.contentDir = MW_SOURCE_CONTENT_DIR;
        PlayVideo::firstLaunch = false;
    }
    void click(const std::string& path) { ASSERT_TRUE(ui::click(world, path)) << path; }
};

TEST_F(TutorialInTheMenuScene, NameConfirmStartsItAndDoneLeavesTheMenuAloneOnScreen) {
    prefs.setInt("PrivacyPolicy", 1);
    world.loadScene("MainMenu");
    frames(1);
    seconds(9.2);
    frames(1);
    click("MainCanvas/NamePanel/Confirm");
    EXPECT_TRUE(ui::isShown(obj("TutorialCanvas/Next")));
    EXPECT_FALSE(obj("MainCanvas/Title").activeSelf());
    seconds(1.1);
    EXPECT_TRUE(obj("TutorialCanvas/Pictures/Picture0").activeSelf());
    EXPECT_FALSE(obj("TutorialCanvas/Pictures/Picture1").activeSelf());
    click("TutorialCanvas/Done");
    frames(2);
    EXPECT_FALSE(obj("TutorialCanvas").activeSelf());
    EXPECT_TRUE(obj("MainCanvas/Title").activeSelf());
    // The menu is the one layer up: the fun mode's buttons wait for its Fun Mode control.
    EXPECT_FALSE(obj("FunCanvas/Bar").activeSelf());
    EXPECT_FALSE(obj("FunExtras/Panel/Buttons").activeSelf());
    click("MainCanvas/FunMode");
    frames(1);
    EXPECT_TRUE(obj("FunCanvas/Bar").activeSelf());
    EXPECT_TRUE(obj("FunExtras/Panel/Buttons").activeSelf());
}

}  // namespace
}  // namespace mw::test

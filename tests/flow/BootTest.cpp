/*
 * Drives the start-up scenes on simulated time: the logo, the policy, the filling bar, and the
 * menu with its name panel. The fixture stores two small scenes under the names that loadScene
 * looks up, and tests starting at the logo go through throughLogo() before they look at the menu.
 * A first start and a later one differ in the preferences written before the scene loads, so those
 * writes must come first. The last test loads a scene of its own and checks how starting objects
 * are placed.
 */
#include "flow/FlowTestScenes.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Ui.h"

namespace mw::test {
namespace {

class Boot : public WorldTest {
  protected:
    // Analytics is reached through free functions, so its state outlives a fixture. It is reset
    // here and again in the destructor, so that no test meets what another one left.
    Boot() {
        analytics::reset();
        content("scenes/MainMenu.json", kBootMenuScene);
        content("scenes/Logo.json", kLogoScene);
    }
    ~Boot() override { analytics::reset(); }

    // Asks for the object and all its parents to be active, where activeSelf() asks about the
    // object alone. A panel that is on under a canvas that is off does not count as shown.
    bool shown(const std::string& path) { return obj(path).activeInHierarchy(); }

    // From the logo to the menu scene.
    void throughLogo() {
        // The logo lasts five seconds: at 4.9 s it must still be up, and at 5.1 s the menu must
        // have replaced it. A failed ASSERT here leaves this helper but not the test that called
        // it.
        world.loadScene("Logo");
        frames(1);
        ASSERT_EQ(world.sceneName(), "Logo");
        seconds(4.9);
        EXPECT_EQ(world.sceneName(), "Logo");
        seconds(0.2);
        ASSERT_EQ(world.sceneName(), "MainMenu");
    }
};

TEST_F(Boot, FirstInstallRunsPolicyBarPauseAndNamePanel) {
    throughLogo();
    EXPECT_TRUE(shown("Boot/Policy"));
    EXPECT_FALSE(obj("LoadingCanvas").activeSelf());
    EXPECT_EQ(prefs.getString("PlayerName"), "");

    ASSERT_TRUE(ui::click(world, "Boot/Policy/Accept"));
    EXPECT_EQ(prefs.getInt("PrivacyPolicy"), 1);
    EXPECT_FALSE(obj("Boot/Policy").activeSelf());
    // Needs the canvas, the Loading object and the bar all active, so it proves that accepting
    // opened both inactive parents.
    EXPECT_TRUE(shown("LoadingCanvas/Loading/Bar"));
    // The loading screen writes the defaults when it is created.
    EXPECT_EQ(prefs.getString("PlayerName"), "Tiger");
    // A missing key also reads as 0, so hasKey is what shows that the 0 was really written.
    EXPECT_TRUE(prefs.hasKey("NameAdded"));
    EXPECT_EQ(prefs.getInt("NameAdded"), 0);

    // 0.2 of the bar per second: full after 5 s, then a 4 s pause.
    seconds(4.9);
    // After 4.9 s at 0.2 per second the bar stands near 0.98, so it is still up and below full.
    EXPECT_TRUE(obj("LoadingCanvas/Loading/Bar").activeSelf());
    EXPECT_LT(obj("LoadingCanvas/Loading/Bar").getComponent<Slider>()->value(), 1.0f);
    seconds(0.2);
    EXPECT_FALSE(obj("LoadingCanvas/Loading/Bar").activeSelf());
    EXPECT_FLOAT_EQ(obj("LoadingCanvas/Loading/Bar/Fill").getComponent<Image>()->fillAmount(), 1.0f);
    // Counted from the click this is 9.0 s, with the pause about to end; the next 0.2 s carries it
    // past. The other tests wait the same 9.2 s in one go.
    seconds(3.9);
    EXPECT_FALSE(obj("Main").activeSelf());
    seconds(0.2);
    EXPECT_TRUE(shown("Main"));
    EXPECT_TRUE(shown("Exit"));
    EXPECT_FALSE(obj("LoadingCanvas/Loading").activeSelf());

    // The name panel is up because no name was added yet; its first run writes "Player".
    frames(1);
    EXPECT_TRUE(shown("Main/NamePanel"));
    EXPECT_EQ(prefs.getString("PlayerName"), "Player");

    // The text goes in before the click, because Confirm runs AddName, which reads the field at
    // that moment.
    obj("Main/NamePanel/Field").getComponent<InputField>()->setText("Gull");
    ASSERT_TRUE(ui::click(world, "Main/NamePanel/Confirm"));
    EXPECT_EQ(prefs.getString("PlayerName"), "Gull");
    EXPECT_EQ(prefs.getInt("NameAdded"), 1);
    EXPECT_FALSE(obj("Main/NamePanel").activeSelf());
    EXPECT_TRUE(logged("Gull"));

    // The readiness check made analytics usable without the boot waiting for it.
    analytics::waitForCheck();
    EXPECT_TRUE(analytics::available());
}

TEST_F(Boot, SecondStartSkipsPolicyAndNamePanelAndKeepsTheTypedName) {
    prefs.setInt("PrivacyPolicy", 1);
    prefs.setInt("NameAdded", 1);
    prefs.setString("PlayerName", "Gull");
    throughLogo();
    EXPECT_FALSE(obj("Boot/Policy").activeSelf());
    EXPECT_TRUE(shown("LoadingCanvas/Loading"));
    seconds(9.2);
    EXPECT_TRUE(shown("Main"));
    frames(1);
    EXPECT_FALSE(obj("Main/NamePanel").activeSelf());
    EXPECT_EQ(prefs.getString("PlayerName"), "Gull");
    // A present name is never overwritten by the loading screen's default.
    EXPECT_NE(prefs.getString("PlayerName"), "Tiger");
}

// Starts at the menu scene directly. NameAdded is left unset, so the name panel opens although the
// policy is already accepted.
TEST_F(Boot, EmptyNameIsAcceptedAndMissingMainPanelIsSkipped) {
    prefs.setInt("PrivacyPolicy", 1);
    world.loadScene("MainMenu");
    frames(1);
    seconds(9.2);
    frames(1);
    ASSERT_TRUE(shown("Main/NamePanel"));
    ASSERT_TRUE(ui::click(world, "Main/NamePanel/Confirm"));
    EXPECT_TRUE(prefs.hasKey("PlayerName"));
    EXPECT_EQ(prefs.getString("PlayerName"), "");
    EXPECT_EQ(prefs.getInt("NameAdded"), 1);
    EXPECT_TRUE(shown("Main"));
}

TEST_F(Boot, PolicyExitQuitsTheApp) {
    load(kBootMenuScene);
    // No button of this small scene is wired to Exit, so the operation is called by its name.
    // Quitting is a request the test can read, and the policy stays unaccepted.
    EXPECT_TRUE(world.find("Boot/Policy")->getComponent("PrivacyPolicy")->callOp("Exit"));
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(prefs.getInt("PrivacyPolicy"), 0);
}

TEST_F(Boot, StarterSettingsSpawnsOneCopyPerFirstSevenPoints) {
    content("prefabs/Worm.json", R"({"name": "Worm", "tag": "Food"})");
    std::string points;
    // Eight points at x = 0 to 7, one more than may be used. The comma goes before each entry but
    // the first, which keeps the list valid JSON.
    for (int i = 0; i < 8; ++i)
        points += std::string(i ? "," : "") + R"({"name": "P)" + std::to_string(i) +
                  R"(", "transform": {"position": [)" + std::to_string(i) + R"(, 0, 0]}})";
    load(R"({"objects": [{"name": "Starter", "components": [{"type": "StarterSettings",
              "Mushrooms": ["prefabs/Worm.json"], "FoodPoints": "Points"}]},
            {"name": "Points", "children": [)" +
         points + "]}]}");
    frames(1);
    auto worms = world.findGameObjectsWithTag("Food");
    // Stops here on a wrong count, because the loop below indexes seven entries. Worm i must stand
    // at x = i, so the order of the points matters as well as their number.
    ASSERT_EQ(worms.size(), 7u);
    for (int i = 0; i < 7; ++i)
        EXPECT_FLOAT_EQ(worms[i]->transform().position().x, static_cast<float>(i));
}

}  // namespace
}  // namespace mw::test

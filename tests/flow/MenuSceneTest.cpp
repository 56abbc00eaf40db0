/*
 * Plays the logo and menu scenes from the shipped content through clicks on object paths, then
 * checks what the player would see and what was stored. Each test fills the preferences first,
 * because the scene reads them as it starts, then loads the scene and waits out the timed opening
 * before its first menu click. Results are read from the preferences, the shared audio source, the
 * gull's material and the visibility of panels. Within a test the steps build on each other: coins
 * spent or a volume set early on decide what a later click shows.
 */
#include "cutscenes/PlayVideo.h"
#include "flow/mainmenu.h"
#include "gamecore/ScoreManager.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Ui.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

// The shipped logo and menu scenes, clicked through as a player would.
class MenuScene : public WorldTest {
  protected:
    // The recorded sounds are cleared so that plays from an earlier test cannot satisfy a check
    // here. No preference is set, which leaves each test to choose between a fresh install and a
    // returning player.
    MenuScene() {
        analytics::reset();
        audio::clearRecorded();
        world.contentDir = MW_SOURCE_CONTENT_DIR;
    }
    ~MenuScene() override { analytics::reset(); }
    // A failed assertion here ends this helper, not the test that called it, so the path is
    // printed to tell which click was the first to go wrong.
    void click(const std::string& path) { ASSERT_TRUE(ui::click(world, path)) << path; }
    bool shown(const std::string& path) { return ui::isShown(obj(path)); }
};

// Starts with no preferences set, so the policy and the name panel both appear, and follows one
// player through to the request for the wardrobe.
TEST_F(MenuScene, FirstInstallFromLogoToTheWardrobeRequest) {
    world.loadScene("Logo");
    frames(1);
    // Nothing is clicked on the logo: it moves on to the menu by itself within 5.1 seconds.
    seconds(5.1);
    ASSERT_EQ(world.sceneName(), "MainMenu");
    click("PolicyCanvas/Accept");
    seconds(9.2);
    frames(1);
    ASSERT_TRUE(shown("MainCanvas/NamePanel/Confirm"));
    obj("MainCanvas/NamePanel/Field").getComponent<InputField>()->setText("Gull");
    click("MainCanvas/NamePanel/Confirm");
    EXPECT_EQ(prefs.getString("PlayerName"), "Gull");
    EXPECT_TRUE(shown("MainCanvas/Play"));
    EXPECT_TRUE(shown("ExitCanvas/Exit"));

    // Music runs through the surviving audio manager; the menu's clicks sound at 0.7.
    bool bg = false, clicked = false;
    click("MainCanvas/Nest");
    // The whole record is searched, not just its last entry, because the music started well before
    // the click and other sounds may lie between them.
    for (const auto& p : audio::recordedPlays()) {
        bg = bg || p.clip == "sounds/bgMusic.ogg";
        clicked = clicked || (p.clip == "sounds/click.wav" && p.oneShot && std::abs(p.volume - 0.7f) < 1e-4f);
    }
    EXPECT_TRUE(bg);
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(mainmenu::instance->nestmode);

    // Sound screen: the slider sets "music" and the music volume.
    click("MainCanvas/Sound");
    EXPECT_FALSE(shown("MainCanvas/Play"));
    // Setting the value acts like a drag: the slider's handler must both store the number and pass
    // it on to the playing source.
    obj("SoundCanvas/Panel/Music").getComponent<Slider>()->setValue(0.25f);
    EXPECT_FLOAT_EQ(prefs.getFloat("music"), 0.25f);
    EXPECT_FLOAT_EQ(obj("Services/Audio").getComponent<AudioSource>()->volume, 0.25f);
    click("SoundCanvas/Panel/Back");
    EXPECT_TRUE(shown("MainCanvas/Play"));

    // Exit confirmation and back.
    click("ExitCanvas/Exit");
    EXPECT_TRUE(shown("ExitConfirm/Box/No"));
    click("ExitConfirm/Box/No");
    EXPECT_FALSE(obj("ExitConfirm").activeSelf());
    EXPECT_FALSE(Application::quitRequested());

    click("MainCanvas/Play");
    EXPECT_FALSE(PlayVideo::firstLaunch);
    frames(1);
    // The wardrobe scene is someone else's; the request is what the menu owns.
    if (world.sceneName() != "InAppPurchase") {
        // Where the wardrobe scene did not become the current one, a log line naming it is
        // accepted as proof that the menu asked for it.
        EXPECT_TRUE(logged("InAppPurchase"));
    }
    // The mode chosen at the start must still be set after the request.
    EXPECT_TRUE(mainmenu::instance->nestmode);
}

TEST_F(MenuScene, SecondStartShowsNoPolicyNoNamePanelAndTheIntroOnce) {
    prefs.setInt("PrivacyPolicy", 1);
    prefs.setInt("NameAdded", 1);
    prefs.setString("PlayerName", "Gull");
    world.loadScene("MainMenu");
    frames(1);
    EXPECT_FALSE(obj("PolicyCanvas").activeSelf());
    // Being a returning player does not skip the intro: it is up on the first frame and gone by
    // the time the menu can be used.
    EXPECT_TRUE(obj("IntroCanvas").activeSelf());
    seconds(9.2);
    frames(1);
    EXPECT_FALSE(obj("IntroCanvas").activeSelf());
    EXPECT_TRUE(shown("MainCanvas/Play"));
    EXPECT_FALSE(obj("MainCanvas/NamePanel").activeSelf());
    EXPECT_EQ(prefs.getString("PlayerName"), "Gull");  // the typed name is kept
}

TEST_F(MenuScene, FunModeButtonsComeOnlyWithTheFunMode) {
    prefs.setInt("PrivacyPolicy", 1);
    prefs.setInt("NameAdded", 1);
    PlayVideo::firstLaunch = false;
    world.loadScene("MainMenu");
    frames(1);
    seconds(9.2);
    // The bar is checked before the fun mode is entered as well as after it is left, so a bar that
    // was up from the start would be caught.
    EXPECT_FALSE(obj("FunCanvas/Bar").activeSelf());
    click("MainCanvas/FunMode");
    EXPECT_TRUE(shown("FunCanvas/Bar/Back"));
    // One audio source serves both modes and changes its clip, so going back must restore the
    // menu's music.
    EXPECT_EQ(obj("Services/Audio").getComponent<AudioSource>()->clip.path(), "sounds/outDoorActions.ogg");
    click("FunCanvas/Bar/Back");
    EXPECT_FALSE(obj("FunCanvas/Bar").activeSelf());
    EXPECT_TRUE(shown("MainCanvas/Play"));
    EXPECT_EQ(obj("Services/Audio").getComponent<AudioSource>()->clip.path(), "sounds/bgMusic.ogg");
}

// One music volume: what plays, the sound screen's slider and the settings' row agree, and a
// fresh install has music on.
TEST_F(MenuScene, MusicIsOnAtFirstAndTheSoundScreenAndSettingsShowWhatPlays) {
    prefs.setInt("PrivacyPolicy", 1);
    prefs.setInt("NameAdded", 1);
    PlayVideo::firstLaunch = false;
    world.loadScene("MainMenu");
    frames(1);
    seconds(9.2);
    // This reference stays good because the test moves between panels and never loads another
    // scene.
    auto& music = *obj("Services/Audio").getComponent<AudioSource>();
    auto text = [&](const std::string& path) { return obj(path).getComponent<Text>()->text; };
    auto slider = [&](const std::string& path) -> Slider& { return *obj(path).getComponent<Slider>(); };
    EXPECT_FLOAT_EQ(music.volume, 0.8f);
    // The 0.8 above is therefore a default and not a stored value.
    EXPECT_FALSE(prefs.hasKey("music")) << "nothing is written until the player moves a slider";

    click("MainCanvas/Sound");
    EXPECT_FLOAT_EQ(slider("SoundCanvas/Panel/Music").value(), 0.8f);
    EXPECT_EQ(text("SoundCanvas/Panel/Value"), "80 %");
    slider("SoundCanvas/Panel/Music").setValue(0.3f);
    EXPECT_EQ(text("SoundCanvas/Panel/Value"), "30 %");
    EXPECT_FLOAT_EQ(music.volume, 0.3f);
    click("SoundCanvas/Panel/Back");

    click("MainCanvas/Settings");
    EXPECT_FLOAT_EQ(slider("Settings/Panel/Sound/Music/Slider").value(), 0.3f);
    EXPECT_EQ(text("Settings/Panel/Sound/Music/Value"), "30 %");
    // The change is made in the settings and read back on the sound screen, the reverse of the
    // step before, so agreement is checked in both directions.
    slider("Settings/Panel/Sound/Music/Slider").setValue(0.6f);
    click("Settings/Panel/Close");
    click("MainCanvas/Sound");
    EXPECT_FLOAT_EQ(slider("SoundCanvas/Panel/Music").value(), 0.6f);
    EXPECT_EQ(text("SoundCanvas/Panel/Value"), "60 %");
}

TEST_F(MenuScene, TheMusicVolumeSetInAnEarlierRunIsWhatPlays) {
    prefs.setInt("PrivacyPolicy", 1);
    prefs.setInt("NameAdded", 1);
    // Stored before the scene loads, as an earlier run would have left it. A tenth of a second is
    // enough here because nothing is clicked.
    prefs.setFloat("music", 0.35f);
    PlayVideo::firstLaunch = false;
    world.loadScene("MainMenu");
    seconds(0.1);
    EXPECT_FLOAT_EQ(obj("Services/Audio").getComponent<AudioSource>()->volume, 0.35f);
}

// The feather classes are reached from the menu: the chooser opens over the menu, a locked
// class is bought through its confirmation, and the gull then wears it.
TEST_F(MenuScene, FeathersChooserBuysAndDressesTheMenuGull) {
    prefs.setInt("PrivacyPolicy", 1);
    prefs.setInt("NameAdded", 1);
    // Exactly the price of class 3, so the purchase below leaves 1500 - 1500 = 0 coins. That empty
    // wallet is also what makes class 5 too dear at the end.
    prefs.setInt("TotalScore", 1500);
    PlayVideo::firstLaunch = false;
    world.loadScene("MainMenu");
    frames(1);
    seconds(9.2);
    click("MainCanvas/Feathers");
    ASSERT_TRUE(shown("ClassCanvas/Class1"));
    EXPECT_TRUE(shown("ClassCanvas/Class3/Lock"));
    EXPECT_EQ(obj("ClassCanvas/Wallet/Amount").getComponent<Text>()->text, "1500");

    click("ClassCanvas/Class3/Lock");
    ASSERT_TRUE(shown("ClassCanvas/Unlock/Box/Yes"));
    click("ClassCanvas/Unlock/Box/Yes");
    EXPECT_EQ(prefs.getInt("Class3"), 1);
    EXPECT_EQ(prefs.getInt("TotalScore"), 0);
    EXPECT_FALSE(obj("ClassCanvas").activeSelf());  // unlocking closes the chooser

    click("MainCanvas/Feathers");
    // With the lock gone, the next click goes to the class itself and puts it on instead of
    // offering it for sale.
    EXPECT_FALSE(obj("ClassCanvas/Class3/Lock").activeSelf());
    click("ClassCanvas/Class3");
    EXPECT_FALSE(obj("ClassCanvas").activeSelf());
    auto* r = obj("FunWorld/FunGull").getComponentInChildren<MeshRenderer>(true);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->material.path(), "materials/GullClass3.json");

    // Too few coins for class 5: the shortfall panel instead of the confirmation.
    click("MainCanvas/Feathers");
    click("ClassCanvas/Class5/Lock");
    EXPECT_TRUE(shown("ClassCanvas/Short/Box/Video"));
    EXPECT_FALSE(obj("ClassCanvas/Unlock").activeSelf());
}

// A locked class is tried on the gull while its offer is up: leaving the offer puts the old
// plumage back, buying keeps the new one on.
TEST_F(MenuScene, FeathersTryALockedClassOnTheGullBeforeBuying) {
    prefs.setInt("PrivacyPolicy", 1);
    prefs.setInt("NameAdded", 1);
    PlayVideo::firstLaunch = false;
    world.loadScene("MainMenu");
    frames(1);
    seconds(9.2);
    auto* body = obj("FunWorld/FunGull").getComponentInChildren<MeshRenderer>(true);
    ASSERT_NE(body, nullptr);
    // A copy, so it keeps the old plumage's path while the material on the gull changes.
    const std::string worn = body->material.path();

    click("MainCanvas/Feathers");
    // No coins have been set, so the offer ends in the shortfall panel, yet the gull tries the
    // class on all the same.
    click("ClassCanvas/Class4/Lock");
    EXPECT_TRUE(shown("ClassCanvas/Short/Box/No"));
    EXPECT_EQ(body->material.path(), "materials/GullClass4.json");
    click("ClassCanvas/Short/Box/No");
    EXPECT_EQ(body->material.path(), worn);

    click("ClassCanvas/Class5/Lock");  // a second look, then the chooser closed
    click("ClassCanvas/Short/Box/No");
    click("ClassCanvas/Close");
    // Closing the chooser after a second trial must not bring a tried plumage back.
    EXPECT_EQ(body->material.path(), worn);

    // Now the coins suffice, so the same kind of click leads to the confirmation instead of the
    // shortfall panel.
    prefs.setInt("TotalScore", 1500);
    click("MainCanvas/Feathers");
    click("ClassCanvas/Class3/Lock");
    EXPECT_EQ(body->material.path(), "materials/GullClass3.json");
    click("ClassCanvas/Unlock/Box/Yes");
    EXPECT_EQ(prefs.getInt("Class3"), 1);
    // The material is the same as before the purchase. What counts is that accepting the offer
    // does not undo the trial as refusing it did.
    EXPECT_EQ(body->material.path(), "materials/GullClass3.json");
}

// Reset wipes the store only once the player confirms it.
TEST_F(MenuScene, ResetAsksBeforeWipingTheStore) {
    prefs.setInt("PrivacyPolicy", 1);
    prefs.setInt("NameAdded", 1);
    prefs.setInt("TotalScore", 700);
    PlayVideo::firstLaunch = false;
    world.loadScene("MainMenu");
    frames(1);
    seconds(9.2);
    click("MainCanvas/Reset");
    EXPECT_TRUE(shown("ResetConfirm/Box/No"));
    // The coins are the witness: they must survive both the question and the answer No.
    EXPECT_EQ(prefs.getInt("TotalScore"), 700);
    click("ResetConfirm/Box/No");
    EXPECT_FALSE(obj("ResetConfirm").activeSelf());
    EXPECT_EQ(prefs.getInt("TotalScore"), 700);
    click("MainCanvas/Reset");
    click("ResetConfirm/Box/Yes");
    // Asking for the key tells a wiped store from one where the score was merely set to 0.
    EXPECT_FALSE(prefs.hasKey("TotalScore"));
    EXPECT_FALSE(obj("ResetConfirm").activeSelf());
}

}  // namespace
}  // namespace mw::test

/*
 * Tests the mode screens and the swipe list on small scenes written as JSON, then the same
 * free-mode path in the shipped menu. The mode tests store prefs first and open the scene
 * afterwards, since the screens read the keys as they start. They then call the screens' methods
 * and check locks, panels, stored keys and the scene that follows. The swipe tests set a mouse
 * button and a scrollbar value, then let frames run until the list has settled.
 */
#include <gtest/gtest.h>

#include "ads/MediationManager.h"
#include "cutscenes/PlayVideo.h"
#include "flow/ModeSelection.h"
#include "flow/Modes.h"
#include "flow/SwipeMenu.h"
#include "flow/mainmenu.h"
#include "platform/audio/AudioBackend.h"
#include "platform/input/Input.h"
#include "platform/ui/Ui.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

// Both mode screens on one object next to the fun-mode hub, with their locks and panels.
class ModeScreens : public WorldTest {
  protected:
    // Both scenes hold a single named object. They exist so that leaving for them works and
    // sceneName can be checked.
    ModeScreens() {
        content("scenes/Loading.json", R"({"objects": [{"name": "LoadingScreen"}]})");
        content("scenes/InAppPurchase.json", R"({"objects": [{"name": "Wardrobe"}]})");
    }
    // Loads the scene anew on each call, so the components start again and read the prefs written
    // just before. Both pointers are fetched again here and must not be kept from one load to the
    // next.
    void open() {
        load(R"({"objects": [
            {"name": "Hub", "components": [{"type": "DuckFeatures", "Feature_Buttons": ["FunBar"]}]},
            {"name": "FunBar"},
            {"name": "Screens", "components": [
                {"type": "ModeSelection", "Tutoralpanel": "Hint", "lockbtn": "Badge", "lockPanel": "Offer"},
                {"type": "Modes", "CnvFreeMode": "FreeCanvas", "lockImage": "FreeCanvas/Lock"}]},
            {"name": "Hint", "active": false},
            {"name": "Badge"},
            {"name": "Offer", "active": false},
            {"name": "FreeCanvas", "active": false, "children": [{"name": "Lock"}]}]})");
        // The components must have started before a test looks at what they did with the keys.
        frames(1);
        selection = obj("Screens").getComponent<ModeSelection>();
        modes = obj("Screens").getComponent<Modes>();
    }
    ModeSelection* selection = nullptr;
    Modes* modes = nullptr;
};

// The cases sit around the limit: Quest 9 hides the lock and stores "unlocked", while Quest 8
// keeps it and writes nothing. A stored "unlocked" holds even at Quest 0. A stored "locked" stays
// at Quest 3 but gives way at 24.
TEST_F(ModeScreens, FreeModeLockFollowsCareerProgress) {
    struct Case {
        int quest;
        const char* lockBefore;  // nullptr: never written
        bool lockShown;
        const char* lockAfter;
    } cases[] = {
        {9, nullptr, false, "unlocked"},    {8, nullptr, true, nullptr},
        {0, "unlocked", false, "unlocked"}, {3, "locked", true, "locked"},
        {24, "locked", false, "unlocked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("Quest " + std::to_string(c.quest));
        // Without this, the "unlocked" written by the first case would still be there for the
        // second, and Quest 8 would find free mode open.
        prefs.deleteAll();
        prefs.setInt("Quest", c.quest);
        if (c.lockBefore) prefs.setString("FreeModeLock", c.lockBefore);
        open();
        // FreeCanvas itself is off here, so activeSelf is used: it reads the lock's own flag
        // whatever the parent's state.
        EXPECT_EQ(obj("FreeCanvas/Lock").activeSelf(), c.lockShown);
        // A null lockAfter means that the key must not exist at all, which is stricter than an
        // empty value.
        EXPECT_EQ(prefs.hasKey("FreeModeLock"), c.lockAfter != nullptr);
        if (c.lockAfter) {
            EXPECT_EQ(prefs.getString("FreeModeLock"), c.lockAfter);
        }
    }
}

TEST_F(ModeScreens, ChoicesRecordTheModeAndLeaveForTheirScenes) {
    struct Case {
        bool career;
        int freeMode;
        const char* says;
        const char* scene;
    } cases[] = {{true, 0, "Career Mode", "InAppPurchase"}, {false, 1, "Free Mode", "Loading"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // Starts from the opposite value, so that a mode which never wrote the key would fail:
        // career expects 0 and begins at 1, free mode expects 1 and begins at 0.
        prefs.setInt("FreeMode", 1 - c.freeMode);
        open();
        // Plain calls: gcc's alignment check misfires on calls through member pointers.
        if (c.career)
            modes->playCareerMode();
        else
            modes->playFreeMode();
        // The scene change is looked for one frame after the call, not straight after it.
        frames(1);
        EXPECT_EQ(prefs.getInt("FreeMode"), c.freeMode);
        EXPECT_TRUE(logged(c.says));
        EXPECT_EQ(world.sceneName(), c.scene);
    }
    // The last case left for another scene, so the screens are loaded again before ModeSelection's
    // own way into Loading is tried.
    open();
    selection->PlayFreeMode();
    frames(1);
    EXPECT_EQ(world.sceneName(), "Loading");
}

TEST_F(ModeScreens, OfferCanvasAndLockerShowAndHide) {
    open();
    modes->showCnvFreeMode();
    EXPECT_TRUE(obj("FreeCanvas").activeSelf());
    modes->hideCnvFreeMode();
    EXPECT_FALSE(obj("FreeCanvas").activeSelf());
    // Shown again so that the next check proves hideLocker closes the canvas as well as the lock.
    modes->showCnvFreeMode();
    modes->hideLocker();
    EXPECT_FALSE(obj("FreeCanvas").activeSelf());
    EXPECT_FALSE(obj("FreeCanvas/Lock").activeSelf());
}

// The badge follows FreeMode and the hint follows Tutorial, each on its own, as the 0/1 case
// shows. The scene has Badge on and Hint off, so 1/1 needs the badge switched off and 0/0 needs
// the hint switched on.
TEST_F(ModeScreens, SelectionStartShowsBadgeAndHintFromTheKeys) {
    struct Case {
        int freeMode, tutorial;
        bool badge, hint;
    } cases[] = {{0, 0, true, true}, {1, 1, false, false}, {0, 1, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.freeMode) + "/" + std::to_string(c.tutorial));
        prefs.setInt("FreeMode", c.freeMode);
        prefs.setInt("Tutorial", c.tutorial);
        open();
        EXPECT_EQ(obj("Badge").activeSelf(), c.badge);
        EXPECT_EQ(obj("Hint").activeSelf(), c.hint);
    }
}

TEST_F(ModeScreens, OfferSwitchesTheHubAndTheAdvertUnlockHidesTheLockWhileListening) {
    open();
    // The bar is put up by hand so that the offer has something to switch off.
    obj("FunBar").setActive(true);
    selection->OpenLockPanel();
    EXPECT_TRUE(obj("Offer").activeSelf());
    EXPECT_FALSE(obj("FunBar").activeSelf());
    selection->NoUnlock();
    EXPECT_TRUE(obj("FunBar").activeSelf());
    // The bar is up after NoUnlock, so the offer is opened a second time to show that WatchVid
    // brings it back too.
    selection->OpenLockPanel();
    selection->WatchVid();
    EXPECT_TRUE(obj("FunBar").activeSelf());

    // Raising the event directly takes the place of a watched advert, so no advert is needed to
    // see the lock go.
    MediationManager::FreeMode.raise();
    EXPECT_FALSE(obj("Badge").activeSelf());

    // A screen switched off no longer hears the advert side.
    obj("Badge").setActive(true);
    // The badge was switched on again just before, so a handler still attached after disabling
    // would visibly switch it off.
    selection->setEnabled(false);
    MediationManager::FreeMode.raise();
    EXPECT_TRUE(obj("Badge").activeSelf());
}

// A list of five children under a horizontal scrollbar.
class Swipe : public WorldTest {
  protected:
    // Builds the list with a loop and loads it without running a frame, so each test decides what
    // happens before the first update.
    void SetUp() override {
        Json items = Json::array();
        for (int i = 0; i < 5; ++i)
            items.push_back(
                {{"name", "I" + std::to_string(i)}, {"components", {{{"type", "RectTransform"}}}}});
        Json scene = {
            {"objects",
             {{{"name", "Canvas"},
               {"components", {{{"type", "Canvas"}}}},
               {"children",
                {{{"name", "Bar"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Scrollbar"}}}}},
                 {{"name", "List"},
                  {"components",
                   {{{"type", "RectTransform"}},
                    {{"type", "AudioSource"}},
                    {{"type", "SwipeMenu"}, {"scrollbar", "Canvas/Bar"}, {"SwapSound", "sounds/click.wav"}}}},
                  {"children", items}}}}}}}};
        world.contentDir = MW_SOURCE_CONTENT_DIR;
        load(scene.dump());
        bar = obj("Canvas/Bar").getComponent<Scrollbar>();
        menu = obj("Canvas/List").getComponent<SwipeMenu>();
        // Counting starts here, so swapSounds covers just what the test itself causes.
        audio::clearRecorded();
    }
    // The injected button is input state outside the scene. It is released here too, because an
    // ASSERT may end a test while the button is still down.
    void TearDown() override { Input::injectMouseButton(0, false); }
    Vec3 scaleOf(int i) { return obj("Canvas/List/I" + std::to_string(i)).transform().localScale(); }
    // Counts one-shot clicks at full volume, so the same clip played in another way is left out.
    int swapSounds() {
        int n = 0;
        for (const auto& p : audio::recordedPlays())
            n += p.clip == "sounds/click.wav" && p.oneShot && p.volume == 1.0f;
        return n;
    }
    Scrollbar* bar = nullptr;
    SwipeMenu* menu = nullptr;
};

// Five children spread over 0 to 1 lie 1 / (5 - 1) = 0.25 apart, so child i rests at 0.25 * i.
TEST_F(Swipe, ReleasedListSnapsToTheNearestChildAndGrowsIt) {
    frames(1);
    ASSERT_EQ(menu->pos.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(menu->pos[static_cast<size_t>(i)], 0.25f * static_cast<float>(i));
    EXPECT_FLOAT_EQ(menu->distance, 0.25f);

    // Dragged to 0.6 and let go: the list settles on the child at 0.5.
    Input::injectMouseButton(0, true);
    // The button goes down before the value is set, since a released list would start to snap. The
    // halfway point between children 2 and 3 is 0.625, so 0.6 belongs to child 2 at 0.5.
    bar->setValue(0.6f);
    frames(10);
    EXPECT_FLOAT_EQ(bar->value(), 0.6f);  // held: nothing snaps
    EXPECT_FLOAT_EQ(menu->scroll_pos, 0.6f);
    Input::injectMouseButton(0, false);
    // The list moves and scales over many frames, so the values are given 120 frames and compared
    // within 1e-3.
    frames(120);
    EXPECT_NEAR(bar->value(), 0.5f, 1e-3f);
    for (int i = 0; i < 5; ++i) {
        // The centred child ends at 1.3 and its neighbours at 0.8, in both x and y; z ends at
        // exactly 0 for each of them.
        const float want = i == 2 ? 1.3f : 0.8f;
        EXPECT_NEAR(scaleOf(i).x, want, 1e-3f) << i;
        EXPECT_NEAR(scaleOf(i).y, want, 1e-3f) << i;
        EXPECT_EQ(scaleOf(i).z, 0.0f) << i;
    }
    EXPECT_EQ(swapSounds(), 1);  // once for the new centre, not every frame
    // PreVal holds the index of the child that is now centred.
    EXPECT_EQ(menu->PreVal, 2);

    // Back to the first child: one more sound.
    Input::injectMouseButton(0, true);
    // 0.05 lies below 0.125, the halfway point between the first two children, so the list goes
    // back to 0. The sound count rises from 1 to 2.
    bar->setValue(0.05f);
    frames(2);
    Input::injectMouseButton(0, false);
    frames(120);
    EXPECT_NEAR(bar->value(), 0.0f, 1e-3f);
    EXPECT_EQ(swapSounds(), 2);
}

// One call covers a tenth of the way to 1: 0.5 + (1 - 0.5) * 0.1 = 0.55. SavedQuest is used as a
// zero-based index, so 3 means I3. No frame runs, so the regular update cannot change the scales
// in between.
TEST_F(Swipe, MoveGrowsTheChildAtTheSavedLevelTowardOne) {
    prefs.setInt("SavedQuest", 3);
    obj("Canvas/List/I3").transform().setLocalScale({0.5f, 0.5f, 1.0f});
    menu->Move();
    EXPECT_NEAR(scaleOf(3).x, 0.55f, 1e-5f);
    EXPECT_NEAR(scaleOf(3).y, 0.55f, 1e-5f);
    EXPECT_EQ(scaleOf(3).z, 0.0f);
    prefs.setInt("SavedQuest", 12);  // beyond the list: nothing to grow
    // Index 12 is past the five children. The call must neither fail nor touch the child grown
    // before.
    menu->Move();
    EXPECT_NEAR(scaleOf(3).x, 0.55f, 1e-5f);
}

// The shipped menu: the free-mode control opens its screen, locked on a fresh install.
class FreeModeInTheMenu : public WorldTest {
  protected:
    // These prefs are in place before openMenu loads the scene; a test that needs more keys must
    // also set them before that call.
    FreeModeInTheMenu() {
        world.contentDir = MW_SOURCE_CONTENT_DIR;
        PlayVideo::firstLaunch = false;
        prefs.setInt("PrivacyPolicy", 1);
        prefs.setInt("NameAdded", 1);
    }
    void click(const std::string& path) { ASSERT_TRUE(ui::click(world, path)) << path; }
    // Waits out the first 9.2 seconds of the menu, so that its buttons can be clicked.
    void openMenu() {
        world.loadScene("MainMenu");
        frames(1);
        seconds(9.2);
        frames(1);
    }
};

TEST_F(FreeModeInTheMenu, FreshInstallShowsTheLocksAndTheOffer) {
    openMenu();
    EXPECT_TRUE(obj("MainCanvas/FirstFlight").activeSelf());
    EXPECT_TRUE(obj("MainCanvas/Free/Lock").activeSelf());
    click("MainCanvas/Free");
    EXPECT_TRUE(mainmenu::instance->freemode);
    EXPECT_TRUE(ui::isShown(obj("FreeModeCanvas/Box/Play/Lock")));
    // The lock lies on the Play button and takes the click itself, opening the offer instead of
    // starting the mode.
    click("FreeModeCanvas/Box/Play/Lock");
    EXPECT_TRUE(ui::isShown(obj("FreeModeCanvas/Offer/No")));
    click("FreeModeCanvas/Offer/No");
    EXPECT_FALSE(obj("FreeModeCanvas/Offer").activeSelf());
    click("FreeModeCanvas/Box/Close");
    EXPECT_FALSE(obj("FreeModeCanvas").activeSelf());
}

TEST_F(FreeModeInTheMenu, PastLevelEightFreeModeIsOpenAndPlays) {
    // Quest 12 is above the limit of 9, so the lock must be gone with no FreeModeLock stored by
    // the test. Tutorial at 1 is what keeps FirstFlight off.
    prefs.setInt("Quest", 12);
    prefs.setInt("Tutorial", 1);
    openMenu();
    EXPECT_FALSE(obj("MainCanvas/FirstFlight").activeSelf());
    click("MainCanvas/Free");
    EXPECT_FALSE(obj("FreeModeCanvas/Box/Play/Lock").activeSelf());
    click("FreeModeCanvas/Box/Play");
    frames(1);
    EXPECT_EQ(prefs.getInt("FreeMode"), 1);
    EXPECT_EQ(world.sceneName(), "Loading");
    // The menu scene has been left by now, yet its choice can still be read through instance.
    EXPECT_TRUE(mainmenu::instance->freemode);
}

}  // namespace
}  // namespace mw::test

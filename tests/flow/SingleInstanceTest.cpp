/*
 * Checks what outlives a scene load. The audio, wallet and analytics managers carry on into the
 * next scene and a later copy gives way to them, whereas the menu goes with its scene and leaves
 * only its mode flags readable through mainmenu::instance. The fixture writes the scenes and
 * tones, go() switches between scenes, and the tests compare instance pointers, object counts and
 * recorded plays. The last two tests cover the switching of movement sounds and the wallet's
 * refresh.
 */
#include "analytics/AnalyticsManager.h"
#include "flow/FlowTestScenes.h"
#include "flow/mainmenu.h"
#include "gamecore/AudioManager.h"
#include "gamecore/ScoreManager.h"
#include "gamecore/SoundManager.h"
#include "platform/audio/AudioBackend.h"

namespace mw::test {
namespace {

// Both scenes carry a full set of managers, as the menu scene does each time it loads.
const char* kManagers = R"(
  {"name": "Audio", "components": [
     {"type": "AudioSource", "loop": true}, {"type": "AudioSource"},
     {"type": "AudioManager", "musicSource": {"path": "Audio", "component": "AudioSource"},
      "clips": ["sounds/bg.wav", "sounds/out.wav", "sounds/game.wav"]}]},
  {"name": "Wallet", "components": [{"type": "ScoreManager"}]},
  {"name": "Analytics", "components": [{"type": "AnalyticsManager"}]},
  {"name": "Menu", "components": [{"type": "mainmenu"}]})";

class SingleInstances : public WorldTest {
  protected:
    // The tones must exist under the paths listed in the manager's clips. Recorded plays are kept
    // outside the fixture, so they are cleared to start the counts at zero.
    SingleInstances() {
        for (const char* n : {"bg", "out", "game"})
            writeTone(contentDir, std::string("sounds/") + n + ".wav", n);
        content("scenes/MainMenu.json", std::string(R"({"objects": [)") + kManagers + "]}");
        // Other holds no manager at all, so one found there must have come from the scene before.
        content("scenes/Other.json", R"({"objects": [{"name": "Thing"}]})");
        audio::clearRecorded();
    }
    // The frames after the load give new components time to start and surplus copies time to
    // remove themselves before a test looks.
    void go(const char* scene) {
        world.loadScene(scene);
        frames(2);
    }
    // Counts how often a clip was started, not whether it is playing now, so music that restarts
    // shows up as 2.
    size_t plays(const std::string& clip) {
        size_t n = 0;
        for (const auto& p : audio::recordedPlays())
            if (p.clip == clip) ++n;
        return n;
    }
};

TEST_F(SingleInstances, ManagersSurviveLoadsAndLaterCopiesRemoveThemselves) {
    go("MainMenu");
    // Kept as plain pointers so that later checks can tell the same object from an equal
    // replacement.
    AudioManager* audio = AudioManager::instance.get();
    ScoreManager* wallet = ScoreManager::instance.get();
    AnalyticsManager* analytics = AnalyticsManager::instance.get();
    ASSERT_TRUE(audio && wallet && analytics);
    EXPECT_EQ(plays("sounds/bg.wav"), 1u);
    // Moves the music off the menu clip. If the copy in the second MainMenu load started its own
    // music, bg.wav would be counted twice.
    audio->PlayBackgroundSound(AudioManager::SoundType::gamePlayMusic);

    go("Other");
    EXPECT_EQ(AudioManager::instance.get(), audio);
    EXPECT_EQ(ScoreManager::instance.get(), wallet);
    EXPECT_EQ(AnalyticsManager::instance.get(), analytics);
    EXPECT_FALSE(mainmenu::instance.live());  // the menu lives with its scene

    // This load brings a second set of managers. A count of one shows that a copy went, and the
    // unchanged audio pointer shows that the older one stayed.
    go("MainMenu");
    EXPECT_EQ(AudioManager::instance.get(), audio);
    EXPECT_EQ(world.findObjectsOfType<AudioManager>().size(), 1u);
    EXPECT_EQ(world.findObjectsOfType<ScoreManager>().size(), 1u);
    EXPECT_EQ(world.findObjectsOfType<AnalyticsManager>().size(), 1u);
    // The newcomer did not restart the menu music over the level's.
    EXPECT_EQ(plays("sounds/bg.wav"), 1u);
    EXPECT_EQ(audio->musicSource->clip.path(), "sounds/game.wav");
    EXPECT_TRUE(audio->musicSource->isPlaying());
}

TEST_F(SingleInstances, ModeFlagsOutliveTheMenuAndANewMenuStartsClear) {
    go("MainMenu");
    mainmenu* menu = mainmenu::instance.live();
    ASSERT_NE(menu, nullptr);
    struct Choice {
        void (mainmenu::*op)();
        bool nest, beach, sea, free;
    } choices[] = {{&mainmenu::SetNestMode, true, false, false, false},
                   {&mainmenu::SetFreeMode, false, false, false, true},
                   {&mainmenu::SetSeaMode, false, false, true, false},
                   {&mainmenu::SetBeachMode, false, true, false, false}};
    // The choices run on one menu without a reset between them, so each call must also clear the
    // flag set before it: after SetFreeMode, SetSeaMode has to leave free false and sea true.
    // Beach comes last and is the flag carried into the next scene.
    for (const auto& c : choices) {
        (menu->*c.op)();
        EXPECT_EQ(mainmenu::instance->nestmode, c.nest);
        EXPECT_EQ(mainmenu::instance->beachmode, c.beach);
        EXPECT_EQ(mainmenu::instance->seamode, c.sea);
        EXPECT_EQ(mainmenu::instance->freemode, c.free);
    }

    go("Other");
    // The instance still tests true after its menu is gone, while live() gives null. Code that
    // needs the menu object must ask live(); the flags can be read either way.
    ASSERT_TRUE(static_cast<bool>(mainmenu::instance));
    EXPECT_FALSE(mainmenu::instance.live());
    EXPECT_TRUE(mainmenu::instance->beachmode);

    go("MainMenu");
    ASSERT_NE(mainmenu::instance.live(), nullptr);
    EXPECT_FALSE(mainmenu::instance->nestmode || mainmenu::instance->beachmode ||
                 mainmenu::instance->seamode || mainmenu::instance->freemode);
}

TEST_F(SingleInstances, ASecondMenuInTheSameSceneRemovesItself) {
    go("MainMenu");
    mainmenu* first = mainmenu::instance.live();
    // Set before the second menu appears: if the newcomer took over or cleared the flags as a
    // fresh menu does, seamode would be false at the end.
    first->SetSeaMode();
    GameObject& extra = world.createObject("Extra");
    extra.addComponent<mainmenu>();
    frames(1);
    EXPECT_EQ(world.find("Extra"), nullptr);
    EXPECT_EQ(mainmenu::instance.live(), first);
    EXPECT_TRUE(mainmenu::instance->seamode);
}

TEST_F(SingleInstances, SoundSwitchFollowsRidingAndFlight) {
    // The three sound objects start inactive, so one found active was switched on by a call. The
    // riding flag starts true to show that the first run clears it.
    load(R"({"objects": [{"name": "Gull", "components": [{"type": "SoundManager",
               "Walk_Sound_Object": "Gull/Walk", "Run_Sound_Object": "Gull/Run", "Fly_Sound_Object": "Gull/Fly",
               "isridering": true}],
             "children": [{"name": "Walk", "active": false}, {"name": "Run", "active": false},
                          {"name": "Fly", "active": false}]}]})");
    frames(1);
    SoundManager& s = *SoundManager::instance;
    EXPECT_FALSE(s.isridering);  // cleared when first run
    s.walk_Sound();
    EXPECT_TRUE(obj("Gull/Walk").activeSelf());
    s.Fly_Sound_On();
    EXPECT_FALSE(obj("Gull/Walk").activeSelf());
    EXPECT_TRUE(obj("Gull/Fly").activeSelf());
    // Both objects are switched off before riding is set, so the checks below show that the calls
    // turn nothing on while riding.
    s.OffAllSound();
    s.isridering = true;
    s.walk_Sound();
    s.Fly_Sound_On();
    EXPECT_FALSE(obj("Gull/Walk").activeSelf());
    EXPECT_FALSE(obj("Gull/Fly").activeSelf());
}

TEST_F(SingleInstances, WalletRefreshWaitsForAListener) {
    // Other has no menu, so nothing listens to the wallet created here.
    go("Other");
    GameObject& w = world.createObject("W");
    w.addComponent<ScoreManager>();
    frames(1);
    ASSERT_TRUE(static_cast<bool>(ScoreManager::instance));
    prefs.setInt("TotalScore", 42);
    // The log is cleared so that only the lines from UpdateScore count. It reports the call but
    // not the score of 42 while no one listens.
    logsink::clear();
    ScoreManager::instance->UpdateScore();
    EXPECT_TRUE(logged("yes call"));
    EXPECT_FALSE(logged("call 42"));
    // "call 42" was absent just before, so this load must have produced it, with the score taken
    // from the stored TotalScore.
    go("MainMenu");  // the menu listens and refreshes at start
    EXPECT_TRUE(logged("call 42"));
    EXPECT_EQ(ScoreManager::totalScore, 42);
}

}  // namespace
}  // namespace mw::test

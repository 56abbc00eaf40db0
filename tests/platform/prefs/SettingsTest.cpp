/*
 * Checks the player settings against the preference store that the WorldTest fixture provides.
 * Settings are reached through typed getters or by name with get and set, and both end up at store
 * keys prefixed with "settings.". The tests write through one route and read back through another,
 * or put raw values straight into the store to see what reading makes of them. Settings works on
 * the store last handed to Prefs::use, and a machine default lives outside the store, so a test
 * that changes either puts it back before it ends.
 */
#include <gtest/gtest.h>

#include "platform/prefs/Settings.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

class SettingsTest : public WorldTest {};

TEST_F(SettingsTest, FreshInstallReadsTheDefaults) {
    EXPECT_FLOAT_EQ(Settings::effectsVolume(), 1.0f);
    EXPECT_TRUE(Settings::vibration());
    EXPECT_TRUE(Settings::shadows());
    EXPECT_TRUE(Settings::antiAliasing());
    EXPECT_EQ(Settings::renderScale(), 100);
    EXPECT_FALSE(Settings::fullscreen());
    EXPECT_FALSE(Settings::showFps());
    EXPECT_FLOAT_EQ(Settings::deadZone(), 0.1f);
    EXPECT_FLOAT_EQ(Settings::responseCurve(), 1.0f);
    EXPECT_FLOAT_EQ(Settings::turnSensitivity(), 1.0f);
    EXPECT_FLOAT_EQ(Settings::dragSensitivity(), 1.0f);
    EXPECT_FLOAT_EQ(Settings::joystickSize(), 1.0f);
    EXPECT_FALSE(Settings::leftHanded());
    // Reading writes nothing: the store stays as the game left it.
    EXPECT_FALSE(prefs.hasKey("settings.vibration"));
}

TEST_F(SettingsTest, EverySettingSurvivesARestartUnderItsOwnKey) {
    struct Case {
        const char* name;
        // Each value to set differs from that setting's default, so a read that silently fell back
        // to the default would fail.
        float set, reads;
    } cases[] = {{"effectsVolume", 0.4f, 0.4f},
                 {"vibration", 0, 0},
                 {"shadows", 0, 0},
                 {"antiAliasing", 0, 0},
                 {"renderScale", 70, 70},
                 {"fullscreen", 1, 1},
                 {"showFps", 1, 1},
                 {"deadZone", 0.25f, 0.25f},
                 {"responseCurve", 2, 2},
                 {"turnSensitivity", 1.5f, 1.5f},
                 {"dragSensitivity", 0.5f, 0.5f},
                 {"joystickSize", 1.25f, 1.25f},
                 {"leftHanded", 1, 1}};
    ASSERT_EQ(std::size(cases), Settings::all().size()) << "a setting without a round trip here";
    prefs.setFloat("music", 0.3f);
    for (const Case& c : cases)
        ASSERT_TRUE(Settings::set(c.name, c.set)) << c.name;
    // The second store opens the same file, so the writes have to be in it first.
    prefs.flush(2000);

    PrefStore reopened(dataDir.path / "prefs.sqlite");
    Prefs::use(&reopened);
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Settings::get(c.name), c.reads) << c.name;
        EXPECT_TRUE(reopened.hasKey(std::string("settings.") + c.name)) << c.name;
    }
    EXPECT_FLOAT_EQ(reopened.getFloat("music"), 0.3f) << "the sound screen's key is its own";
    // The reopened store is a local of this test, so Prefs must point at the fixture's store again
    // before it is destroyed.
    Prefs::use(&prefs);
}

TEST_F(SettingsTest, ValuesAreClampedAndForeignValuesReadAsTheDefault) {
    struct Case {
        const char* name;
        // Most rows land on the nearest bound, as a dead zone of 0.9 reads 0.5. A render scale of
        // 20 is the exception and reads as the automatic setting.
        float set, reads;
    } cases[] = {{"renderScale", 20, Settings::kAutoRenderScale},
                 {"renderScale", 300, 100},
                 {"effectsVolume", -1, 0},
                 {"deadZone", 0.9f, 0.5f},
                 {"vibration", 5, 1}};
    for (const Case& c : cases) {
        Settings::set(c.name, c.set);
        EXPECT_FLOAT_EQ(Settings::get(c.name), c.reads) << c.name << " set to " << c.set;
    }
    EXPECT_FALSE(Settings::set("nonsense", 1));
    // NaN compares false with both bounds, so a range check alone would not catch it; set has to
    // refuse it.
    EXPECT_FALSE(Settings::set("effectsVolume", std::nanf("")));
    // A value edited in by hand under another type, or out of range, never reaches the game.
    prefs.setString("settings.shadows", "yes");
    // This bypasses set, so the limit has to be applied on reading too: 40 comes back as 1.5.
    prefs.setFloat("settings.joystickSize", 40.0f);
    EXPECT_TRUE(Settings::shadows());
    EXPECT_FLOAT_EQ(Settings::joystickSize(), 1.5f);
}

TEST_F(SettingsTest, ResetRestoresEveryDefaultAndTheKeysButLeavesTheGamesKeys) {
    prefs.setFloat("music", 0.6f);
    prefs.setInt("TotalScore", 300);
    Settings::set("effectsVolume", 0.2f);
    Settings::set("leftHanded", 1);
    Settings::bindKey("climb", "x");
    ASSERT_EQ(Settings::boundKey("climb"), "x");
    // Taken after the changes above, so that only the reset can account for a higher revision.
    const uint64_t before = Settings::revision();

    Settings::resetToDefaults();
    EXPECT_GT(Settings::revision(), before);
    for (const SettingInfo& s : Settings::all())
        EXPECT_FLOAT_EQ(Settings::get(s.name), s.fallback) << s.name;
    EXPECT_EQ(Settings::boundKey("climb"), "");
    EXPECT_FLOAT_EQ(prefs.getFloat("music"), 0.6f);
    EXPECT_EQ(prefs.getInt("TotalScore"), 300);
}

TEST_F(SettingsTest, AMachineDefaultStandsUntilThePlayerChoosesAndAResetReturnsToIt) {
    Settings::setMachineDefault("renderScale", Settings::kAutoRenderScale);
    EXPECT_TRUE(Settings::autoRenderScale());
    // A machine default leaves no key behind, which keeps it apart from a value the player chose.
    EXPECT_FALSE(prefs.hasKey("settings.renderScale"));
    Settings::set("renderScale", 80);
    EXPECT_EQ(Settings::renderScale(), 80);
    EXPECT_FALSE(Settings::autoRenderScale());
    Settings::set("renderScale", 47);  // a slider left between the first two stops
    EXPECT_TRUE(Settings::autoRenderScale());
    // The 47 above already reads as automatic, so a stored 80 is needed for the reset to show an
    // effect.
    Settings::set("renderScale", 80);
    Settings::resetToDefaults();
    EXPECT_TRUE(Settings::autoRenderScale());
    Settings::setMachineDefault("renderScale", 100);  // the other tests' machine
    EXPECT_EQ(Settings::defaultValue("renderScale"), 100);
}

TEST_F(SettingsTest, KeyBindingsRefuseNamesThatAreNotKeys) {
    Settings::bindKey("climb", "x");
    Settings::bindKey("climb", "'; DROP TABLE prefs; --");
    // A refused key name also drops the earlier binding: the action reads as unbound, not as "x".
    EXPECT_EQ(Settings::boundKey("climb"), "");
    Settings::bindKey("no such/action", "x");
    EXPECT_FALSE(prefs.hasKey("settings.keys.no such/action"));
    // Written past bindKey, so boundKey itself must reject the overlong name when it reads it.
    prefs.setString("settings.keys.descend", std::string(200, 'z'));
    EXPECT_EQ(Settings::boundKey("descend"), "");
}

}  // namespace
}  // namespace mw::test

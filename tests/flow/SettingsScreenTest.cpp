/*
 * Opens the settings panel in a small scene and works it with clicks, slider moves and injected
 * keys. After a change the tests compare what the panel shows with what Settings or prefs now
 * hold, and for sound with what the audio sources do. loadScreen has to come first in a test,
 * because the other helpers look up objects under the Settings object it creates.
 */
#include <gtest/gtest.h>

#include "flow/SettingsScreen.h"
#include "gamecore/AudioManager.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSource.h"
#include "platform/prefs/Settings.h"
#include "platform/ui/Ui.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

// The real settings prefab, with an audio manager to hear the music slider.
class SettingsScreenTest : public WorldTest {
  protected:
    // Audio is named as the manager's music source, while Fx is an ordinary source that stands for
    // the effects. A frame runs before Open so that the components have started by then.
    void loadScreen() {
        world.contentDir = MW_SOURCE_CONTENT_DIR;
        ASSERT_TRUE(world.loadSceneFromText(R"({"objects": [
          {"name": "Audio", "components": [{"type": "AudioSource"}, {"type": "AudioManager",
             "musicSource": {"path": "Audio", "component": "AudioSource"}}]},
          {"name": "Fx", "components": [{"type": "AudioSource", "clip": "sounds/click.wav"}]},
          {"prefab": "SettingsPanel", "name": "Settings"}]})"));
        frames(1);
        screen().Open();
        frames(1);
    }
    SettingsScreen& screen() { return *obj("Settings").getComponent<SettingsScreen>(); }
    std::string text(const std::string& path) {
        return obj("Settings/Panel/" + path).getComponent<Text>()->text;
    }
    void click(const std::string& path) { ASSERT_TRUE(ui::click(world, "Settings/Panel/" + path)); }
    Slider& slider(const std::string& path) { return *obj("Settings/Panel/" + path).getComponent<Slider>(); }
};

TEST_F(SettingsScreenTest, ControlsShowStoreAndApplyTheirSettings) {
    // Stored before the panel exists, so the 70 on the slider and the "70 %" beside it must have
    // been read from the setting on opening.
    Settings::set("renderScale", 70);
    loadScreen();
    EXPECT_TRUE(obj("Settings/Panel").activeSelf());
    EXPECT_EQ(text("Sound/Vibration/Toggle/Label"), "On");
    EXPECT_EQ(text("Sound/RenderScale/Value"), "70 %");
    EXPECT_FLOAT_EQ(slider("Sound/RenderScale/Slider").value(), 70);

    click("Sound/Vibration/Toggle");
    EXPECT_FALSE(Settings::vibration());
    EXPECT_EQ(text("Sound/Vibration/Toggle/Label"), "Off");
    slider("Touch/StickSize/Slider").setValue(1.5f);
    EXPECT_FLOAT_EQ(Settings::joystickSize(), 1.5f);
    EXPECT_EQ(text("Touch/StickSize/Value"), "1.5x");

    // Effects: every sound but the music.
    slider("Sound/Effects/Slider").setValue(0.5f);
    // Cleared after the slider moves, so the last recorded play can only be the Fx one. Fx sets no
    // volume of its own, which leaves the effects level of 0.5 as the result.
    audio::clearRecorded();
    obj("Fx").getComponent<AudioSource>()->play();
    ASSERT_FALSE(audio::recordedPlays().empty());
    EXPECT_FLOAT_EQ(audio::recordedPlays().back().volume, 0.5f);

    // Music: the sound screen's key, handed to the playing music at once.
    slider("Sound/Music/Slider").setValue(0.25f);
    EXPECT_FLOAT_EQ(prefs.getFloat("music"), 0.25f);
    auto* music = obj("Audio").getComponent<AudioSource>();
    // The effects level is still 0.5 here: a music volume of 0.125 would mean that the two had
    // been multiplied.
    EXPECT_FLOAT_EQ(music->volume, 0.25f);
    EXPECT_TRUE(music->music) << "the effects volume leaves the music alone";

    // Reset puts vibration and the stick size back to their defaults but keeps the music level,
    // which stays at the 0.25 set above.
    click("Reset");
    EXPECT_TRUE(Settings::vibration());
    EXPECT_EQ(text("Sound/Vibration/Toggle/Label"), "On");
    EXPECT_FLOAT_EQ(slider("Touch/StickSize/Slider").value(), 1.0f);
    EXPECT_FLOAT_EQ(prefs.getFloat("music"), 0.25f);
    click("Close");
    EXPECT_FALSE(obj("Settings/Panel").activeSelf());
}

TEST_F(SettingsScreenTest, AKeyIsRecordedFromTheNextPressAndAConflictIsShown) {
    loadScreen();
    EXPECT_EQ(text("Keys/climb/Key/Label"), "Q");
    // The key list is a page of its own, behind the touch and sound rows.
    EXPECT_FALSE(obj("Settings/Panel/Keys").activeInHierarchy());
    click("KeysPage");
    EXPECT_FALSE(obj("Settings/Panel/Touch").activeInHierarchy());
    click("Keys/climb/Key");
    EXPECT_EQ(screen().capturing(), "climb");
    EXPECT_EQ(text("Keys/climb/Key/Label"), "...");
    // The press is held across a frame so that the screen can pick it up, then released so that
    // the next capture doesn't meet a key still down. The binding is stored as "x" and shown as
    // "X".
    Input::injectKey("x", true);
    frames(1);
    Input::injectKey("x", false);
    EXPECT_EQ(Settings::boundKey("climb"), "x");
    EXPECT_EQ(text("Keys/climb/Key/Label"), "X");

    // Space belongs to another action, so the press is refused: the status names the owner and the
    // label goes from the dots back to E.
    click("Keys/descend/Key");
    Input::injectKey("space", true);
    frames(1);
    Input::injectKey("space", false);
    EXPECT_EQ(text("Status"), "Space is already used for Take off / Land");
    EXPECT_EQ(text("Keys/descend/Key/Label"), "E");
    // The refusal stays until read: Escape, with no key being chosen, clears it.
    frames(1);
    Input::injectKey("escape", true);
    frames(1);
    Input::injectKey("escape", false);
    frames(1);
    EXPECT_EQ(text("Status"), "");

    // This time Escape arrives while a key is being chosen, so it ends the capture and is not
    // taken as the new key.
    click("Keys/descend/Key");
    Input::injectKey("escape", true);
    frames(1);
    Input::injectKey("escape", false);
    EXPECT_EQ(screen().capturing(), "");
    EXPECT_EQ(Settings::boundKey("descend"), "");
}

}  // namespace
}  // namespace mw::test

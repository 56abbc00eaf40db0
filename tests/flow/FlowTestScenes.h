/*
 * Supplies scenes as JSON text, in which components refer to other objects by path, so renaming an
 * object means changing every path and click target that names it. In the boot scene control
 * passes along those paths: Accept calls the policy, which holds the loading canvas, and the
 * loading component holds the menu and exit canvases that start inactive. The coin menu has its
 * timer, button and score twice, on the main canvas and in the shop, and one component is given
 * both sets. The helpers at the end prepare sound files and time for the same tests.
 */
#pragma once

// Small scenes for the boot and menu tests, and helpers shared by them.

#include <string>

#include "gamecore/DateText.h"
#include "platform/audio/AudioClip.h"
#include "support/TestWorld.h"

namespace mw::test {

// The logo scene: five seconds, then "MainMenu".
inline const char* kLogoScene = R"({"objects": [{"name": "Logo", "components": [{"type": "VideoLogoC"}]}]})";

// The boot part of the main menu: policy, loading bar, name panel.
inline const char* kBootMenuScene = R"({"objects": [
  {"name": "Wallet", "components": [{"type": "ScoreManager"}]},
  {"name": "Boot", "components": [{"type": "Canvas"}], "children": [
    {"name": "Policy", "components": [{"type": "PrivacyPolicy", "loadingobj": "LoadingCanvas/Loading",
                                       "LoadingCanvas": "LoadingCanvas"}],
     "children": [
       {"name": "Accept", "components": [{"type": "Image"}, {"type": "Button",
         "onClick": [{"target": "Boot/Policy", "component": "PrivacyPolicy", "op": "AcceptPolicy"}]}]}]}]},
  {"name": "LoadingCanvas", "active": false, "components": [{"type": "Canvas"}], "children": [
    {"name": "Loading", "active": false,
     "components": [{"type": "LogoPresetation", "mainCanvas": "Main", "ExitCanvas": "Exit",
                     "loadobj": "LoadingCanvas/Loading/Bar", "loadingBarFiller": "LoadingCanvas/Loading/Bar/Fill",
                     "Slider": "LoadingCanvas/Loading/Bar"}],
     "children": [{"name": "Bar", "components": [{"type": "Slider"}],
                   "children": [{"name": "Fill", "components": [{"type": "Image"}]}]}]}]},
  {"name": "Main", "active": false, "components": [{"type": "Canvas"}], "children": [
    {"name": "NamePanel", "components": [{"type": "PlayerInfo", "NameObject": "Main/NamePanel/Field",
                                          "MainCanvas": "Main", "ExitCanvas": "Exit"}],
     "children": [
       {"name": "Field", "components": [{"type": "Image"}, {"type": "InputField"}]},
       {"name": "Confirm", "components": [{"type": "Image"}, {"type": "Button",
         "onClick": [{"target": "Main/NamePanel", "component": "PlayerInfo", "op": "AddName"}]}]}]}]},
  {"name": "Exit", "active": false, "components": [{"type": "Canvas"}]}]})";

// The menu's wallet and free-coin controls.
inline const char* kCoinMenuScene = R"({"objects": [
  {"name": "Wallet", "components": [{"type": "ScoreManager"}]},
  {"name": "Menu", "components": [{"type": "AudioSource"}, {"type": "mainmenu",
     "coinstimer": "UI/Timer", "coinstimer1": "UI/Shop/Timer1", "CoinButton": "UI/Coin",
     "CoinButton1": "UI/Shop/Coin1", "menuScoreTxt": "UI/Score", "shopScoreTxt": "UI/Shop/Score1",
     "MainCanvus": "UI", "SoundCanvus": "Sound", "MusicSlider": "Sound/Music",
     "exitscreen": "ExitScreen", "ExitCanvas": "ExitScreen/Confirm", "sound_touch": "sounds/click.wav"}]},
  {"name": "Rewards", "components": [{"type": "AddCoins", "AddScorePanel": "UI/Added"}]},
  {"name": "UI", "components": [{"type": "Canvas"}], "children": [
    {"name": "Timer", "active": false, "components": [{"type": "Text"}]},
    {"name": "Coin", "components": [{"type": "Image"}, {"type": "Button"}]},
    {"name": "Score", "components": [{"type": "Text"}]},
    {"name": "Added", "active": false},
    {"name": "Shop", "children": [
      {"name": "Timer1", "active": false, "components": [{"type": "Text"}]},
      {"name": "Coin1", "components": [{"type": "Image"}, {"type": "Button"}]},
      {"name": "Score1", "components": [{"type": "Text"}]}]}]},
  {"name": "Sound", "components": [{"type": "Canvas", "enabled": false}], "children": [
    {"name": "Music", "components": [{"type": "Slider"}]}]},
  {"name": "ExitScreen", "components": [{"type": "Canvas"}], "children": [{"name": "Confirm"}]}]})";

// A short tone as a WAV file under the test's content folder.
inline void writeTone(TempDir& content, const std::string& rel, const std::string& name) {
    // 441 samples at 44100 per second on one channel last 10 ms, enough for a real clip while
    // keeping the file tiny.
    std::vector<int16_t> samples(441, 1000);
    auto clip = AudioClip::fromSamples(name, 1, 44100, samples);
    // The tone is stored as an encoded WAV, so a test loads it by path like any other content. The
    // path `rel` decides where it is found; `name` is only given to the clip made here.
    content.write(rel, audio::encodeWav(*clip));
}

// Pins the game clock for one test and lets it go afterwards.
struct PinnedClock {
    // Keep it in a named local variable: a temporary would let the clock go at the end of its own
    // statement. The clock is one for the whole process, so two of these do not nest, and the
    // first to end returns the clock to system time for both.
    explicit PinnedClock(LocalTime t) { GameClock::set(t); }
    // Runs also when an ASSERT leaves the test early, so a failed test does not leave the clock
    // pinned for the next one.
    ~PinnedClock() { GameClock::useSystem(); }
};

// A local time from its parts (test input only).
inline LocalTime localTime(const std::string& text) {
    // The text must be a real date and time written like "2030-06-15 12:00:00". Other text parses
    // to an empty result, and there is no check here before the value is taken out.
    return *parseLocalDateTime(text);
}

}  // namespace mw::test

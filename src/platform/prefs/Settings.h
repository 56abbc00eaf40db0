#pragma once

// The player's settings, each under its own "settings." key in the preference store so they
// can never meet a key the game itself uses. Values are read straight from the store (reads
// come from memory) and clamped to their range, so a damaged or hand-edited value cannot
// reach the game. Whatever applies a setting (renderer, window, audio, layout) compares
// revision() with the one it applied last.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mw {

struct SettingInfo {
    const char* name;  // the key without its prefix
    bool isFloat;      // stored as a float; otherwise as an int (flags 0/1)
    float fallback;
    float lo, hi;
};

class Settings {
  public:
    static constexpr std::string_view kPrefix = "settings.";

    static float effectsVolume();   // 0..1, scales every sound but the music
    static bool vibration();        // phone vibration, and gamepad rumble in its place
    static bool shadows();          // the sun's shadows
    static bool antiAliasing();     // multisampled scene
    static int renderScale();       // percent of the window's pixels the scene is drawn at, 50..100,
                                    // or kAutoRenderScale
    static bool autoRenderScale();  // the scale follows the frame rate
    // The render scale slider's first stop, below 50 %: "Auto".
    static constexpr int kAutoRenderScale = 45;
    static bool fullscreen();        // desktop only
    static bool showFps();           // a frame-rate counter in a corner
    static float deadZone();         // movement stick, per axis, 0..0.5
    static float responseCurve();    // exponent on the stick's value past the dead zone, 1 linear
    static float turnSensitivity();  // times the stick's turn rate
    static float dragSensitivity();  // times the camera drag's rate
    static float joystickSize();     // times the stick's drawn and touch size
    static bool leftHanded();        // stick on the right, actions on the left

    static const std::vector<SettingInfo>& all();
    static const SettingInfo* find(std::string_view name);
    static std::string key(std::string_view name) { return std::string(kPrefix) + std::string(name); }
    // By name, clamped; the fallback when never written or stored under another type.
    static float get(std::string_view name);
    // False (and nothing written) for an unknown name or a value that is not a number.
    static bool set(std::string_view name, float value);
    // Every setting (key bindings included) back to its fallback value.
    static void resetToDefaults();
    static bool isStored(std::string_view name);
    // What a setting the player never chose reads as on this machine (a software renderer
    // starts on "Auto"); a reset goes back to it too.
    static void setMachineDefault(std::string_view name, float value);
    static float defaultValue(std::string_view name);

    // Desktop key stand-ins: "settings.keys.<action>"; "" when the action keeps its default.
    static std::string boundKey(std::string_view action);
    static void bindKey(std::string_view action, const std::string& key);
    // Actions rebound so far (their names are remembered so a reset can clear them).
    static std::vector<std::string> reboundActions();

    // While the settings screen is up, keys and pad buttons are its own (a key being recorded
    // must not also pause or take off).
    static void setScreenOpen(bool open);
    static bool screenOpen();

    // Grows with every change made through this class.
    static uint64_t revision();
    static void touch();  // a change made behind its back (a fresh store in tests)
};

}  // namespace mw

#pragma once

#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/input/Gamepad.h"

namespace mw {

// Desktop keys and gamepad buttons standing in for on-screen controls: a key presses the
// control it names while that control is shown (a button clicks on key down; a hold button
// presses on key down and lets go on key up). Touch screens leave it idle: the controls are
// the only input there. Each binding names its action; the player may give an action another
// key (kept under "settings.keys.<action>"), and the action's pad button presses it too.
class DesktopKeys : public Component {
    MW_COMPONENT(DesktopKeys)
  public:
    struct Binding {
        MW_RECORD(Binding)
        std::string key;  // the default key
        Ref<GameObject> control;
        std::string action;  // empty: a fixed key, not rebindable, no pad button
    };
    struct AxisKeys {
        MW_RECORD(AxisKeys)
        std::string axis;
        std::string negative;
        std::string positive;
        std::string negativeAction;
        std::string positiveAction;
    };
    // Every stand-in the player may rebind, in the order the settings screen lists them.
    struct Action {
        const char* name;
        const char* label;
        const char* defaultKey;
        PadButton pad;  // PadButton::Count: none
    };

    std::vector<Binding> bindings;
    std::vector<AxisKeys> axes;  // extra keys for the virtual axes (WASD beside the arrows)

    static const std::vector<Action>& actions();
    static const Action* findAction(const std::string& name);
    // The key an action answers to now: the player's, else its default.
    static std::string keyFor(const std::string& action);
    // Gives an action a key. "" when done; else, and nothing changed, why not (the key is
    // already another action's, or not a key at all).
    static std::string rebind(const std::string& action, const std::string& key);
    // How a key is shown to the player: "Space", "Q", "Page Up".
    static std::string keyLabel(const std::string& key);

    void awake() override;
    void update() override;

  private:
    void refreshKeys();
    bool padDown(size_t i) const;
    bool padUp(size_t i) const;

    std::vector<std::string> keys_;  // effective key of each binding
    // Each binding's action, looked up once per change of keys, not by name each frame.
    std::vector<const Action*> actions_;
    // Axis keys as given to the kit, which keeps them across scenes: class-wide, so a scene
    // loaded again replaces them rather than adding its keys twice.
    static std::vector<AxisKeys> mapped_;
    uint64_t applied_ = 0;               // settings revision the keys were taken at
    std::vector<Ref<GameObject>> held_;  // hold buttons pressed by a key or pad, by binding
    std::vector<bool> shown_;
    std::vector<size_t> order_;
    std::vector<bool> padTaken_;
    bool stickLeft_ = false, stickRight_ = false, stickLeftWas_ = false, stickRightWas_ = false;
};

}  // namespace mw

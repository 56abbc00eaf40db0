/*
 * Checks that keyboard keys and gamepad buttons reach the on-screen controls through DesktopKeys,
 * and that rebinding an action moves it to the new key. In the small scene the objects Climbing
 * and TookOff serve as flags: the controls set them active or inactive, and the tests read
 * activeSelf after injecting input and running a frame. The last test runs no world. It compares
 * the bindings in MainScene.json with the DesktopKeys action table, so changing a default key in
 * only one of the two places fails here.
 */
#include <gtest/gtest.h>

#include "platform/input/Gamepad.h"
#include "platform/input/VirtualControls.h"
#include "platform/prefs/Settings.h"
#include "platform/scene/Assets.h"
#include "seagull/DesktopKeys.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

// A climb hold button on Q and a take-off button on Space, each counting what reaches it.
const char* kRebindScene = R"({"objects": [
  {"name": "Climbing", "active": false},
  {"name": "TookOff", "active": false},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Climb", "components": [{"type": "VirtualButton",
       "onPress": [{"target": "Climbing", "component": "GameObject", "op": "SetActive", "arg": true}],
       "onRelease": [{"target": "Climbing", "component": "GameObject", "op": "SetActive", "arg": false}]}]},
    {"name": "TakeOff", "components": [{"type": "RectTransform"}, {"type": "Button", "onClick": [
       {"target": "TookOff", "component": "GameObject", "op": "SetActive", "arg": true}]}]}]},
  {"name": "Keys", "components": [{"type": "DesktopKeys",
    "bindings": [{"key": "q", "action": "climb", "control": "Canvas/Climb"},
                 {"key": "space", "action": "takeOff", "control": "Canvas/TakeOff"}],
    "axes": [{"axis": "Vertical", "negative": "s", "positive": "w",
              "negativeAction": "back", "positiveAction": "forward"}]}]}]})";

class KeyRebind : public WorldTest {
  protected:
    // Press and release each get their own frame, so the world is stepped once with the key down
    // and once with it up.
    void tap(const std::string& key) {
        Input::injectKey(key, true);
        frames(1);
        Input::injectKey(key, false);
        frames(1);
    }
    // Samples the flag in mid-hold, then lets the key go so that it is not still down for the next
    // check. The result says nothing about the release, which callers check through Climbing
    // itself.
    bool climbingWhileHeld(const std::string& key) {
        Input::injectKey(key, true);
        frames(1);
        const bool on = obj("Climbing").activeSelf();
        Input::injectKey(key, false);
        frames(1);
        return on;
    }
};

TEST_F(KeyRebind, AReboundKeyActsAndTheOldOneNoLonger) {
    load(kRebindScene);
    EXPECT_TRUE(climbingWhileHeld("q"));
    // An empty string means the key was accepted; a refusal returns the message instead.
    EXPECT_EQ(DesktopKeys::rebind("climb", "x"), "");
    EXPECT_EQ(Settings::boundKey("climb"), "x");
    frames(1);
    EXPECT_FALSE(climbingWhileHeld("q"));
    EXPECT_TRUE(climbingWhileHeld("x"));
    EXPECT_FALSE(obj("Climbing").activeSelf()) << "released with its new key";

    // The stick's keys too: forward on I, W idle.
    EXPECT_EQ(DesktopKeys::rebind("forward", "i"), "");
    frames(1);
    Input::injectKey("w", true);
    frames(1);
    EXPECT_EQ(VirtualControls::getAxis("Vertical"), 0.0f);
    Input::injectKey("w", false);
    Input::injectKey("i", true);
    frames(1);
    EXPECT_EQ(VirtualControls::getAxis("Vertical"), 1.0f);
    Input::injectKey("i", false);
    frames(1);

    // Back to the default key: stored as "no change".
    EXPECT_EQ(DesktopKeys::rebind("climb", "q"), "");
    // An empty stored key stands for the default, here q, and not for an action without a key.
    EXPECT_EQ(Settings::boundKey("climb"), "");
    frames(1);
    EXPECT_TRUE(climbingWhileHeld("q"));
}

TEST_F(KeyRebind, AKeyAlreadyInUseIsRefusedAndNamesItsAction) {
    load(kRebindScene);
    EXPECT_EQ(DesktopKeys::rebind("climb", "space"), "Space is already used for Take off / Land");
    // The scene binds nothing to descend, yet the action is known and the clash is still found. An
    // unknown action name gets a different message.
    EXPECT_EQ(DesktopKeys::rebind("descend", "q"), "Q is already used for Climb");
    EXPECT_EQ(DesktopKeys::rebind("nothing", "z"), "no such control");
    EXPECT_EQ(Settings::boundKey("climb"), "");
    frames(1);
    EXPECT_TRUE(climbingWhileHeld("q"));
    tap("space");
    EXPECT_TRUE(obj("TookOff").activeSelf());
}

TEST_F(KeyRebind, KeysAreTheSettingsScreensWhileItIsOpen) {
    load(kRebindScene);
    Settings::setScreenOpen(true);
    // The whole tap ends before the screen closes, so no held key carries over into the second
    // tap.
    tap("space");
    EXPECT_FALSE(obj("TookOff").activeSelf());
    Settings::setScreenOpen(false);
    tap("space");
    EXPECT_TRUE(obj("TookOff").activeSelf());
}

TEST_F(KeyRebind, PadButtonsPressTheirActionsControls) {
    load(kRebindScene);
    Gamepad::attachVirtual();
    Gamepad::setVirtualButton(PadButton::RightShoulder, true);
    frames(1);
    EXPECT_TRUE(obj("Climbing").activeSelf());
    Gamepad::setVirtualButton(PadButton::RightShoulder, false);
    frames(1);
    EXPECT_FALSE(obj("Climbing").activeSelf());
    Gamepad::setVirtualButton(PadButton::South, true);
    frames(1);
    EXPECT_TRUE(obj("TookOff").activeSelf());
    EXPECT_TRUE(Gamepad::used(PadButton::South)) << "a menu must not click with it too";
}

// The play scene's keys are the actions' defaults, so the settings screen shows what acts.
TEST(KeyActions, ThePlayScenesKeysAreTheActionsDefaults) {
    Json scene;
    std::string err;
    ASSERT_TRUE(
        assets::readJsonFile(std::string(MW_SOURCE_CONTENT_DIR) + "/scenes/MainScene.json", scene, err))
        << err;
    const Json* keys = nullptr;
    // The pointer refers into the parsed scene, which has to outlive it. It stays null if no
    // top-level Canvas carries the component.
    for (const Json& o : scene["objects"])
        if (o.value("name", "") == "Canvas")
            for (const Json& c : o["components"])
                if (c.value("type", "") == "DesktopKeys") keys = &c;
    ASSERT_NE(keys, nullptr);
    int named = 0;
    for (const Json& b : (*keys)["bindings"]) {
        const DesktopKeys::Action* a = DesktopKeys::findAction(b.value("action", ""));
        ASSERT_NE(a, nullptr) << b.dump();
        EXPECT_EQ(b.value("key", ""), a->defaultKey) << a->name;
        ++named;
    }
    for (const Json& x : (*keys)["axes"])
        for (const char* side : {"negative", "positive"}) {
            // The side's name builds the field name: "negative" reads the key, "negativeAction"
            // the action it belongs to.
            const DesktopKeys::Action* a = DesktopKeys::findAction(x.value(std::string(side) + "Action", ""));
            ASSERT_NE(a, nullptr) << x.dump();
            EXPECT_EQ(x.value(side, ""), a->defaultKey) << a->name;
        }
    // Without this an empty bindings list would pass, because the loop would compare nothing.
    EXPECT_GT(named, 0);
}

}  // namespace
}  // namespace mw::test

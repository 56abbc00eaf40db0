/*
 * Checks the named buttons and axes that VirtualControls reports, whatever feeds them: injected
 * names, fingers, the mouse or desktop keys. A test loads a small scene, injects input and steps a
 * frame, because injected input shows up only when the next frame runs. It then reads held, down
 * and up together through expectButton(). Zones can be hidden and shown on the way, and the last
 * test measures touches against the drawn pictures at several window shapes. Screen size and
 * control state are reached through static calls, so they are shared by whatever runs in the
 * process.
 */
#include <gtest/gtest.h>

#include "platform/input/MovementJoystick.h"
#include "platform/input/VirtualControls.h"
#include "platform/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

// What a button must report in one frame. down is set only in the frame a press begins and up only
// in the frame it ends, so a press held for two frames reads {true, true, false}, {true, false,
// false}, then {false, false, true}.
struct Frame {
    bool held, down, up;
};

class ControlsTest : public WorldTest {
  public:
    // The screen size is static and would carry over into later tests, so it goes back to
    // 1920x1080 however the test ends.
    ~ControlsTest() override { Screen::setSize(1920, 1080); }
    // Checks all three states even if the first is wrong, and puts the button's name and the step
    // into the failure message.
    void expectButton(const std::string& name, Frame f, const char* when) {
        EXPECT_EQ(f.held, VirtualControls::getButton(name)) << name << " held, " << when;
        EXPECT_EQ(f.down, VirtualControls::getButtonDown(name)) << name << " down, " << when;
        EXPECT_EQ(f.up, VirtualControls::getButtonUp(name)) << name << " up, " << when;
    }
};

// The selfie controls sit in zone 7; the touch-look area is zone 0 on the left half.
const char* kControls = R"({"objects": [{"name": "Controls", "children": [
    {"name": "Look", "components": [{"type": "TouchZone", "index": 0, "buttonName": "Touch",
        "axisName": "Horizontal", "rect": [0, 0, 960, 1080]}]},
    {"name": "Snap", "components": [{"type": "VirtualButton", "buttonName": "Fire3", "zone": 7,
        "rect": [1700, 100, 160, 160]}]},
    {"name": "Attack", "components": [{"type": "VirtualButton", "buttonName": "Fire1",
        "rect": [100, 100, 200, 200]}]}
]}]})";

TEST_F(ControlsTest, InjectedButtonsAreHeldPressedAndReleasedFrameByFrame) {
    load(kControls);
    // No control in the scene has this name: an injected button works by name alone.
    VirtualControls::setButtonDown("WaterShoot");
    expectButton("WaterShoot", {false, false, false}, "before the next frame");
    frames(1);
    expectButton("WaterShoot", {true, true, false}, "first frame");
    frames(1);
    expectButton("WaterShoot", {true, false, false}, "second frame");
    VirtualControls::setButtonUp("WaterShoot");
    frames(1);
    expectButton("WaterShoot", {false, false, true}, "release frame");
    frames(1);
    expectButton("WaterShoot", {false, false, false}, "after release");

    // A press and release between two frames is still a press, then a release.
    VirtualControls::setButtonDown("Rotate");
    VirtualControls::setButtonUp("Rotate");
    // Both calls arrive before one frame. The release is held back a frame so that code polling
    // once per frame cannot miss the tap.
    frames(1);
    expectButton("Rotate", {true, true, false}, "tap frame");
    frames(1);
    expectButton("Rotate", {false, false, true}, "frame after the tap");

    VirtualControls::setAxis("Horizontal", -0.5f);
    frames(1);
    EXPECT_FLOAT_EQ(-0.5f, VirtualControls::getAxis("Horizontal"));
    VirtualControls::setAxis("Horizontal", 0);
    frames(1);
    EXPECT_FLOAT_EQ(0.0f, VirtualControls::getAxis("Horizontal"));
}

TEST_F(ControlsTest, AnInjectedNamePressesTheShownButtonsOfThatName) {
    load(kControls);
    auto* attack = obj("Controls/Attack").getComponent<VirtualButton>();
    auto* snap = obj("Controls/Snap").getComponent<VirtualButton>();
    // Snap sits in zone 7 and is hidden by this; Attack names no zone and stays reachable.
    VirtualControls::hideZone(7);
    VirtualControls::setButtonDown("Fire1");
    VirtualControls::setButtonDown("Fire3");
    // A name and the on-screen button carrying it are tracked apart: Fire3 reads as held although
    // its hidden button is not pressed.
    frames(1);
    EXPECT_TRUE(attack->pressed());
    EXPECT_FALSE(snap->pressed());  // no finger reaches a hidden button
    expectButton("Fire3", {true, true, false}, "the name alone is still held");
    VirtualControls::setButtonUp("Fire1");
    VirtualControls::setButtonUp("Fire3");
    frames(1);
    EXPECT_FALSE(attack->pressed());

    // A tap between two frames presses the button for one frame.
    VirtualControls::setButtonDown("Fire1");
    VirtualControls::setButtonUp("Fire1");
    frames(1);
    EXPECT_TRUE(attack->pressed());
    // The delayed release reaches the button on this second frame.
    frames(1);
    EXPECT_FALSE(attack->pressed());
}

TEST_F(ControlsTest, TouchesHoldButtonsAndZonesAndHiddenZonesIgnoreThem) {
    load(kControls);
    Screen::setSize(960, 540);  // half the reference screen: rects scale with it
    // At half scale this window point is (1780, 180) on the reference screen, inside Snap's rect
    // of x 1700 to 1860 and y 100 to 260.
    Input::injectTouchDown(1, Vec2(890, 90));
    frames(1);
    expectButton("Fire3", {true, true, false}, "finger on the snap button");
    // Hiding a zone takes the button away from a finger still resting on it, and that counts as a
    // normal release with its up frame.
    VirtualControls::hideZone(7);
    frames(1);
    expectButton("Fire3", {false, false, true}, "its zone hidden under the finger");
    Input::injectTouchUp(1, Vec2(890, 90));
    // A different finger id, so this is a fresh press and not the old touch carried on.
    Input::injectTouchDown(2, Vec2(890, 90));
    frames(1);
    expectButton("Fire3", {false, false, false}, "a new press in the hidden zone");
    Input::injectTouchUp(2, Vec2(890, 90));

    // The look zone: a press holds "Touch", a drag drives "Horizontal".
    Input::injectTouchDown(3, Vec2(200, 270));
    frames(1);
    expectButton("Touch", {true, true, false}, "press in the look zone");
    Input::injectTouchMove(3, Vec2(201, 270));  // 2 reference px in 1/60 s: 120 px/s of 1000
    frames(1);
    EXPECT_NEAR(0.12f, VirtualControls::getAxis("Horizontal"), 1e-4);
    Input::injectTouchMove(3, Vec2(900, 270));  // dragged off the zone: still its finger, full right
    frames(1);
    // 699 window pixels are 1398 reference pixels in one frame, about 84 times full speed, so the
    // axis is capped at 1.
    EXPECT_FLOAT_EQ(1.0f, VirtualControls::getAxis("Horizontal"));
    expectButton("Touch", {true, false, false}, "finger dragged off the zone");
    Input::injectTouchUp(3, Vec2(900, 270));
    frames(1);
    expectButton("Touch", {false, false, true}, "finger lifted");

    // A press on a button inside the zone belongs to the button alone.
    Input::injectTouchDown(4, Vec2(100, 100));
    frames(1);
    expectButton("Fire1", {true, true, false}, "button over the zone");
    expectButton("Touch", {false, false, false}, "zone under a button");
    Input::injectTouchUp(4, Vec2(100, 100));

    VirtualControls::hideZone(0);
    Input::injectTouchDown(5, Vec2(300, 300));
    frames(1);
    expectButton("Touch", {false, false, false}, "hidden look zone");
    EXPECT_FALSE(VirtualControls::isZoneShown(0));
    // Finger 5 went down while the zone was hidden. It is lifted and finger 6 pressed in its
    // place, so the zone is tested with a press that begins while it is shown.
    VirtualControls::showZone(0);
    Input::injectTouchUp(5, Vec2(300, 300));
    Input::injectTouchDown(6, Vec2(300, 300));
    frames(1);
    expectButton("Touch", {true, true, false}, "look zone shown again");
}

TEST_F(ControlsTest, MouseIsOneMoreFingerAndAQuickClickIsAPress) {
    load(kControls);
    // At the default 1920x1080 window and reference pixels match, so this point is inside Snap's
    // rect.
    Input::injectMousePosition(Vec2(1750, 150));
    Input::injectMouseButton(0, true);
    // Pressed and released before any frame runs; the click must still give one held frame and
    // then a release.
    Input::injectMouseButton(0, false);
    frames(1);
    expectButton("Fire3", {true, true, false}, "click frame");
    frames(1);
    expectButton("Fire3", {false, false, true}, "after the click");
}

TEST_F(ControlsTest, DesktopKeysStandInForTheControls) {
    load(kControls);
    const std::pair<const char*, const char*> keys[] = {
        {"1", "Fire1"}, {"2", "Fire2"},     {"3", "Fire3"},  {"4", "Fire4"},
        {"5", "Fire5"}, {"space", "Touch"}, {"r", "Rotate"}, {"f", "WaterShoot"}};
    // Names such as Fire2 and Rotate have no control in this scene, so the keys must drive the
    // names directly. Each key is let go before the next, which keeps the presses apart.
    for (auto [key, button] : keys) {
        Input::injectKey(key, true);
        frames(1);
        expectButton(button, {true, true, false}, key);
        Input::injectKey(key, false);
        frames(1);
        expectButton(button, {false, false, true}, key);
    }
    Input::injectKey("left", true);
    Input::injectKey("up", true);
    frames(1);
    EXPECT_EQ(-1.0f, VirtualControls::getAxis("Horizontal"));
    EXPECT_EQ(1.0f, VirtualControls::getAxis("Vertical"));
    // left is still down here, so -1 and 1 add up to 0.
    Input::injectKey("right", true);  // both ways at once cancel out
    frames(1);
    EXPECT_EQ(0.0f, VirtualControls::getAxis("Horizontal"));
}

// On-screen controls with a picture: a finger on the picture presses it at every window shape,
// a finger beside it does not, for a button inside a panel and for the stick.
TEST_F(ControlsTest, AFingerOnAControlsPicturePressesItAtEveryShape) {
    load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"},
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
        "children": [
          {"name": "Panel", "components": [{"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
              "anchoredPosition": [0, -140], "sizeDelta": [1100, 300]}, {"type": "Image"}],
           "children": [{"name": "Up", "components": [{"type": "RectTransform", "anchorMin": [0.5, 1],
              "anchorMax": [0.5, 1], "anchoredPosition": [0, -200], "sizeDelta": [220, 124]}, {"type": "Image"},
              {"type": "VirtualButton", "buttonName": "Up", "rect": [850, 678, 220, 124]}]}]},
          {"name": "Stick", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
              "pivot": [0, 0], "anchoredPosition": [50, 50], "sizeDelta": [300, 300]}, {"type": "Image"},
              {"type": "MovementJoystick", "centre": [200, 200], "radius": 150}]}]}]})");
    int finger = 1;
    for (auto [w, h] :
         {std::pair{1920, 1080}, std::pair{2340, 1080}, std::pair{1024, 768}, std::pair{2560, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Screen::setSize(w, h);
        frames(1);
        // A copy: clang 14 cannot capture a structured binding.
        const int sw = w, sh = h;
        // Turns a fraction of the control's picture into a window point: (0.5, 0.5) is its middle,
        // and values below 0 or above 1 lie beside it. It uses the RectTransform's window rect,
        // not the numbers in the control's own settings, so a control that drifts from its picture
        // at some shape fails here.
        auto windowPoint = [&](const char* path, Vec2 at) {
            Rect r = obj(path).getComponent<RectTransform>()->windowRect(sw, sh);
            return Vec2(r.x + r.w * at.x, r.y + r.h * at.y);
        };
        for (auto [at, inside] : {std::pair{Vec2(0.5f), true}, std::pair{Vec2(0.95f, 0.1f), true},
                                  std::pair{Vec2(0.5f, -0.3f), false}, std::pair{Vec2(1.2f, 0.5f), false}}) {
            const Vec2 p = windowPoint("Canvas/Panel/Up", at);
            Input::injectTouchDown(finger, p);
            frames(1);
            EXPECT_EQ(inside, VirtualControls::getButton("Up")) << at.x << ", " << at.y;
            // Each touch takes a new finger id. Two frames follow: one reports the release, the
            // next clears it, so the following point starts with the button at rest.
            Input::injectTouchUp(finger++, p);
            frames(2);
        }
        // The stick's middle is its picture's middle: a finger at its right edge is full right.
        auto* stick = obj("Canvas/Stick").getComponent<MovementJoystick>();
        // 0.97 is 0.47 of the width from the middle: 0.47 * 300 = 141 of the 150 radius, or 0.94,
        // just over the 0.9 asked for. Halfway up, the vertical value should stay near 0.
        const Vec2 edge = windowPoint("Canvas/Stick", Vec2(0.97f, 0.5f));
        Input::injectTouchDown(finger, edge);
        frames(1);
        EXPECT_GT(stick->value().x, 0.9f);
        EXPECT_NEAR(stick->value().y, 0.0f, 0.1f);
        Input::injectTouchUp(finger++, edge);
        frames(2);
    }
}

}  // namespace
}  // namespace mw::test

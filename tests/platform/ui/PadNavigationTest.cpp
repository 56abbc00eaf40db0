/*
 * Drives menus with a virtual gamepad and checks which control has the focus ring and which clicks
 * get through. Most steps go through press(), which runs whole frames, and focused() then reads
 * the result as an object path. The last test plays out a single frame by hand instead, because it
 * needs a game control to claim the button before the menu code looks at it. The virtual pad is
 * global state, so it has to be attached before any button counts.
 */
#include "platform/input/Gamepad.h"
#include "platform/ui/PadNavigation.h"
#include "platform/ui/UiFixture.h"

namespace mw::test {
namespace {

// Three buttons in a row, one below the middle one, a slider and a Close; an overlay covers
// the right-hand button.
const char* kMenu = R"({"objects": [
  {"name": "Clicked", "active": false},
  {"name": "Closed", "active": false},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Left", "components": [{"type": "RectTransform", "anchoredPosition": [-400, 100], "sizeDelta": [200, 100]},
       {"type": "Image"}, {"type": "Button"}]},
    {"name": "Middle", "components": [{"type": "RectTransform", "anchoredPosition": [0, 100], "sizeDelta": [200, 100]},
       {"type": "Image"}, {"type": "Button", "onClick": [
         {"target": "Clicked", "component": "GameObject", "op": "SetActive", "arg": true}]}]},
    {"name": "Right", "components": [{"type": "RectTransform", "anchoredPosition": [400, 100], "sizeDelta": [200, 100]},
       {"type": "Image"}, {"type": "Button"}]},
    {"name": "Volume", "components": [{"type": "RectTransform", "anchoredPosition": [0, -100], "sizeDelta": [600, 40]},
       {"type": "Image"}, {"type": "Slider", "minValue": 0, "maxValue": 1}]},
    {"name": "Close", "components": [{"type": "RectTransform", "anchoredPosition": [700, 400], "sizeDelta": [100, 100]},
       {"type": "Image"}, {"type": "Button", "onClick": [
         {"target": "Closed", "component": "GameObject", "op": "SetActive", "arg": true}]}]}]},
  {"name": "Overlay", "components": [{"type": "Canvas", "sortOrder": 5}], "children": [
    {"name": "Cover", "components": [{"type": "RectTransform", "anchoredPosition": [400, 100], "sizeDelta": [300, 200]},
       {"type": "Image"}]}]}]})";

class PadMenus : public UiTest {
  protected:
    // One frame sees the button down and the next sees it up, so two calls in a row are two
    // separate presses and not one long hold.
    void press(PadButton b) {
        Gamepad::setVirtualButton(b, true);
        step();
        Gamepad::setVirtualButton(b, false);
        step();
    }
    // No focus becomes a plain word, so a failed comparison prints something readable and no null
    // pointer is followed.
    std::string focused() {
        Selectable* f = PadNavigation::of(world)->focused();
        return f ? f->gameObject().path() : "nothing";
    }
};

TEST_F(PadMenus, TheDpadMovesTheRingSouthPressesEastBacksOut) {
    load(kMenu);
    Gamepad::attachVirtual();
    step();
    EXPECT_EQ(focused(), "nothing");
    // With no ring showing, the first press only places it; the direction does not move it any
    // further.
    press(PadButton::DpadUp);
    EXPECT_EQ(focused(), "Canvas/Middle") << "the control nearest the middle first";
    press(PadButton::DpadLeft);
    EXPECT_EQ(focused(), "Canvas/Left");
    press(PadButton::DpadLeft);
    EXPECT_EQ(focused(), "Canvas/Left") << "nothing further that way";
    // From Left the first press reaches Middle. The second passes over Right, which spans x 300 to
    // 500 and lies wholly under the cover's 250 to 550 on a higher canvas, and lands on Close.
    press(PadButton::DpadRight);
    press(PadButton::DpadRight);
    EXPECT_EQ(focused(), "Canvas/Close") << "the covered button is skipped";
    press(PadButton::DpadLeft);
    press(PadButton::DpadDown);
    EXPECT_EQ(focused(), "Canvas/Volume");

    // A slider takes left and right as steps of a tenth.
    press(PadButton::DpadRight);
    // The range is 0 to 1, so a tenth is 0.1 and two presses from 0 give 0.2. The ring stays put
    // because the slider uses up the sideways presses.
    press(PadButton::DpadRight);
    EXPECT_NEAR(get<Slider>("Canvas/Volume").value(), 0.2f, 1e-5f);
    EXPECT_EQ(focused(), "Canvas/Volume");

    press(PadButton::DpadUp);
    ASSERT_EQ(focused(), "Canvas/Middle");
    press(PadButton::South);
    EXPECT_TRUE(obj("Clicked").activeSelf());
    // East clicks Close although the ring is still on Middle, so backing out does not depend on
    // the focus.
    press(PadButton::East);
    EXPECT_TRUE(obj("Closed").activeSelf());

    // A touch puts the ring away; so does unplugging.
    tap({100, 100});
    EXPECT_EQ(focused(), "nothing");
    // The touch has just removed the ring, so it is brought back first; otherwise unplugging would
    // have nothing to clear.
    press(PadButton::DpadUp);
    Gamepad::detachVirtual();
    step();
    EXPECT_EQ(focused(), "nothing");
}

TEST_F(PadMenus, APressAGameControlTookIsNoMenuClick) {
    load(kMenu);
    Gamepad::attachVirtual();
    step();
    press(PadButton::DpadUp);
    ASSERT_EQ(focused(), "Canvas/Middle");
    // The order matters here: the button goes down, the frame begins, a game control marks the
    // press as used, and only then does the menu code run. A plain step() would leave no place for
    // the mark between the last two.
    Gamepad::setVirtualButton(PadButton::South, true);
    Gamepad::beginFrame();  // what a game control sees first in its frame
    Gamepad::markUsed(PadButton::South);
    world.subsystem<PadNavigation>()->afterUpdate();
    EXPECT_FALSE(obj("Clicked").activeSelf());
    Gamepad::setVirtualButton(PadButton::South, false);
}

}  // namespace
}  // namespace mw::test

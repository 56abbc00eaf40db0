// The UI keeps what it found in the tree between frames; every change to the tree or to what
// acts in it must show in the next hit test, with the pointer standing still.

#include "platform/input/VirtualControls.h"
#include "platform/ui/UiFixture.h"

namespace mw::test {
namespace {

// Hidden is an inactive parent to move the button under. Other is an empty canvas sorted above the
// button's, ready to receive a covering graphic later.
const char* kUiRegistryScene = R"({"objects": [
  {"name": "Hits", "components": [{"type": "Probe"}]},
  {"name": "Hidden", "active": false},
  {"name": "Canvas", "components": [{"type": "Canvas"}],
   "children": [{"name": "Button", "components": [
     {"type": "RectTransform", "sizeDelta": [400, 200]}, {"type": "Image"},
     {"type": "Button", "onClick": [{"target": "Hits", "component": "Probe", "op": "Ping"}]}]}]},
  {"name": "Other", "components": [{"type": "Canvas", "sortOrder": 5}]}]})";

constexpr Vec2 kRegistryCentre{960, 540};

class UiRegistry : public UiTest {};

// The rows share one loaded scene, and each starts from the state the one before left behind, so
// they cannot be reordered or dropped singly. Most changes come in pairs that undo each other,
// which tests that the kept state is refreshed in both directions.
TEST_F(UiRegistry, StillPointerSeesEveryChangeToTheTreeOnTheNextFrame) {
    load(kUiRegistryScene);
    pointer(kRegistryCentre, false);  // then it never moves again
    // Looked up again on each call, because the button leaves this path when it is moved and is
    // destroyed in the last row; a stored pointer would then dangle.
    auto button = [&]() -> Button* {
        GameObject* b = world.find("Canvas/Button");
        return b ? b->getComponent<Button>() : nullptr;
    };
    // The two results differ when something blocks the pointer without being the button: over
    // tells whether any raycast graphic is under it, onButton whether the hit test returns the
    // button itself.
    struct Case {
        const char* change;
        std::function<void()> apply;
        bool over;
        bool onButton;
    };
    // Set by one row and used by a later one. The lambdas capture it by reference, so the row that
    // destroys it sees the object created in between rather than null.
    GameObject* cover = nullptr;
    const Case cases[] = {
        {"nothing", [] {}, true, true},
        {"graphic disabled", [&] { get<Image>("Canvas/Button").setEnabled(false); }, false, false},
        {"graphic enabled again", [&] { get<Image>("Canvas/Button").setEnabled(true); }, true, true},
        {"control disabled: the graphic still blocks",
         [&] { get<Button>("Canvas/Button").setEnabled(false); }, true, false},
        {"control enabled again", [&] { get<Button>("Canvas/Button").setEnabled(true); }, true, true},
        {"under an inactive parent",
         [&] { obj("Canvas/Button").transform().setParent(&obj("Hidden").transform(), false); }, false,
         false},
        {"back under the canvas",
         [&] { obj("Hidden/Button").transform().setParent(&obj("Canvas").transform(), false); }, true, true},
        {"rect moved away",
         [&] {
             // Shifted by 600, the 400 wide button covers x 1360 to 1760 and no longer reaches the
             // pointer at 960.
             get<RectTransform>("Canvas/Button").anchoredPosition = {600, 0};
         },
         false, false},
        {"rect moved back",
         [&] {
             get<RectTransform>("Canvas/Button").anchoredPosition = {0, 0};
         },
         true, true},
        {"raycast target off", [&] { get<Image>("Canvas/Button").raycastTarget = false; }, false, false},
        {"raycast target on", [&] { get<Image>("Canvas/Button").raycastTarget = true; }, true, true},
        {"canvas switched off", [&] { get<Canvas>("Canvas").setEnabled(false); }, false, false},
        {"canvas switched on", [&] { get<Canvas>("Canvas").setEnabled(true); }, true, true},
        {"a graphic added on a canvas above",
         [&] {
             // Other sorts at 5 against 0 for Canvas, so the new image lies on top. It has no
             // control, so it blocks the pointer and hides the button from the hit test.
             cover = &world.createObject("Cover", &obj("Other").transform());
             cover->addComponent<Image>();
         },
         true, false},
        {"that canvas sorted below", [&] { get<Canvas>("Other").sortOrder = -5; }, true, true},
        {"the cover destroyed", [&] { world.destroy(*cover); }, true, true},
        {"the button destroyed", [&] { world.destroy(obj("Canvas/Button")); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply();
        // One frame has to be enough for the change to show, and no pointer input comes with it.
        step();
        EXPECT_EQ(ui::isPointerOverControl(), c.over);
        Selectable* hit = ui().hitTest({960, 540});
        if (c.onButton) {
            ASSERT_NE(button(), nullptr);
            EXPECT_EQ(hit, button());
        } else {
            EXPECT_TRUE(hit == nullptr || hit != button());
        }
        // The draw list never holds a graphic that is gone or hidden.
        for (const UiDrawItem& item : ui().drawList())
            EXPECT_TRUE(item.graphic->isActiveAndEnabled());
    }
}

// Hiding a zone takes the whole object with its children off the screen: the label has no
// VirtualButton of its own, yet it must vanish with its parent.
TEST_F(UiRegistry, AHiddenTouchZonesButtonsAreOffTheScreenUntilItIsShown) {
    load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Snap", "components": [{"type": "RectTransform", "sizeDelta": [200, 120]}, {"type": "Image"},
        {"type": "VirtualButton", "buttonName": "Fire3", "zone": 7}],
       "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "Snap"}]}]},
      {"name": "Free", "components": [{"type": "RectTransform"}, {"type": "Image"},
        {"type": "VirtualButton", "buttonName": "Fire4"}]}]}]})");
    // Counts the draw items that do not belong to Free. The comparison yields 0 or 1, which is
    // added to the total.
    auto drawn = [&] {
        size_t n = 0;
        for (const UiDrawItem& item : ui().drawList())
            n += &item.graphic->gameObject() != &obj("Canvas/Free");
        return n;
    };
    step();
    EXPECT_EQ(drawn(), 2u);  // the button and its label
    VirtualControls::hideZone(7);
    step();
    EXPECT_EQ(drawn(), 0u);
    // The one item left is Free's image.
    EXPECT_EQ(ui().drawList().size(), 1u);  // a button of no zone stays
    VirtualControls::showZone(7);
    step();
    EXPECT_EQ(drawn(), 2u);
}

// The button is hidden for one frame and shown again just before the tap, with no step in between,
// so the press has to find it although the last frame had it gone.
TEST_F(UiRegistry, PressOnAControlReenabledUnderTheStillPointerClicksIt) {
    load(kUiRegistryScene);
    pointer(kRegistryCentre, false);
    obj("Canvas/Button").setActive(false);
    step();
    obj("Canvas/Button").setActive(true);
    tap(kRegistryCentre);
    EXPECT_EQ(hits("Hits"), 1);
}

}  // namespace
}  // namespace mw::test

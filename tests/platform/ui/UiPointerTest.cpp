/*
 * Injects mouse, touch and path clicks into small UI scenes and checks which control answers, what
 * the draw list then holds and which sound is played. Each test loads its own scene, feeds input,
 * steps frames so the UI system can act on it, and then reads the result from a Probe counter, the
 * pressed control or a hit test. The counters add up for as long as a scene stays loaded, so an
 * expected count covers the earlier taps of the same test too.
 */
#include "platform/ui/UiFixture.h"

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"

namespace mw::test {
namespace {

// Two canvases with a full-screen button each; the first in the file sorts above the second.
const char* kStacked = R"({"objects": [
  {"name": "Hits", "components": [{"type": "Probe"}],
   "children": [{"name": "Top", "components": [{"type": "Probe"}]},
                {"name": "Bottom", "components": [{"type": "Probe"}]},
                {"name": "Panel", "components": [{"type": "Probe"}]}]},
  {"name": "Front", "components": [{"type": "Canvas", "sortOrder": 2}],
   "children": [{"name": "Popup", "active": false,
     "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
     "children": [{"name": "Button", "components": [
       {"type": "RectTransform", "sizeDelta": [400, 200]}, {"type": "Image"},
       {"type": "Button", "onClick": [{"target": "Hits/Top", "component": "Probe", "op": "Ping"}]}]}]}]},
  {"name": "Back", "components": [{"type": "Canvas", "sortOrder": 0}],
   "children": [
     {"name": "Button", "components": [
       {"type": "RectTransform", "sizeDelta": [600, 300]}, {"type": "Image"},
       {"type": "Button", "onClick": [{"target": "Hits/Bottom", "component": "Probe", "op": "Ping"}]}],
      "children": [{"name": "Label", "components": [{"type": "RectTransform", "sizeDelta": [100, 40]},
                                                   {"type": "Text", "text": "Play"}]}]},
     {"name": "Panel", "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [300, 300]},
       {"type": "Image", "raycastTarget": false}]}]}]})";

// Both buttons are centred here: the front one covers x 760 to 1160 and y 440 to 640, the back one
// x 660 to 1260 and y 390 to 690. A tap at this point therefore depends on order and state, not on
// position.
constexpr Vec2 kCentre{960, 540};

class UiPointer : public UiTest {};

TEST_F(UiPointer, PressGoesToTheTopMostControlSkippingInactiveObjects) {
    load(kStacked);
    // The front canvas's button sits under an inactive parent: the back one takes the tap.
    tap(kCentre);
    // The front counter must stay at 0 here, since the button's own object is active and only its
    // parent is not.
    EXPECT_EQ(hits("Hits/Top"), 0);
    EXPECT_EQ(hits("Hits/Bottom"), 1);

    obj("Front/Popup").setActive(true);
    tap(kCentre);
    EXPECT_EQ(hits("Hits/Top"), 1);
    EXPECT_EQ(hits("Hits/Bottom"), 1);
    // Outside the small front button but inside the back one.
    tap({960 + 250, 540});
    // x = 1210 lies past the front button's right edge at 960 + 200 = 1160 but before the back
    // one's at 960 + 300 = 1260.
    EXPECT_EQ(hits("Hits/Bottom"), 2);

    // sortOrder, not file order, decides.
    get<Canvas>("Front").sortOrder = -1;
    // Front now sorts at -1, below Back at 0, so the back button takes its third hit although both
    // still overlap here.
    tap(kCentre);
    EXPECT_EQ(hits("Hits/Top"), 1);
    EXPECT_EQ(hits("Hits/Bottom"), 3);
    EXPECT_EQ(ui().hitTest(kCentre), &get<Button>("Back/Button"));

    // A switched-off canvas takes no input.
    get<Canvas>("Back").setEnabled(false);
    tap(kCentre);
    // Front is still sorted lowest, but with Back off nothing covers its button any more.
    EXPECT_EQ(hits("Hits/Top"), 2);
}

// A click needs both the press and the release on the same control; a press that began on a child
// graphic counts for the button above it in the tree.
TEST_F(UiPointer, LabelsPassThePressToTheirButtonAndReleaseElsewhereCancels) {
    load(kStacked);
    tap(kCentre);  // on the label, a child of the button
    EXPECT_EQ(hits("Hits/Bottom"), 1);

    pointer(kCentre, true);
    EXPECT_EQ(ui().pressed(), &get<Button>("Back/Button"));
    // The pointer is moved while still held and let go only in the next call, so the release
    // itself happens away from the button. (50, 1000) is also clear of the panel, which ends at y
    // = 300.
    pointer({50, 1000}, true);
    pointer({50, 1000}, false);
    EXPECT_EQ(hits("Hits/Bottom"), 1);
    EXPECT_EQ(ui().pressed(), nullptr);
}

// A thumb held on the stick (no control under it) must not stop another finger's tap, and a
// finger pressing a button keeps it while another comes and goes.
TEST_F(UiPointer, EachFingerPressesOnItsOwnWhileAnotherIsHeld) {
    load(kStacked);
    // Neither the button nor the 300x300 corner panel reaches this point, so a finger here presses
    // no control.
    const Vec2 aside{100, 900};
    Input::injectTouchDown(1, aside);
    step();
    Input::injectTouchDown(2, kCentre);
    step();
    EXPECT_EQ(ui().pressed(), &get<Button>("Back/Button"));
    Input::injectTouchUp(2, kCentre);
    step();
    EXPECT_EQ(hits("Hits/Bottom"), 1);

    // Finger 1 is still down. Finger 3 now owns the button, and finger 4 going down and up on
    // empty screen must neither release it nor click it.
    Input::injectTouchDown(3, kCentre);
    step();
    Input::injectTouchDown(4, aside);
    step();
    Input::injectTouchUp(4, aside);
    step();
    EXPECT_EQ(ui().pressed(), &get<Button>("Back/Button"));
    EXPECT_EQ(hits("Hits/Bottom"), 1);
    Input::injectTouchUp(3, kCentre);
    step();
    EXPECT_EQ(hits("Hits/Bottom"), 2);
    // The last finger lifts where it pressed nothing, so the count stays at 2.
    Input::injectTouchUp(1, aside);
    step();
    EXPECT_EQ(hits("Hits/Bottom"), 2);
}

TEST_F(UiPointer, ATapThatBeginsAndEndsInOneFrameStillClicks) {
    load(kStacked);
    // A finger and a mouse button, each pressed and released between two frames.
    Input::injectTouchDown(1, kCentre);
    Input::injectTouchUp(1, kCentre);
    // The touch is already over, yet this frame must still report it as Began. The end comes with
    // the second step, which makes the click, and the third step drops the touch from the list.
    step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    step();
    EXPECT_EQ(hits("Hits/Bottom"), 1);
    step();
    EXPECT_EQ(Input::touchCount(), 0);

    // The mouse follows the same rule: the first frame shows the button down and held but not up,
    // the second shows it up. Reporting both edges in one frame would hide the press from code
    // that polls the held state.
    Input::injectMouseButton(0, true);
    Input::injectMouseButton(0, false);
    step();
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    EXPECT_TRUE(Input::getMouseButton(0));
    EXPECT_FALSE(Input::getMouseButtonUp(0));
    step();
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    EXPECT_FALSE(Input::getMouseButton(0));
}

TEST_F(UiPointer, PointerOverControlFollowsRaycastTargets) {
    load(kStacked);
    // The pointer only hovers here; being over a control needs no press.
    pointer(kCentre, false);
    EXPECT_TRUE(ui::isPointerOverControl());
    pointer({100, 100}, false);  // over the panel, which is no raycast target
    EXPECT_FALSE(ui::isPointerOverControl());
    get<Image>("Back/Panel").raycastTarget = true;
    // The pointer has not moved since the last check, so the new answer comes from the changed
    // flag alone.
    step();
    EXPECT_TRUE(ui::isPointerOverControl());
    EXPECT_EQ(ui::hitTest({100, 100}), nullptr);  // blocks, but is no control
    // Touches count as the pointer too, in window pixels of a half-size window.
    Screen::setSize(960, 540);
    // 480 of 960 and 270 of 540 is the middle of the window, which is (960, 540) on the canvas, so
    // this touch lands on the back button and its release clicks it.
    Input::injectTouchDown(1, {480, 270});
    step();
    EXPECT_TRUE(ui::isPointerOverControl());
    Input::injectTouchUp(1, {480, 270});
    step();
    EXPECT_EQ(hits("Hits/Bottom"), 1);
}

// A control that cannot be used still stops the press, so a tap never falls through to a button
// underneath.
TEST_F(UiPointer, NonInteractableControlsBlockButNeverClick) {
    load(kStacked);
    obj("Front/Popup").setActive(true);
    get<Button>("Front/Popup/Button").interactable = false;
    tap(kCentre);
    EXPECT_EQ(hits("Hits/Top"), 0);
    // The back button lies under the same point, and a hit here would mean the locked button had
    // let the tap through.
    EXPECT_EQ(hits("Hits/Bottom"), 0);
    EXPECT_FALSE(ui::click(world, "Front/Popup/Button"));
    EXPECT_TRUE(logged("not interactable"));

    // A locking canvas group does the same to every control below it.
    get<Button>("Front/Popup/Button").interactable = true;
    // The button's own flag is true again, so what refuses the click now is the group on its
    // parent.
    obj("Front/Popup").addComponent<CanvasGroup>()->interactable = false;
    tap(kCentre);
    EXPECT_EQ(hits("Hits/Top"), 0);
    EXPECT_FALSE(ui::click(world, "Front/Popup/Button"));
}

TEST_F(UiPointer, ClickByPathRunsTheClickEventOrSaysWhyNot) {
    load(kStacked);
    EXPECT_TRUE(ui::click(world, "Back/Button"));
    // The count is read without stepping a frame, so the click event has to run inside the call.
    EXPECT_EQ(hits("Hits/Bottom"), 1);

    struct Refused {
        const char* path;
        const char* reason;
    };
    // One row for each way a path can fail: nothing at the path, an object that exists under an
    // inactive parent, and a shown object that holds only an Image.
    const Refused cases[] = {
        {"Back/Nope", "no such object"},
        {"Front/Popup/Button", "inactive"},
        {"Back/Panel", "no control"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_FALSE(ui::click(world, c.path));
        EXPECT_TRUE(logged(std::string("\"") + c.path + "\" refused: ")) << c.path;
        EXPECT_TRUE(logged(c.reason));
    }
    get<Canvas>("Back").setEnabled(false);
    EXPECT_FALSE(ui::click(world, "Back/Button"));
    EXPECT_TRUE(logged("not on a shown canvas"));
    // The single hit is the successful click at the top; none of the refused ones may have run its
    // event.
    EXPECT_EQ(hits("Hits/Top") + hits("Hits/Bottom"), 1);
}

TEST_F(UiPointer, DrawListIsInDrawingOrderWithGroupAlphaAndControlStates) {
    load(kStacked);
    obj("Front/Popup").setActive(true);
    auto* group = obj("Front").addComponent<CanvasGroup>();
    group->alpha = 0.5f;
    get<Image>("Front/Popup/Button").setColor({1, 0, 0, 0.8f});
    get<Button>("Back/Button").interactable = false;
    // The front popup is open, so this press goes to the front button, and the disabled back
    // button below it stays unpressed.
    pointer(kCentre, true);

    auto items = ui().drawList();
    // Back gives its button, the label and the panel, then Front gives its button. The popup has
    // only a RectTransform and adds no item.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].graphic, &get<Image>("Back/Button"));
    EXPECT_TRUE(items[0].disabled);
    EXPECT_EQ(items[1].kind, UiDrawKind::Text);
    EXPECT_EQ(items[1].text, "Play");
    EXPECT_FALSE(items[1].disabled);  // only the button's target graphic is tinted
    EXPECT_EQ(items[2].graphic, &get<Image>("Back/Panel"));
    EXPECT_EQ(items[3].graphic, &get<Image>("Front/Popup/Button"));
    EXPECT_TRUE(items[3].pressed);
    // The image's own alpha times that of the group above it: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(items[3].color.a, 0.4f);
    EXPECT_EQ(items[3].sortOrder, 2);
    // A 400x200 rectangle around (960, 540) starts at 960 - 200 = 760 and 540 - 100 = 440.
    EXPECT_EQ(items[3].rect, (Rect{760, 440, 400, 200}));

    group->alpha = 0;  // fully faded items are not drawn
    // The group sits on Front, so only the front button drops out and the three items of Back
    // remain.
    EXPECT_EQ(ui().drawList().size(), 3u);
}

// The source is searched from the button upwards: its own object first, then its parents. A source
// elsewhere in the scene, such as Music, is not used.
TEST_F(UiPointer, ClickSoundPlaysOnceOnTheNearestAudioSource) {
    auto tone = AudioClip::fromSamples("click", 1, 8000, std::vector<int16_t>(800, 1000));
    // Stored under the path that the scenes name as clickSound, so the clip can be found when the
    // click asks for it.
    content("sounds/click.wav", audio::encodeWav(*tone));
    const char* scene = R"({"objects": [
      {"name": "Music", "components": [{"type": "AudioSource"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "AudioSource"}], "children": [
        {"name": "Own", "components": [{"type": "Image"}, {"type": "AudioSource"},
           {"type": "Button", "clickSound": "sounds/click.wav"}]},
        {"name": "Plain", "components": [{"type": "Image"}, {"type": "Button", "clickSound": "sounds/click.wav"}]},
        {"name": "Quiet", "components": [{"type": "Image"}, {"type": "Button"}]}]}]})";
    struct Case {
        const char* button;
        const char* source;  // "" for no sound
    };
    // Own carries a source itself, Plain has none and takes its parent's on Canvas, and Quiet
    // names no sound at all.
    const Case cases[] = {{"Canvas/Own", "Canvas/Own"}, {"Canvas/Plain", "Canvas"}, {"Canvas/Quiet", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        load(scene);
        // Plays recorded in the previous round would otherwise be counted in the size checks
        // below.
        audio::clearRecorded();
        EXPECT_TRUE(ui::click(world, c.button));
        const auto& plays = audio::recordedPlays();
        if (*c.source == '\0') {
            EXPECT_TRUE(plays.empty());
            continue;
        }
        ASSERT_EQ(plays.size(), 1u);
        EXPECT_EQ(plays[0].clip, "sounds/click.wav");
        EXPECT_EQ(plays[0].source, c.source);
        EXPECT_FLOAT_EQ(plays[0].volume, 0.7f);
        EXPECT_TRUE(plays[0].oneShot);
    }

    // With no source anywhere the click still works, and the fault is told once.
    load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Play", "components": [{"type": "Image"}, {"type": "Button", "clickSound": "sounds/click.wav",
         "onClick": [{"target": "Canvas", "component": "GameObject", "op": "SetActive", "arg": false}]}]}]}]})");
    audio::clearRecorded();
    EXPECT_TRUE(ui::click(world, "Canvas/Play"));
    // The click event hides the canvas, so this shows that the event ran even though the sound
    // could not be played.
    EXPECT_FALSE(obj("Canvas").activeSelf());
    EXPECT_TRUE(logged("\"Canvas/Play\" has a click sound but no audio source"));
    EXPECT_TRUE(audio::recordedPlays().empty());
}

}  // namespace
}  // namespace mw::test

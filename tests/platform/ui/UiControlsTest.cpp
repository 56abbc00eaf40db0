/*
 * Exercises sliders, scrollbars, image fades and input fields the way a player or game code would.
 * Each test loads a small scene from text, feeds pointer, key or text input one frame at a time,
 * and reads back the control's value along with the child objects it drives. Notifications are
 * counted on two routes, listeners added from code and events wired in the scene to a Probe.
 * References to components are fetched after each load, since they belong to the scene that was
 * just built.
 */
#include "platform/ui/UiFixture.h"

namespace mw::test {
namespace {

class UiControls : public UiTest {};

// A slider 1000 px wide from x = 460 to 1460, centred on the screen.
const char* kSlider = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Volume", "components": [{"type": "RectTransform", "sizeDelta": [1000, 40]}, {"type": "Image"},
       {"type": "Slider", "minValue": 0, "maxValue": 10, "value": 2, "fillRect": "Canvas/Volume/Fill",
        "onValueChanged": [{"target": "Canvas/Volume", "component": "Probe", "op": "Ping"}]},
       {"type": "Probe"}],
     "children": [{"name": "Fill", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
        "anchorMax": [0, 1], "sizeDelta": [0, 0]}, {"type": "Image", "raycastTarget": false}]}]}]}]})";

// The pointer's x turns into a value by its share of the track: (560 - 460) / 1000 * 10 = 1, and
// 1160 gives 7.
TEST_F(UiControls, SliderDragSetsTheValueFromThePointer) {
    struct Case {
        bool wholeNumbers;
        float pressX, dragX;
        float afterPress, afterDrag;
    };
    const Case cases[] = {
        {false, 560, 1160, 1.0f, 7.0f},
        {false, 560, 1900, 1.0f, 10.0f},  // dragged past the end: clamped
        {true, 582, 1173, 1.0f, 7.0f},    // 1.22 -> 1, 7.13 -> 7
        {true, 1370, 710, 9.0f, 2.0f},    // 9.1 -> 9, 2.5 -> 2 (half to even)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.pressX) + " -> " + std::to_string(c.dragX));
        // Loading again for each case puts the value back to 2, so every press is a real change
        // and the notification counts start from zero.
        load(kSlider);
        auto& s = get<Slider>("Canvas/Volume");
        s.wholeNumbers = c.wholeNumbers;
        std::vector<float> heard;
        s.addListener([&heard](float v) { heard.push_back(v); });

        pointer({c.pressX, 540}, true);
        EXPECT_FLOAT_EQ(s.value(), c.afterPress);
        pointer({c.dragX, 800}, true);  // off the slider vertically: still dragging
        pointer({c.dragX, 800}, false);
        EXPECT_FLOAT_EQ(s.value(), c.afterDrag);
        // The fill shows the value as a share of the range through its right anchor, so a value of
        // 7 out of 10 puts it at 0.7.
        EXPECT_FLOAT_EQ(get<RectTransform>("Canvas/Volume/Fill").anchorMax.x, c.afterDrag / 10);
        // The press and the drag each change the value once. The release comes at the same x,
        // changes nothing and so adds no third call.
        ASSERT_EQ(heard.size(), 2u);
        EXPECT_FLOAT_EQ(heard.back(), c.afterDrag);
        EXPECT_EQ(hits("Canvas/Volume"), 2);
    }
}

TEST_F(UiControls, SliderValueFromCodeIsClampedAndOnlyChangesNotify) {
    load(kSlider);
    auto& s = get<Slider>("Canvas/Volume");
    EXPECT_FLOAT_EQ(s.value(), 2);
    // Only this call notifies, taking the value from 2 to the limit of 10. The next sets the same
    // value again and the last is silent, which leaves one hit.
    s.setValue(12.5f);
    EXPECT_FLOAT_EQ(s.value(), 10);
    s.setValue(10);
    s.setValueWithoutNotify(3);
    EXPECT_EQ(hits("Canvas/Volume"), 1);
}

TEST_F(UiControls, ScrollbarKeepsItsGripWhileDragged) {
    load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Bar", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0],
         "pivot": [0, 0], "sizeDelta": [0, 40]}, {"type": "Image"},
         {"type": "Scrollbar", "size": 0.25, "handleRect": "Canvas/Bar/Handle"}],
       "children": [{"name": "Handle", "components": [{"type": "RectTransform", "sizeDelta": [0, 0]}]}]}]}]})");
    auto& bar = get<Scrollbar>("Canvas/Bar");
    // The handle is 480 px over a 1440 px travel; at value 0 it spans x 0..480.
    pointer({100, 20}, true);  // taken 140 px left of the handle's centre
    EXPECT_FLOAT_EQ(bar.value(), 0);
    // The pointer moved 720 px, half of the 1440 px travel, so the value is 0.5 wherever the
    // handle was gripped. The handle then starts at 0.5 * (1 - 0.25) = 0.375 and ends a quarter
    // further on, at 0.625.
    pointer({820, 20}, true);
    EXPECT_NEAR(bar.value(), 0.5f, 1e-5f);
    EXPECT_NEAR(get<RectTransform>("Canvas/Bar/Handle").anchorMin.x, 0.375f, 1e-5f);
    EXPECT_NEAR(get<RectTransform>("Canvas/Bar/Handle").anchorMax.x, 0.625f, 1e-5f);
    pointer({820, 20}, false);
    // A press on the track away from the handle jumps the handle's centre there.
    tap({1680, 20});
    // A handle centred on 1680 starts at 1680 - 240 = 1440, which is the full travel and so a
    // value of 1.
    EXPECT_NEAR(bar.value(), 1.0f, 1e-5f);
}

TEST_F(UiControls, ImageFadeReachesItsColourAtTheDuration) {
    load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "WhiteScreen", "components": [{"type": "Image", "color": [1, 1, 1, 0]}]}]}]})");
    auto& img = get<Image>("Canvas/WhiteScreen");
    Colorable& asColour = img;

    // Thirty frames are half of the one-second fade. Red falls from 1 to 0.5 and alpha rises from
    // 0 to 0.5, while blue is 1 at both ends and must not dip on the way.
    img.crossFadeColor({0, 0, 1, 1}, 1.0f, false);
    step(30);
    EXPECT_NEAR(img.color().b, 1.0f, 1e-5f);
    EXPECT_NEAR(img.color().r, 0.5f, 1e-3f);
    EXPECT_NEAR(img.color().a, 0.5f, 1e-3f);
    step(30);
    EXPECT_EQ(asColour.color(), (Color{0, 0, 1, 1}));
    EXPECT_FALSE(img.isFading());

    // Stopped time holds a scaled fade but not an unscaled one.
    world.setTimeScale(0);
    img.crossFadeAlpha(0, 1.0f, false);
    step(90);
    EXPECT_FLOAT_EQ(img.color().a, 1.0f);
    // The unscaled fade takes over from the one that is held. It is still short of its end after
    // 59 frames and lands exactly on the target at the 60th, with no rounding left over.
    img.crossFadeAlpha(0, 1.0f, true);
    step(59);
    EXPECT_GT(img.color().a, 0.0f);
    step(1);
    EXPECT_EQ(img.color(), (Color{0, 0, 1, 0}));  // only the alpha moved

    // Setting the colour directly ends a fade.
    img.crossFadeAlpha(1, 1.0f, true);
    // Ten frames leave the fade under way when the colour is set; the 60 that follow are more than
    // the 50 it had left.
    step(10);
    img.setColor(Color::red);
    step(60);
    EXPECT_EQ(img.color(), Color::red);
}

const char* kField = R"({"objects": [
  {"name": "GM", "components": [{"type": "Probe"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "NameObject", "components": [{"type": "RectTransform", "sizeDelta": [600, 80]}, {"type": "Image"},
       {"type": "InputField", "characterLimit": 5, "textComponent": "Canvas/NameObject/Text",
        "placeholder": "Canvas/NameObject/Placeholder",
        "onEndEdit": [{"target": "GM", "component": "Probe", "op": "Ping"}]}],
     "children": [
       {"name": "Text", "components": [{"type": "Text"}]},
       {"name": "Placeholder", "components": [{"type": "Text", "text": "Enter name..."}]}]}]}]})";

TEST_F(UiControls, InputFieldTakesTypingWhileFocusedAndEndsTheEdit) {
    load(kField);
    auto& field = get<InputField>("Canvas/NameObject");
    std::string ended;
    field.addEndEditListener([&ended](const std::string& t) { ended = t; });
    EXPECT_FALSE(field.isFocused());
    ui().textInput("ignored");  // nothing focused
    EXPECT_EQ(field.text(), "");

    tap({960, 540});
    EXPECT_TRUE(field.isFocused());
    EXPECT_TRUE(field.keyboardRequested());
    // "Gü" is two characters but three bytes in UTF-8. Three places remain of the five, so only
    // "lli" is taken from the text added next; counting bytes would have stopped one letter
    // earlier.
    ui().textInput("Gü");
    field.appendText("lliver");  // the limit counts characters, not bytes
    EXPECT_EQ(field.text(), "Gülli");
    EXPECT_EQ(get<Text>("Canvas/NameObject/Text").text, "Gülli");
    EXPECT_FALSE(get<Text>("Canvas/NameObject/Placeholder").enabled());
    Input::injectKey("backspace", true);
    step();
    Input::injectKey("backspace", false);
    EXPECT_EQ(field.text(), "Güll");
    // Backspace freed one place, so "y" fits and "z" is dropped.
    field.appendText("yz");
    EXPECT_EQ(field.text(), "Gülly");

    Input::injectKey("return", true);
    // Return ends the edit like a submit: the code listener gets the final text, the scene event
    // fires once, and text typed afterwards goes nowhere.
    step();
    EXPECT_FALSE(field.isFocused());
    EXPECT_FALSE(field.keyboardRequested());
    EXPECT_EQ(ended, "Gülly");
    EXPECT_EQ(hits("GM"), 1);
    ui().textInput("x");
    EXPECT_EQ(field.text(), "Gülly");
}

TEST_F(UiControls, PressingElsewhereEndsTheEdit) {
    load(kField);
    auto& field = get<InputField>("Canvas/NameObject");
    // Before "::" the compiler looks up only namespaces and types, so the fixture's ui() method
    // does not hide the ui namespace here.
    EXPECT_TRUE(ui::click(world, "Canvas/NameObject"));
    EXPECT_TRUE(field.isFocused());
    field.submit();
    EXPECT_EQ(hits("GM"), 1);
    EXPECT_TRUE(get<Text>("Canvas/NameObject/Placeholder").enabled());  // empty text accepted

    tap({960, 540});
    field.appendText("Sam");
    // The field covers x 660 to 1260 and y 500 to 580, so this tap lands outside it and ends the
    // second edit, giving the second hit.
    tap({100, 100});
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(hits("GM"), 2);
}

}  // namespace
}  // namespace mw::test

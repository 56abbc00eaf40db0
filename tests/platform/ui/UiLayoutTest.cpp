/*
 * Checks the arithmetic that turns anchors, pivots, offsets and scale into rectangles, first in
 * the canvas's reference pixels and then in window pixels at several sizes. Both tests load a
 * small scene, compute the expected rectangles by hand and compare them with a small tolerance.
 * Coordinates start at the lower left, and a child's rectangle builds on its parent's, so an error
 * in a parent shows up in its children too.
 */
#include "platform/ui/UiFixture.h"

namespace mw::test {
namespace {

class UiLayout : public UiTest {};

struct Placed {
    const char* path;
    Rect ref;
};

TEST_F(UiLayout, AnchorsPivotsAndScaleMapToReferencePixels) {
    load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
      "children": [
        {"name": "TopRight", "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
           "pivot": [1, 1], "anchoredPosition": [-20, -10], "sizeDelta": [200, 100]}]},
        {"name": "Bar", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0],
           "pivot": [0.5, 0], "anchoredPosition": [0, 40], "sizeDelta": [-100, 60]}],
         "children": [
           {"name": "Fill", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.25, 1],
              "sizeDelta": [0, 0]}]}]},
        {"name": "Panel", "transform": {"scale": [0.5, 0.5, 1]},
         "components": [{"type": "RectTransform", "anchoredPosition": [100, 0], "sizeDelta": [800, 400]}],
         "children": [
           {"name": "Corner", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
              "pivot": [0, 0], "anchoredPosition": [40, 20], "sizeDelta": [100, 50]}]}]}]}]})");

    // TopRight has its pivot at (1920 - 20, 1080 - 10) = (1900, 1070), and taking off its size
    // gives (1700, 970). Bar stretches with the canvas, so its size of -100 means 1920 - 100 =
    // 1820 wide, and Fill takes a quarter of that, 455.
    const Placed cases[] = {
        {"Canvas", {0, 0, 1920, 1080}},
        {"Canvas/TopRight", {1700, 970, 200, 100}},
        {"Canvas/Bar", {50, 40, 1820, 60}},
        {"Canvas/Bar/Fill", {50, 40, 455, 60}},
        // Scaled about its pivot (the centre), and the scale carries into its child's offsets.
        {"Canvas/Panel", {860, 440, 400, 200}},
        {"Canvas/Panel/Corner", {880, 450, 50, 25}},
    };
    // Panel's centre is at (960 + 100, 540) and half of 800x400 is 400x200, so it starts at (860,
    // 440). Corner's offset of (40, 20) is halved as well, which puts it at (880, 450).
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Rect r = get<RectTransform>(c.path).screenRect();
        EXPECT_NEAR(r.x, c.ref.x, 1e-3f);
        EXPECT_NEAR(r.y, c.ref.y, 1e-3f);
        EXPECT_NEAR(r.w, c.ref.w, 1e-3f);
        EXPECT_NEAR(r.h, c.ref.h, 1e-3f);
    }
}

TEST_F(UiLayout, ReferenceScaleFitsTheWindowAndTheCanvasSpansIt) {
    load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
      "children": [{"name": "TopRight", "components": [{"type": "RectTransform", "anchorMin": [1, 1],
         "anchorMax": [1, 1], "pivot": [1, 1], "anchoredPosition": [-20, -10], "sizeDelta": [200, 100]}]}]}]})");
    struct Case {
        int w, h;
        Rect window;
        Vec2 reference;  // the rect's lower left on the canvas
    };
    // Three windows: half size, a wide phone (the canvas grows wider) and a 4:3 tablet (taller);
    // the corner keeps its reference-sized gap to the window's top right.
    const Case cases[] = {
        {960, 540, {850, 485, 100, 50}, {1700, 970}},
        {2340, 1080, {2120, 970, 200, 100}, {2120, 970}},
        {1440, 1080, {1275, 997.5f, 150, 75}, {1700, 1330}},
    };
    // The scale is the smaller of width / 1920 and height / 1080, and the canvas grows along the
    // other axis. At 1440x1080 it is 0.75, so the canvas is 1920x1440; the corner lies at (1700,
    // 1440 - 110 = 1330) there and at (1275, 997.5) in the window.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Screen::setSize(c.w, c.h);
        Rect r = get<RectTransform>("Canvas/TopRight").windowRect(c.w, c.h);
        EXPECT_NEAR(r.x, c.window.x, 1e-3f);
        EXPECT_NEAR(r.y, c.window.y, 1e-3f);
        EXPECT_NEAR(r.w, c.window.w, 1e-3f);
        EXPECT_NEAR(r.h, c.window.h, 1e-3f);
        // Goes the other way, from window to canvas, with the expected corner as input, so a
        // mistake in the layout cannot hide one in this conversion.
        Vec2 back = windowToReference({c.window.x, c.window.y}, c.w, c.h);
        EXPECT_NEAR(back.x, c.reference.x, 1e-2f);
        EXPECT_NEAR(back.y, c.reference.y, 1e-2f);
    }
    Screen::setSize(1920, 1080);
}

}  // namespace
}  // namespace mw::test

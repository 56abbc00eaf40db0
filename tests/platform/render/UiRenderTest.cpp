#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "app/Window.h"
#include "platform/render/ImageDecode.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

// A magenta button 300x150 with its lower left corner at (200, 100) of the reference screen,
// a disabled twin beside it, and a white label over a dark bar at the top.
const char* kUi = R"({"objects": [
  {"name": "Cam", "components": [{"type": "Camera", "clearFlags": "SolidColor", "clearColor": "#000000"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Play", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
        "pivot": [0, 0], "anchoredPosition": [200, 100], "sizeDelta": [300, 150]},
       {"type": "Image", "color": "#FF00FF"}, {"type": "Button"}]},
    {"name": "Off", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
        "pivot": [0, 0], "anchoredPosition": [600, 100], "sizeDelta": [300, 150]},
       {"type": "Image", "color": "#FF00FF"}, {"type": "Button", "interactable": false}]},
    {"name": "Bar", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
        "pivot": [0.5, 1], "sizeDelta": [0, 200]}, {"type": "Image", "color": "#202020"}],
     "children": [{"name": "Label", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
        "anchorMax": [1, 1], "sizeDelta": [0, 0]},
       {"type": "Text", "text": "HELLO", "fontSize": 150, "alignment": "MiddleCenter", "color": "#FFFFFF"}]}]}]}]})";

class UiRender : public WorldTest {
  protected:
    void SetUp() override { setenv("SDL_VIDEODRIVER", "offscreen", 1); }
    void TearDown() override {
        unsetenv("SDL_VIDEODRIVER");
        Screen::setSize(1920, 1080);
    }
    // A hidden window of this size with the renderer attached; null (and a failure) when not.
    Renderer* openHidden(int width, int height) {
        Window::Options o;
        o.width = width;
        o.height = height;
        o.hidden = true;
        o.vsync = false;
        std::string err;
        if (!window.open(o, err)) {
            ADD_FAILURE() << err;
            return nullptr;
        }
        return windowmode::attachRenderer(world);
    }
    Window window;
};

TEST_F(UiRender, ButtonDrawsWhereItsReferenceRectMapsAtEveryWindowSize) {
    Renderer* r = openHidden(1600, 900);  // big enough for both frame sizes below
    ASSERT_NE(r, nullptr);
    load(kUi);
    frames(1);

    struct Case {
        int w, h;
        float x, y, bw, bh;  // the button in window pixels, worked out by hand
    } cases[] = {
        {1280, 720, 200 * 2 / 3.0f, 100 * 2 / 3.0f, 200, 100},  // 16:9: scale 2/3
        {1000, 800, 200 * 0.52083f, 100 * 0.52083f, 156.25f,
         78.125f},  // squarer: fits the width; the canvas grows taller, the corner stays put
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Screen::setSize(c.w, c.h);
        r->drawFrame(c.w, c.h);
        Texture f;
        ASSERT_TRUE(r->captureFrame(f));
        ASSERT_EQ(f.width, c.w);
        // Texture rows start at the top; UI y starts at the bottom.
        auto px = [&](float x, float y) {
            return f.pixel(static_cast<int>(x), c.h - 1 - static_cast<int>(y));
        };
        auto magenta = [](Color k) { return k.r > 0.9f && k.g < 0.1f && k.b > 0.9f; };
        // Along both side edges, clear of the rounded corners and the gloss on the upper half.
        EXPECT_TRUE(magenta(px(c.x + 2, c.y + c.bh * 0.3f)));
        EXPECT_TRUE(magenta(px(c.x + c.bw - 3, c.y + c.bh * 0.3f)));
        EXPECT_FALSE(magenta(px(c.x - 3, c.y + 5)));
        EXPECT_FALSE(magenta(px(c.x + 5, c.y - 3)));
        EXPECT_FALSE(magenta(px(c.x + c.bw + 3, c.y + 5)));
        EXPECT_FALSE(magenta(px(c.x + 5, c.y + c.bh + 3)));
        // The disabled twin is drawn dimmed.
        Color off = px(c.x + c.bw * 2 + 5, c.y + c.bh / 2);
        EXPECT_GT(off.r, 0.1f);
        EXPECT_LT(off.r, 0.7f);
    }
}

// A HUD control anchored to the right edge lands at the right edge of any window shape, at the
// reference scale (min of w/1920 and h/1080).
TEST_F(UiRender, RightAnchoredControlsReachTheRightEdgeOfWideWindows) {
    Renderer* r = openHidden(2560, 1080);
    ASSERT_NE(r, nullptr);
    load(R"({"objects": [
      {"name": "Cam", "components": [{"type": "Camera", "clearFlags": "SolidColor", "clearColor": "#000000"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Fly", "components": [{"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0],
            "pivot": [1, 0], "anchoredPosition": [-60, 60], "sizeDelta": [320, 130]},
           {"type": "Image", "color": "#FF00FF"}, {"type": "Button"}]}]}]})");
    struct Case {
        int w, h;
        float scale;
    } cases[] = {{1600, 720, 720 / 1080.0f}, {2560, 1080, 1.0f}, {1280, 720, 720 / 1080.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Screen::setSize(c.w, c.h);
        frames(1);
        r->drawFrame(c.w, c.h);
        Texture f;
        ASSERT_TRUE(r->captureFrame(f));
        auto magentaAt = [&](float x, float y) {
            Color k = f.pixel(static_cast<int>(x), c.h - 1 - static_cast<int>(y));
            return k.r > 0.9f && k.g < 0.1f && k.b > 0.9f;
        };
        float right = c.w - 60 * c.scale, left = right - 320 * c.scale, bottom = 60 * c.scale;
        // Mid-way up the side edges: the corners are rounded.
        float mid = bottom + 130 * c.scale * 0.3f;
        EXPECT_TRUE(magentaAt(right - 3, mid));
        EXPECT_TRUE(magentaAt(left + 3, mid));
        EXPECT_FALSE(magentaAt(right + 3, mid));
        EXPECT_FALSE(magentaAt(left - 3, mid));
        // And a click there reaches it.
        Rect wr = obj("Canvas/Fly").getComponent<RectTransform>()->windowRect(c.w, c.h);
        EXPECT_NEAR(wr.x + wr.w, right, 1.0f);
    }
}

TEST_F(UiRender, TextUsesTheShippedFontAndPressedButtonsDarken) {
    world.contentDir = MW_SOURCE_CONTENT_DIR;  // the shipped TTF
    Renderer* r = openHidden(960, 540);
    ASSERT_NE(r, nullptr);
    load(kUi);
    frames(1);
    Texture f;
    ASSERT_TRUE(r->captureFrame(f));
    // The label's strokes: white pixels in the middle of the bar, and the bar's own colour too.
    int white = 0, dark = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 300; x < 660; ++x) {
            Color k = f.pixel(x, y);
            if (k.r > 0.9f && k.g > 0.9f && k.b > 0.9f) ++white;
            if (k.r < 0.2f && k.r > 0.05f) ++dark;
        }
    EXPECT_GT(white, 500);
    EXPECT_GT(dark, 5000);
    // Nothing white outside the bar.
    EXPECT_LT(f.pixel(480, 300).r, 0.1f);

    // Held down over the button: its graphic darkens.
    Vec2 centre = UiScaler::forWindow(960, 540).toWindow({350, 175});
    Color before = f.pixel(static_cast<int>(centre.x), 539 - static_cast<int>(centre.y));
    Input::injectTouchDown(0, centre);
    Input::injectMouseButton(0, true);
    Input::injectMousePosition(centre);
    frames(1);
    ASSERT_TRUE(r->captureFrame(f));
    Color held = f.pixel(static_cast<int>(centre.x), 539 - static_cast<int>(centre.y));
    EXPECT_GT(before.r, 0.9f);
    EXPECT_LT(held.r, 0.85f);
    EXPECT_GT(held.r, 0.4f);
}

// The looks of a button drawn through the painter: a resting mouse over it lightens it and grows
// it a little, holding it down darkens and shrinks it, and a switched-off one is greyed.
TEST_F(UiRender, ButtonsShowHoverPressedAndDisabledLooks) {
    Renderer* r = openHidden(960, 540);
    ASSERT_NE(r, nullptr);
    load(kUi);
    // At 960x540 the magenta button spans x 100..250, y 50..125 of the window; its twin x 300..450.
    Texture f;
    auto px = [&](int x, int y) { return f.pixel(x, 539 - y); };
    auto face = [](Color k) { return k.r > 0.9f && k.b > 0.9f; };
    const int y = 72;  // below the gloss on the upper half
    Input::injectMousePosition({700, 400});
    frames(1);
    ASSERT_TRUE(r->captureFrame(f));
    const Color rest = px(175, y);
    EXPECT_TRUE(face(rest));
    EXPECT_LT(rest.g, 0.05f);
    EXPECT_FALSE(face(px(251, y)));
    EXPECT_TRUE(face(px(102, y)));
    const Color off = px(375, y);

    Input::injectMousePosition({175, 90});
    frames(1);
    ASSERT_TRUE(r->captureFrame(f));
    EXPECT_TRUE(face(px(175, y)));
    EXPECT_GT(px(175, y).g, rest.g + 0.1f);  // toward white
    EXPECT_TRUE(face(px(251, y)));           // grown past its right edge

    Input::injectMouseButton(0, true);
    frames(1);
    ASSERT_TRUE(r->captureFrame(f));
    EXPECT_LT(px(175, y).r, 0.85f);  // darker
    EXPECT_FALSE(face(px(102, y)));  // shrunk inside its left edge
    Input::injectMouseButton(0, false);
    frames(1);

    // The switched-off twin: grey-ish and see-through over the black clear, never hovered.
    EXPECT_LT(off.r, 0.7f);
    EXPECT_GT(off.g, 0.05f);
    Input::injectMousePosition({375, 90});
    frames(1);
    ASSERT_TRUE(r->captureFrame(f));
    EXPECT_NEAR(px(375, y).g, off.g, 0.02f);
}

// A 400x400 picture, red on the left and blue on the right, drawn 100x100 in a 960x540 window
// (half the reference scale): it goes up at the size drawn, not its file's; drawn larger it
// goes again with room to grow, keeping its decoded pixels until it has settled; never past
// its own size.
TEST_F(UiRender, PicturesGoUpAtTheSizeTheyAreDrawnAndAgainWhenTheyGrow) {
    std::vector<uint8_t> px(400 * 400 * 4, 255);
    for (size_t i = 0; i < px.size(); i += 4) {
        const bool left = (i / 4) % 400 < 200;
        px[i] = left ? 255 : 0;
        px[i + 1] = 0;
        px[i + 2] = left ? 0 : 255;
    }
    content("sprites/halves.png", image::encodePng(400, 400, 4, px.data()));
    Renderer* r = openHidden(960, 540);
    ASSERT_NE(r, nullptr);
    load(R"({"objects": [
      {"name": "Cam", "components": [{"type": "Camera", "clearFlags": "SolidColor", "clearColor": "#000000"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Pic", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
            "pivot": [0, 0], "anchoredPosition": [0, 0], "sizeDelta": [200, 200]},
           {"type": "Image", "sprite": "sprites/halves.png"}]}]}]})");
    auto* rect = obj("Canvas/Pic").getComponent<RectTransform>();
    const Texture& picture = *obj("Canvas/Pic").getComponent<Image>()->sprite->texture;
    // The side of the square the renderer holds (RGBA and a third more for mipmaps).
    auto side = [&] { return std::sqrt(static_cast<double>(r->textureBytes()) * 3 / 16); };
    frames(1);
    EXPECT_NEAR(side(), 100, 1);
    EXPECT_FALSE(picture.decoded());  // the GPU's copy is the one that draws
    Texture f;
    ASSERT_TRUE(r->captureFrame(f));
    // Rows start at the top; the picture sits in the lower left corner.
    EXPECT_GT(f.pixel(25, 539 - 50).r, 0.9f);
    EXPECT_LT(f.pixel(25, 539 - 50).b, 0.1f);
    EXPECT_GT(f.pixel(75, 539 - 50).b, 0.9f);

    rect->sizeDelta = {300, 300};  // 150 px: sent again half as large again (225)
    frames(1);
    EXPECT_NEAR(side(), 225, 2);
    EXPECT_TRUE(picture.decoded());  // still growing, perhaps
    rect->sizeDelta = {400, 400};    // 200 px: the last send covers it
    frames(1);
    EXPECT_NEAR(side(), 225, 2);
    frames(60);  // about a second without growing
    EXPECT_FALSE(picture.decoded());

    rect->sizeDelta = {1000, 1000};  // 500 px: its own 400, no more
    frames(1);
    EXPECT_NEAR(side(), 400, 1);
    ASSERT_TRUE(r->captureFrame(f));
    EXPECT_GT(f.pixel(100, 539 - 100).r, 0.9f);
    EXPECT_GT(f.pixel(300, 539 - 100).b, 0.9f);
}

}  // namespace
}  // namespace mw::test

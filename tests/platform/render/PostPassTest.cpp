// The screen's last pass: FXAA where multisampling is off, and a lower render scale stretched
// to the window, with the UI drawn sharp over both.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/Window.h"
#include "platform/render/Renderer.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

// Flat colours only: a blue sky, and a red unlit cube turned 45 degrees so its edges are
// diagonals, the staircase anti-aliasing is for.
const char* kPostScene = R"({"objects": [
  {"name": "Env", "components": [{"type": "RenderSettings", "skyTop": "#102060", "skyHorizon": "#102060",
     "skyBottom": "#102060", "ambient": [1, 1, 1, 1]}]},
  {"name": "Cam", "transform": {"position": [0, 0, -4]}, "components": [{"type": "Camera", "fieldOfView": 60}]},
  {"name": "Cube", "transform": {"rotation": [0, 0, 45]},
   "components": [{"type": "MeshRenderer", "mesh": "Cube", "material": "materials/Red.json"}]}]})";

constexpr int kW = 320, kH = 180;

class PostPass : public WorldTest {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        content("materials/Red.json", R"({"color": "#FF0000", "unlit": true})");
        Window::Options o;
        o.width = kW;
        o.height = kH;
        o.hidden = true;
        o.vsync = false;
        std::string err;
        ASSERT_TRUE(window.open(o, err)) << err;
        renderer = windowmode::attachRenderer(world);
        ASSERT_NE(renderer, nullptr);
        renderer->setMsaa(0);
        load(kPostScene);
        // A magenta square over the lower left, drawn after the scene.
        renderer->uiDrawer = [](UiPainter& p, int, int) { p.quad(20, 20, 40, 40, Color{1, 0, 1, 1}); };
    }
    void TearDown() override {
        unsetenv("SDL_VIDEODRIVER");
        Screen::setSize(1920, 1080);
    }
    Texture shot() {
        frames(2);
        Texture t;
        EXPECT_TRUE(renderer->captureFrame(t));
        return t;
    }
    Window window;
    Renderer* renderer = nullptr;
};

const uint8_t* at(const Texture& t, int x, int y) {
    return &t.rgba[(static_cast<size_t>(kH - 1 - y) * kW + x) * 4];  // y from the bottom, as the UI
}
bool is(const uint8_t* p, int r, int g, int b) {
    return std::abs(p[0] - r) <= 2 && std::abs(p[1] - g) <= 2 && std::abs(p[2] - b) <= 2;
}
bool sky(const uint8_t* p) {
    return is(p, 0x10, 0x20, 0x60);
}
bool red(const uint8_t* p) {
    return is(p, 255, 0, 0);
}

TEST_F(PostPass, FxaaSoftensTheSceneEdgesAndLeavesFlatAreasAndTheUiAlone) {
    renderer->setFxaa(false);
    const Texture hard = shot();
    EXPECT_FALSE(renderer->fxaaActive());
    renderer->setFxaa(true);
    const Texture soft = shot();
    EXPECT_TRUE(renderer->fxaaActive());
    ASSERT_EQ(hard.rgba.size(), soft.rgba.size());

    int mixedHard = 0, mixedSoft = 0, flatChanged = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const uint8_t *h = at(hard, x, y), *s = at(soft, x, y);
            mixedHard += !sky(h) && !red(h) && !is(h, 255, 0, 255);
            mixedSoft += !sky(s) && !red(s) && !is(s, 255, 0, 255);
            // Away from any edge (all neighbours alike without FXAA) nothing may move.
            bool flat = x > 0 && y > 0 && x < kW - 1 && y < kH - 1;
            for (int dy = -1; flat && dy <= 1; ++dy)
                for (int dx = -1; flat && dx <= 1; ++dx)
                    flat = std::equal(h, h + 3, at(hard, x + dx, y + dy));
            flatChanged += flat && !std::equal(h, h + 3, s);
        }
    EXPECT_EQ(mixedHard, 0) << "without anti-aliasing the edges are hard steps";
    EXPECT_GT(mixedSoft, 100) << "the cube's four diagonal edges are blended";
    EXPECT_EQ(flatChanged, 0);
    // The UI square keeps its sharp edge: magenta right up to it, the scene right after it.
    EXPECT_TRUE(is(at(soft, 20, 40), 255, 0, 255));
    EXPECT_TRUE(is(at(soft, 59, 40), 255, 0, 255));
    EXPECT_TRUE(sky(at(soft, 60, 40)));
    EXPECT_TRUE(sky(at(soft, 19, 40)));
}

TEST_F(PostPass, ALowerRenderScaleStillFillsTheWindowAndTheUiStaysSharp) {
    for (bool fxaa : {false, true}) {
        SCOPED_TRACE(fxaa ? "FXAA" : "plain");
        renderer->setFxaa(fxaa);
        renderer->setRenderScale(50);
        const Texture t = shot();
        EXPECT_TRUE(sky(at(t, 2, 2)));
        EXPECT_TRUE(sky(at(t, kW - 3, kH - 3)));
        EXPECT_TRUE(red(at(t, kW / 2, kH / 2)));
        EXPECT_TRUE(is(at(t, 59, 40), 255, 0, 255));
        EXPECT_TRUE(sky(at(t, 60, 40)));
    }
}

TEST_F(PostPass, AutoScaleFollowsTheReportedFrameTimes) {
    renderer->setAutoRenderScale(true);
    EXPECT_EQ(renderer->renderScale(), 100);
    for (int i = 0; i < 200; ++i)
        renderer->reportFrameTime(0.040);
    const int low = renderer->renderScale();
    EXPECT_LT(low, 100);
    EXPECT_GE(low, 50);
    EXPECT_TRUE(red(at(shot(), kW / 2, kH / 2)));
    // The player picks a fixed scale: reports no longer move it.
    renderer->setAutoRenderScale(false);
    renderer->setRenderScale(100);
    for (int i = 0; i < 200; ++i)
        renderer->reportFrameTime(0.040);
    EXPECT_EQ(renderer->renderScale(), 100);
}

}  // namespace
}  // namespace mw::test

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/Window.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

// A fixed scene: sky above, a big green ground below, a red unlit cube straight ahead.
const char* kOffscreenRenderScene = R"({"objects": [
  {"name": "Env", "components": [{"type": "RenderSettings", "skyTop": "#2060E0", "skyHorizon": "#80B0F0",
     "skyBottom": "#2060E0", "ambient": [1, 1, 1, 1]}]},
  {"name": "Cam", "transform": {"position": [0, 1, -5]}, "components": [{"type": "Camera", "fieldOfView": 60}]},
  {"name": "Ground", "transform": {"scale": [20, 1, 20]},
   "components": [{"type": "MeshRenderer", "mesh": "Plane", "material": "materials/Green.json"}]},
  {"name": "Cube", "transform": {"position": [0, 1, 0]},
   "components": [{"type": "MeshRenderer", "mesh": "Cube", "material": "materials/Red.json"}]}]})";

enum class Expect { Sky, Ground, Red, Magenta };

bool looksLike(const uint8_t* p, Expect e) {
    int r = p[0], g = p[1], b = p[2];
    switch (e) {
        case Expect::Sky:
            return b > 150 && b > r + 40 && b > g;
        case Expect::Ground:
            return g > 120 && g > r + 60 && g > b + 60;
        case Expect::Red:
            return r > 200 && g < 40 && b < 40;
        case Expect::Magenta:
            return r > 200 && g < 40 && b > 200;
    }
    return false;
}

class OffscreenRender : public WorldTest {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        content("materials/Red.json", R"({"color": "#FF0000", "unlit": true})");
        content("materials/Green.json", R"({"color": "#30B030", "unlit": true})");
    }
    void TearDown() override {
        unsetenv("SDL_VIDEODRIVER");
        Screen::setSize(1920, 1080);  // the headless size, for the tests that follow
    }
    bool openWindow(int w, int h) {
        Window::Options o;
        o.width = w;
        o.height = h;
        o.hidden = true;
        o.vsync = false;
        std::string err;
        if (!window.open(o, err)) {
            ADD_FAILURE() << err;
            return false;
        }
        renderer = windowmode::attachRenderer(world);
        return renderer != nullptr;
    }
    Window window;
    Renderer* renderer = nullptr;
};

TEST_F(OffscreenRender, ScreenshotHasTheWindowSizeAndTheSceneColours) {
    ASSERT_TRUE(openWindow(800, 450));
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 450);
    load(kOffscreenRenderScene);
    // Something the UI would draw: a magenta square over the middle of the screen.
    renderer->uiDrawer = [](UiPainter& p, int w, int h) {
        p.quad(w / 2.0f - 10, h / 2.0f - 10, 20, 20, Color{1, 0, 1, 1});
    };
    frames(2);

    Texture frame;
    ASSERT_TRUE(renderer->captureFrame(frame));
    std::string png = image::encodePng(frame.width, frame.height, 4, frame.rgba.data());
    Texture decoded;
    std::string err;
    ASSERT_TRUE(image::decode(png, decoded, err)) << err;
    ASSERT_EQ(decoded.width, 800);
    ASSERT_EQ(decoded.height, 450);
    auto at = [&](int x, int y) { return &decoded.rgba[(static_cast<size_t>(y) * 800 + x) * 4]; };
    EXPECT_TRUE(looksLike(at(400, 5), Expect::Sky));
    EXPECT_TRUE(looksLike(at(400, 440), Expect::Ground));
    EXPECT_TRUE(looksLike(at(400, 225), Expect::Magenta));  // the UI covers the middle
    EXPECT_TRUE(looksLike(at(400, 190), Expect::Red));      // the cube shows around it
    EXPECT_EQ(at(10, 10)[3], 255);

    // The same camera into a 960x540 picture: the same view, without the UI.
    auto* cam = obj("Cam").getComponent<Camera>();
    std::vector<uint8_t> rgb = capture::renderCameraRgb(*cam, 960, 540);
    ASSERT_EQ(rgb.size(), 960u * 540u * 3u);
    auto px = [&](int x, int y) { return &rgb[(static_cast<size_t>(y) * 960 + x) * 3]; };
    EXPECT_TRUE(looksLike(px(480, 5), Expect::Sky));
    EXPECT_TRUE(looksLike(px(480, 530), Expect::Ground));
    EXPECT_TRUE(looksLike(px(480, 270), Expect::Red));
    EXPECT_TRUE(looksLike(px(480, 228), Expect::Red));
    EXPECT_EQ(cam->targetTexture, nullptr);
}

TEST_F(OffscreenRender, RenderOnceFillsTheTargetOnTheNextFrameOnly) {
    ASSERT_TRUE(openWindow(320, 180));
    load(kOffscreenRenderScene);
    auto* cam = obj("Cam").getComponent<Camera>();
    cam->setEnabled(false);  // a camera kept only for pictures
    cam->targetTexture = std::make_shared<Texture>();
    cam->targetTexture->width = 160;
    cam->targetTexture->height = 90;
    uint64_t rev = cam->targetTexture->revision;
    cam->renderOnce();
    frames(1);
    EXPECT_FALSE(cam->renderRequested());
    EXPECT_EQ(cam->targetTexture->revision, rev + 1);
    ASSERT_EQ(cam->targetTexture->rgba.size(), 160u * 90u * 4u);
    Color mid = cam->targetTexture->pixel(80, 45);
    EXPECT_GT(mid.r, 0.8f);
    EXPECT_LT(mid.g, 0.2f);
    frames(2);
    EXPECT_EQ(cam->targetTexture->revision, rev + 1);
    // With no enabled camera the screen shows nothing of the scene.
    Texture frame;
    ASSERT_TRUE(renderer->captureFrame(frame));
    Color c = frame.pixel(160, 90);
    EXPECT_LT(c.r + c.g + c.b, 0.05f);
}

// The two-bone fixture bent by its "bend" clip: the GPU skins the upper half sideways, where
// the CPU pose put the tip bone, and a shadow falls from it onto the ground in the sun.
TEST_F(OffscreenRender, SkinnedModelDrawsWhereItsBonesArePosed) {
    ASSERT_TRUE(openWindow(400, 400));
    std::ifstream f(std::string(MW_SOURCE_CONTENT_DIR) + "/../tests/fixtures/two-bone.glb", std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    content("models/two-bone.glb", ss.str());
    load(R"({"objects": [
      {"name": "Env", "components": [{"type": "RenderSettings", "ambient": [1, 1, 1, 1]}]},
      {"name": "Cam", "transform": {"position": [0, 1, -4]},
       "components": [{"type": "Camera", "clearFlags": "SolidColor", "clearColor": "#000000"}]},
      {"name": "Rig", "components": [{"type": "MeshRenderer", "model": "models/two-bone.glb"},
                                     {"type": "Animator", "defaultState": "bend"}]}]})");
    seconds(1.2);
    Texture frame;
    ASSERT_TRUE(renderer->captureFrame(frame));
    auto* cam = obj("Cam").getComponent<Camera>();
    auto lit = [&](Vec3 at) {
        Vec3 s = cam->worldToScreenPoint(at, 400, 400);
        Color c = frame.pixel(static_cast<int>(s.x), 399 - static_cast<int>(s.y));
        return c.r > 0.2f && c.r > c.b + 0.1f;  // the strip's orange-red, not the black behind
    };
    Vec3 tipEnd = obj("Rig/root/tip").transform().transformPoint({0, 0.9f, 0});
    EXPECT_GT(std::abs(tipEnd.x), 0.8f);  // the CPU pose turned the tip sideways
    EXPECT_TRUE(lit({0, 0.5f, 0}));       // the lower half stands where it was
    EXPECT_TRUE(lit(tipEnd));             // the upper half follows the tip bone
    EXPECT_FALSE(lit({0, 1.8f, 0}));      // and is no longer straight up
}

// A slab above and behind the camera, out of its view, shades the middle of the view in a
// sun straight overhead; a light that casts no shadows leaves it lit.
TEST_F(OffscreenRender, AnOffScreenCasterShadowsTheViewUnlessTheLightCastsNone) {
    ASSERT_TRUE(openWindow(320, 240));
    content("materials/Grey.json", R"({"color": "#C0C0C0"})");
    auto middle = [&](bool shadows) {
        load(std::string(R"({"objects": [
          {"name": "Env", "components": [{"type": "RenderSettings", "ambient": [0.2, 0.2, 0.2, 1]}]},
          {"name": "Sun", "transform": {"rotation": [90, 0, 0]},
           "components": [{"type": "Light", "shadows": )") +
             (shadows ? "true" : "false") + R"(}]},
          {"name": "Cam", "transform": {"position": [0, 6, -6], "rotation": [45, 0, 0]},
           "components": [{"type": "Camera", "fieldOfView": 60}]},
          {"name": "Ground", "transform": {"scale": [40, 1, 40]},
           "components": [{"type": "MeshRenderer", "mesh": "Plane", "material": "materials/Grey.json"}]},
          {"name": "Slab", "transform": {"position": [0, 9, 0], "scale": [4, 0.2, 4]},
           "components": [{"type": "MeshRenderer", "mesh": "Cube", "material": "materials/Grey.json"}]}]})");
        frames(2);
        Texture frame;
        EXPECT_TRUE(renderer->captureFrame(frame));
        return frame.pixel(160, 120).g;
    };
    const float shaded = middle(true), lit = middle(false);
    EXPECT_LT(shaded, lit * 0.7f) << "shaded " << shaded << ", lit " << lit;
}

// With the map kept for a second frame while the camera stands still, a caster that moves away
// takes its shadow along within two frames, and a still one keeps it on every frame.
TEST_F(OffscreenRender, StillCameraShadowsFollowAMovedCasterWithinTwoFrames) {
    setenv("MW_SHADOW_REUSE", "1", 1);
    ASSERT_TRUE(openWindow(320, 240));
    unsetenv("MW_SHADOW_REUSE");
    content("materials/Grey.json", R"({"color": "#C0C0C0"})");
    load(R"({"objects": [
      {"name": "Env", "components": [{"type": "RenderSettings", "ambient": [0.2, 0.2, 0.2, 1]}]},
      {"name": "Sun", "transform": {"rotation": [90, 0, 0]}, "components": [{"type": "Light"}]},
      {"name": "Cam", "transform": {"position": [0, 6, -6], "rotation": [45, 0, 0]},
       "components": [{"type": "Camera", "fieldOfView": 60}]},
      {"name": "Ground", "transform": {"scale": [40, 1, 40]},
       "components": [{"type": "MeshRenderer", "mesh": "Plane", "material": "materials/Grey.json"}]},
      {"name": "Slab", "transform": {"position": [0, 9, 0], "scale": [4, 0.2, 4]},
       "components": [{"type": "MeshRenderer", "mesh": "Cube", "material": "materials/Grey.json"}]}]})");
    auto middle = [&] {
        Texture frame;
        EXPECT_TRUE(renderer->captureFrame(frame));
        return frame.pixel(160, 120).g;
    };
    frames(2);
    const float shaded = middle();
    for (int i = 0; i < 3; ++i) {
        frames(1);
        EXPECT_NEAR(middle(), shaded, 0.02f) << "frame " << i;
    }
    obj("Slab").transform().setPosition({30, 9, 0});
    frames(2);
    EXPECT_GT(middle(), shaded / 0.7f);
}

}  // namespace
}  // namespace mw::test

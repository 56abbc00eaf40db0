// Lamps: a point light brightens what lies within its range and nothing beyond it.

#include <gtest/gtest.h>

#include "app/Window.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

// A dark grey floor seen from above, no sun, almost no ambient light; a lamp over its middle.
const char* kLightScene = R"({"objects": [
  {"name": "Env", "components": [{"type": "RenderSettings", "skyTop": "#000000", "skyHorizon": "#000000",
     "skyBottom": "#000000", "ambient": [0.02, 0.02, 0.02, 1]}]},
  {"name": "Cam", "transform": {"position": [0, 10, 0], "rotation": [90, 0, 0]},
   "components": [{"type": "Camera", "fieldOfView": 60, "clearFlags": "SolidColor", "clearColor": "#000000"}]},
  {"name": "Floor", "transform": {"scale": [3, 1, 3]},
   "components": [{"type": "MeshRenderer", "mesh": "Plane", "material": "materials/Grey.json"}]},
  {"name": "Lamp", "transform": {"position": [0, 1, 0]},
   "components": [{"type": "PointLight", "color": "#FFD080", "intensity": 2, "range": 3}]}]})";

class PointLightRender : public WorldTest {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        content("materials/Grey.json", R"({"color": "#808080"})");
    }
    void TearDown() override {
        unsetenv("SDL_VIDEODRIVER");
        Screen::setSize(1920, 1080);
    }
    Window window;
};

TEST_F(PointLightRender, LampLightsTheFloorWithinItsRangeOnly) {
    Window::Options o;
    o.width = 200;
    o.height = 200;
    o.hidden = true;
    o.vsync = false;
    std::string err;
    ASSERT_TRUE(window.open(o, err)) << err;
    Renderer* r = windowmode::attachRenderer(world);
    ASSERT_NE(r, nullptr);
    load(kLightScene);
    frames(2);
    Texture lit;
    ASSERT_TRUE(r->captureFrame(lit));
    const Color mid = lit.pixel(100, 100), edge = lit.pixel(100, 10);
    EXPECT_GT(mid.r, 0.35f);
    EXPECT_GT(mid.r, mid.b + 0.1f);  // warm
    EXPECT_LT(edge.r, 0.12f);        // about 5.8 m from the lamp: out of its 3 m

    obj("Lamp").setActive(false);
    frames(1);
    Texture dark;
    ASSERT_TRUE(r->captureFrame(dark));
    EXPECT_LT(dark.pixel(100, 100).r, 0.12f);
}

// Five tiles in a row, a lamp low over each: every tile takes the lamps that reach it, not the
// four nearest the camera, so the fifth is lit like the rest.
TEST_F(PointLightRender, EveryObjectTakesTheLampsThatReachIt) {
    std::string scene = R"({"objects": [
  {"name": "Env", "components": [{"type": "RenderSettings", "skyTop": "#000000", "skyHorizon": "#000000",
     "skyBottom": "#000000", "ambient": [0.02, 0.02, 0.02, 1]}]},
  {"name": "Cam", "transform": {"position": [0, 12, 0], "rotation": [90, 0, 0]},
   "components": [{"type": "Camera", "fieldOfView": 60, "clearFlags": "SolidColor", "clearColor": "#000000"}]})";
    for (int i = 0; i < 5; ++i) {
        const std::string x = std::to_string(-5.0f + 2.5f * static_cast<float>(i));
        scene += R"(, {"name": "Tile)" + std::to_string(i) + R"(", "transform": {"position": [)" + x +
                 R"(, 0, 0], "scale": [0.2, 1, 0.2]}, "components": [{"type": "MeshRenderer", "mesh": "Plane",
                 "material": "materials/Grey.json"}]}, {"name": "Lamp)" +
                 std::to_string(i) + R"(", "transform": {"position": [)" + x +
                 R"(, 0.6, 0]}, "components": [{"type": "PointLight", "intensity": 2, "range": 1.2}]})";
    }
    scene += "]}";
    Window::Options o;
    o.width = 200;
    o.height = 200;
    o.hidden = true;
    o.vsync = false;
    std::string err;
    ASSERT_TRUE(window.open(o, err)) << err;
    Renderer* r = windowmode::attachRenderer(world);
    ASSERT_NE(r, nullptr);
    load(scene);
    frames(2);
    Texture lit;
    ASSERT_TRUE(r->captureFrame(lit));
    Camera* cam = obj("Cam").getComponent<Camera>();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("tile " + std::to_string(i));
        Vec3 s = cam->worldToScreenPoint({-5.0f + 2.5f * static_cast<float>(i), 0, 0}, lit.width, lit.height);
        EXPECT_GT(lit.pixel(static_cast<int>(s.x), lit.height - 1 - static_cast<int>(s.y)).r, 0.3f);
    }
}

}  // namespace
}  // namespace mw::test

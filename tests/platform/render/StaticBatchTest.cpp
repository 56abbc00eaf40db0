// Renderers that stand still draw merged: the picture stays what separate draws gave, the draws
// drop, and a merged renderer that moves, changes colour or goes away shows that at once.

#include <gtest/gtest.h>

#include <functional>

#include "app/Window.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

// Sixteen red cubes on a 4 x 4 grid, seen from above against black, a sun casting shadows.
std::string scene() {
    // Builds the scene text piece by piece. The first literal leaves the objects array open, so
    // each box starts with a comma and the closing brackets come last.
    std::string s = R"({"objects": [
  {"name": "Env", "components": [{"type": "RenderSettings", "ambient": [0.6, 0.6, 0.6, 1]}]},
  {"name": "Sun", "transform": {"rotation": [60, 20, 0]}, "components": [{"type": "Light"}]},
  {"name": "Cam", "transform": {"position": [0, 12, 0], "rotation": [90, 0, 0]},
   "components": [{"type": "Camera", "fieldOfView": 60, "clearFlags": "SolidColor", "clearColor": "#000000"}]})";
    for (int i = 0; i < 16; ++i) {
        // The column comes from i % 4 and the row from i / 4, two units apart. Box0 stands at (-3,
        // 0, -3), and Box10 at x = -3 + 2 * 2 = 1, z = 1.
        const float x = -3.0f + 2.0f * static_cast<float>(i % 4),
                    z = -3.0f + 2.0f * static_cast<float>(i / 4);
        s +=
            R"(, {"name": "Box)" + std::to_string(i) + R"(", "transform": {"position": [)" +
            std::to_string(x) + ", 0, " + std::to_string(z) +
            R"(]}, "components": [{"type": "MeshRenderer", "mesh": "Cube", "material": "materials/Red.json"}]})";
    }
    return s + "]}";
}

class StaticBatchRender : public WorldTest {
  protected:
    void SetUp() override {
        // SDL reads this when its video starts, so it has to be set before the window opens.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        content("materials/Red.json", R"({"color": "#D03020"})");
        Window::Options o;
        o.width = 200;
        o.height = 200;
        o.hidden = true;
        o.vsync = false;
        std::string err;
        ASSERT_TRUE(window.open(o, err)) << err;
        renderer = windowmode::attachRenderer(world);
        ASSERT_NE(renderer, nullptr);
        load(scene());
    }
    void TearDown() override {
        unsetenv("SDL_VIDEODRIVER");
        Screen::setSize(1920, 1080);
    }
    // Runs no frames itself: the caller's frames() calls decide whether the boxes have had time to
    // merge. EXPECT, since a fatal ASSERT can't be used in a function that returns a value.
    Texture shot() {
        Texture t;
        EXPECT_TRUE(renderer->captureFrame(t));
        return t;
    }
    // The colour drawn where a world point lands on the screen.
    Color at(const Texture& t, Vec3 p) {
        // Screen y counts up from the bottom and texture rows down from the top, hence the flip:
        // at height 200, y = 0 reads row 199. The point must land inside the picture.
        Vec3 s = obj("Cam").getComponent<Camera>()->worldToScreenPoint(p, t.width, t.height);
        return t.pixel(static_cast<int>(s.x), t.height - 1 - static_cast<int>(s.y));
    }
    Window window;
    Renderer* renderer = nullptr;
};

// The largest gap in any one colour channel, so a single wrong pixel shows where a mean would hide
// it. Alpha is ignored, and b must be at least as large as a.
float maxDifference(const Texture& a, const Texture& b) {
    float worst = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            Color p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        }
    return worst;
}

TEST_F(StaticBatchRender, StillRenderersDrawMergedAndLookTheSame) {
    frames(1);
    const Texture separate = shot();
    const int separateDraws = renderer->lastFrameStats().draws;
    ASSERT_GE(separateDraws, 16);
    frames(20);
    const Texture merged = shot();
    // At least a fourfold drop: from 16 separate draws, no more than 4 may remain.
    EXPECT_LE(renderer->lastFrameStats().draws * 4, separateDraws);
    EXPECT_LT(maxDifference(separate, merged), 3.0f / 255.0f);
    // Two black pictures would also match, so check that Box0's top is really there.
    EXPECT_GT(at(merged, {-3, 0.5f, -3}).r, 0.4f);
}

TEST_F(StaticBatchRender, MergedRendererThatChangesShowsItAtOnce) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> change;
        Vec3 probe;
        std::function<bool(Color)> expect;
    };
    const Case cases[] = {
        {"moved away: its old place is empty",
         [](GameObject& g) {
             // Still under the camera, but so far down that it covers about 3 pixels mid-screen,
             // while the probe lands some 15 pixels away.
             g.transform().setPosition({0, -50, 0});
         },
         {1, 0.5f, 1},
         [](Color c) { return c.r < 0.05f; }},
        {"moved: drawn in its new place",
         [](GameObject& g) {
             // The origin lies in the gap between the four middle boxes, so red there can only be
             // Box10.
             g.transform().setPosition({0, 0, 0});
         },
         {0, 0.5f, 0},
         [](Color c) { return c.r > 0.4f; }},
        {"switched off",
         [](GameObject& g) { g.setActive(false); },
         {1, 0.5f, 1},
         [](Color c) { return c.r < 0.05f; }},
        {"destroyed",
         [](GameObject& g) { g.world().destroy(g); },
         {1, 0.5f, 1},
         [](Color c) { return c.r < 0.05f; }},
        {"tinted blue",
         [](GameObject& g) {
             g.getComponent<MeshRenderer>()->tint = Color{0.2f, 0.3f, 3.0f, 1};
         },
         {1, 0.5f, 1},
         [](Color c) { return c.b > c.r; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene for each case, so no earlier change carries over.
        load(scene());
        frames(20);
        ASSERT_GT(at(shot(), {1, 0.5f, 1}).r, 0.4f);  // Box10, merged with the rest
        c.change(obj("Box10"));
        frames(2);  // a destroyed object goes at the end of its frame
        const Texture after = shot();
        EXPECT_TRUE(c.expect(at(after, c.probe)));
        EXPECT_GT(at(after, {-3, 0.5f, -3}).r, 0.4f);  // the others stay drawn
    }
}

}  // namespace
}  // namespace mw::test

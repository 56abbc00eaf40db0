/*
 * Checks the rendering components and the display's focus reports without a window, so nothing is
 * drawn and the tests read the components' own state. The component tests load small scenes from
 * JSON text, look up objects by name and compare fields or computed values with figures that
 * follow from that text. Asset files are written with content() before the load that names them.
 * Materials can be shared between renderers, so one test also covers which renderers see a change.
 */
#include <gmock/gmock.h>

#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/Renderer.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

class RenderComponents : public WorldTest {};

TEST_F(RenderComponents, SceneFileSetsEveryRenderingComponent) {
    content("materials/Red.json", R"({"color": "#FF0000", "unlit": true})");
    content("models/Post.json", R"({"parts": [
        {"name": "Pole", "mesh": "Cylinder", "position": [0, 1, 0], "scale": [0.1, 1, 0.1]},
        {"name": "Cap", "mesh": "Sphere", "position": [0, 2, 0], "material": {"color": [0, 0, 1]}}]})");
    load(R"({"objects": [
      {"name": "Env", "components": [{"type": "RenderSettings", "skyTop": "#0000FF", "fog": true, "fogEnd": 50}]},
      {"name": "Sun", "transform": {"rotation": [90, 0, 0]}, "components": [{"type": "Light", "intensity": 0.5}]},
      {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera", "fieldOfView": 45, "nearClip": 0.5,
         "farClip": 200, "clearFlags": "SolidColor", "clearColor": "#102030", "depth": 2}]},
      {"name": "Box", "components": [{"type": "MeshRenderer", "mesh": "Capsule", "material": "materials/Red.json",
         "color": [1, 1, 1, 0.5]}]},
      {"name": "Post", "components": [{"type": "MeshRenderer", "model": "models/Post.json"}]},
      {"name": "Fx", "components": [{"type": "ParticleEmitter", "kind": "Hearts", "shape": "Cone", "rate": 4}]}]})");
    auto* cam = obj("Cam").getComponent<Camera>();
    ASSERT_NE(cam, nullptr);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 45);
    EXPECT_EQ(cam->clearFlags, CameraClearFlags::SolidColor);
    EXPECT_FLOAT_EQ(cam->depth, 2);
    EXPECT_EQ(Camera::main(), cam);
    auto* box = obj("Box").getComponent<MeshRenderer>();
    EXPECT_EQ(box->mesh, BuiltinMesh::Capsule);
    ASSERT_TRUE(box->material);
    EXPECT_TRUE(box->material->unlit);
    // finalColor multiplies the material's colour by the renderer's, channel by channel: (1, 0, 0,
    // 1) times (1, 1, 1, 0.5) gives (1, 0, 0, 0.5).
    EXPECT_FLOAT_EQ(box->finalColor().r, 1.0f);
    EXPECT_FLOAT_EQ(box->finalColor().g, 0.0f);
    EXPECT_FLOAT_EQ(box->finalColor().a, 0.5f);
    auto* post = obj("Post").getComponent<MeshRenderer>();
    ASSERT_TRUE(post->model);
    ASSERT_EQ(post->model->parts.size(), 2u);
    EXPECT_EQ(post->model->parts[1].mesh, BuiltinMesh::Sphere);
    EXPECT_FLOAT_EQ(post->model->parts[1].material->color.b, 1.0f);
    // Turning the light 90 degrees about x points it straight down, hence y = -1.
    EXPECT_NEAR(obj("Sun").getComponent<Light>()->direction().y, -1.0f, 1e-5f);
    ASSERT_NE(RenderSettings::active(), nullptr);
    EXPECT_TRUE(RenderSettings::active()->fog);
    EXPECT_EQ(obj("Fx").getComponent<ParticleEmitter>()->kind, ParticleKind::Hearts);
}

TEST_F(RenderComponents, BrokenRenderAssetsStopTheLoad) {
    content("models/Bad.json", R"({"parts": [{"mesh": "Teapot"}]})");
    content("materials/Bad.json", R"({"color": "red"})");
    // Each field is spliced into an otherwise plain one-object scene, so the refusal comes from
    // the asset it names. The message need only be part of what is logged.
    struct Case {
        const char* field;
        const char* message;
    } cases[] = {{R"("model": "models/Bad.json")", "not a built-in mesh name"},
                 {R"("material": "materials/Bad.json")", "\"color\""},
                 {R"("material": "materials/Missing.json")", "Missing.json"}};
    for (const auto& c : cases) {
        // Without this, a message logged by an earlier case could satisfy logged() for this one.
        logsink::clear();
        std::string scene =
            std::string(R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer", )") + c.field +
            "}]}]}";
        EXPECT_FALSE(world.loadSceneFromText(scene)) << c.field;
        EXPECT_TRUE(logged(c.message)) << c.field;
    }
}

TEST_F(RenderComponents, SharedMaterialChangeShowsOnEveryUser) {
    content("materials/Shared.json", R"({"color": "#FFFFFF"})");
    load(R"({"objects": [
      {"name": "A", "components": [{"type": "MeshRenderer", "material": "materials/Shared.json"}]},
      {"name": "B", "components": [{"type": "MeshRenderer", "material": "materials/Shared.json", "color": "#FF0000"}]}]})");
    auto* a = obj("A").getComponent<MeshRenderer>();
    auto* b = obj("B").getComponent<MeshRenderer>();
    // Both renderers must hold one Material object for the path; if each had a copy, the changes
    // made through a would not reach b.
    ASSERT_EQ(a->material.get(), b->material.get());
    auto tex = Texture::solid(2, 2, Color::green);
    a->material->setMainTexture(tex);
    a->material->color = Color{0.5f, 0.5f, 0.5f, 1.0f};
    EXPECT_EQ(b->material->mainTexture(), tex);
    // Grey 0.5 from the shared material times B's red tint (1, 0, 0) gives red 0.5 and green 0.
    EXPECT_FLOAT_EQ(b->finalColor().r, 0.5f);
    EXPECT_FLOAT_EQ(b->finalColor().g, 0.0f);  // B's own tint still applies
    // The per-renderer colour is what tweens and fades drive.
    Colorable& c = *a;
    // Sets A's own colour, not the shared material's, so A's alpha becomes 1 x 0.25 while B's
    // stays 1.
    c.setColor(Color{1, 1, 1, 0.25f});
    EXPECT_FLOAT_EQ(a->finalColor().a, 0.25f);
    EXPECT_FLOAT_EQ(b->finalColor().a, 1.0f);
}

TEST_F(RenderComponents, EmitterRateLifetimeStopAndBurst) {
    // With speed 0 and a box of no size, particles start at y = 10 and only gravity moves them.
    load(R"({"objects": [{"name": "Fx", "transform": {"position": [0, 10, 0]},
      "components": [{"type": "ParticleEmitter", "rate": 20, "lifetime": 0.5, "speed": 0, "gravity": 1,
                      "shape": "Box", "shapeSize": [0, 0, 0], "maxParticles": 50}]}]})");
    auto* e = obj("Fx").getComponent<ParticleEmitter>();
    EXPECT_TRUE(e->isPlaying());
    seconds(0.25);
    // 20 per second for 0.25 s is 5, and none has reached its 0.5 s lifetime yet.
    EXPECT_NEAR(e->particleCount(), 5, 1);
    // Lifetimes end: a steady state of about rate x lifetime.
    seconds(2);
    EXPECT_LE(e->particleCount(), 11);
    EXPECT_GE(e->particleCount(), 7);
    for (const auto& p : e->particles()) {
        // A particle emitted in the last step may still be at its start height.
        if (p.age > 0) {
            EXPECT_LT(p.position.y, 10.0f);  // gravity pulls them down
        }
    }
    e->stop();
    // Longer than the 0.5 s lifetime, so particles alive at the stop have ended by then.
    seconds(0.6);
    EXPECT_EQ(e->particleCount(), 0);
    // emit() works on a stopped emitter too, and 80 is cut to maxParticles, 50.
    e->emit(80);  // capped
    EXPECT_EQ(e->particleCount(), 50);
    e->clear();
    EXPECT_EQ(e->particleCount(), 0);
    ASSERT_TRUE(e->callOp("emit", 3));
    EXPECT_EQ(e->particleCount(), 3);
}

TEST_F(RenderComponents, CameraProjectsAndRendersOnlyWhereSomethingDraws) {
    load(R"({"objects": [{"name": "Cam", "transform": {"position": [0, 0, -10]},
      "components": [{"type": "Camera", "fieldOfView": 90}]}]})");
    auto* cam = obj("Cam").getComponent<Camera>();
    Vec3 centre = cam->worldToScreenPoint({0, 0, 0}, 1920, 1080);
    EXPECT_NEAR(centre.x, 960, 0.01);
    EXPECT_NEAR(centre.y, 540, 0.01);
    EXPECT_NEAR(centre.z, 10, 1e-4);
    // At 90 degrees, a point as far up as it is ahead sits on the top edge.
    EXPECT_NEAR(cam->worldToScreenPoint({0, 10, 0}, 1920, 1080).y, 1080, 0.1);
    // The field of view is vertical: half of 90 degrees has tangent 1, so at distance 10 the 540
    // pixels of half height span 10 units. 5 units to the right are 270 pixels, giving x = 1230.
    EXPECT_NEAR(cam->worldToScreenPoint({5, 0, 0}, 1920, 1080).x, 960 + 540 * 0.5, 0.1);
    // Headless: nothing draws, so a render request stays pending and render() says no.
    cam->targetTexture = std::make_shared<Texture>();
    EXPECT_FALSE(cam->render());
    EXPECT_TRUE(cam->callOp("renderOnce"));
    frames(1);
    EXPECT_TRUE(cam->renderRequested());
    Texture shot;
    EXPECT_FALSE(capture::screen(shot));
    EXPECT_TRUE(capture::renderCameraRgb(*cam, 960, 540).empty());
}

TEST(DisplayFocus, PauseAndResumeAreReportedOnce) {
    std::vector<bool> seen;
    Display::clearPauseListeners();
    Display::addPauseListener([&](bool p) { seen.push_back(p); });
    Display::reportFocus(false);
    // Losing focus means paused, so the listener has already received true. This repeat changes
    // nothing and must not call it again.
    Display::reportFocus(false);
    EXPECT_TRUE(Display::paused());
    Display::reportFocus(true);
    EXPECT_FALSE(Display::paused());
    EXPECT_THAT(seen, ::testing::ElementsAre(true, false));
    // The listener holds a reference to seen, which dies with this test, so it must not stay
    // registered.
    Display::clearPauseListeners();
}

}  // namespace
}  // namespace mw::test

#include <emscripten.h>
#include <emscripten/html5.h>

#include "app/WebPage.h"
#include "app/Window.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/render/Renderer.h"

// The browser's frame loop: the page calls one frame per animation frame, so run() hands the
// loop to the browser and never comes back (the program's state stays on main()'s stack,
// which the browser's loop keeps).

namespace mw::windowmode {
namespace {

struct Loop {
    World* world = nullptr;
    Window* window = nullptr;
    std::function<bool()> beforeFrame;
    double last = 0;
    double lastStart = 0;
    bool scripted = true;
};
Loop gLoop;

// The Auto render scale judges a frame by its busy time. Here the browser waits for the
// display between frames, so the time spent in a frame is that; but the draws go on in the
// browser's GPU process after it, and when they fall behind the browser holds the next frame
// back. A frame that came this late is judged by the whole time since the last one.
constexpr double kHeldBack = 1.5 / 60.0;

double frameCost(double busy, double sinceLast) {
    return sinceLast > kHeldBack ? sinceLast : busy;
}

void frame(void*) {
    Loop& l = gLoop;
    const double start = emscripten_get_now() / 1000.0;
    l.window->pumpEvents();
    applySettings(*l.world, l.window);
    if (l.scripted && l.beforeFrame) l.scripted = l.beforeFrame();
    const double now = emscripten_get_now() / 1000.0;
    l.world->step(static_cast<float>(now - l.last));
    l.last = now;
    web::afterFrame();
    const double end = emscripten_get_now() / 1000.0;
    // (The first frame after a hidden tab comes very late; the scale judges frames by a
    // window's median, so one such moves nothing.)
    if (Renderer* r = Renderer::of(*l.world); r && l.lastStart > 0)
        r->reportFrameTime(frameCost(end - start, start - l.lastStart));
    l.lastStart = start;
}

}  // namespace

GlRequest glRequest() {
    return {3, 0, true, 8};
}

void run(World& world, Window& window, std::optional<double>, std::optional<long>, Texture*,
         const std::function<bool()>& beforeFrame) {
    world.waitForLoads = false;
    gLoop.world = &world;
    gLoop.window = &window;
    gLoop.beforeFrame = beforeFrame;
    gLoop.last = emscripten_get_now() / 1000.0;
    web::attach(world);
    emscripten_set_main_loop_arg(frame, nullptr, 0, 1);
}

}  // namespace mw::windowmode

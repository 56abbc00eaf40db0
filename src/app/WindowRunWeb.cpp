#include <emscripten.h>
#include <emscripten/html5.h>

#include "app/WebPage.h"
#include "app/Window.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"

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
    bool scripted = true;
};
Loop gLoop;

void frame(void*) {
    Loop& l = gLoop;
    l.window->pumpEvents();
    applySettings(*l.world, l.window);
    if (l.scripted && l.beforeFrame) l.scripted = l.beforeFrame();
    const double now = emscripten_get_now() / 1000.0;
    l.world->step(static_cast<float>(now - l.last));
    l.last = now;
    web::afterFrame();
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

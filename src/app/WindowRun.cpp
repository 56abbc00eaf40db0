#include "app/SdlApi.h"
#include "app/Window.h"

#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/render/Renderer.h"

// The desktop's frame loop and GL context; the browser's are in WindowRunWeb.cpp.

namespace mw::windowmode {

GlRequest glRequest() {
    return {3, 3, false, 0};
}

void run(World& world, Window& window, std::optional<double> seconds, std::optional<long> frames,
         Texture* lastFrame, const std::function<bool()>& beforeFrame) {
    // Scene loads finish in the background while the window keeps drawing.
    world.waitForLoads = false;
    Renderer* renderer = Renderer::of(world);
    SDL_DisplayMode mode;
    const int hz =
        sdl().GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    const double frameTime = 1.0 / hz;
    const double freq = static_cast<double>(sdl().GetPerformanceFrequency());
    Uint64 last = sdl().GetPerformanceCounter();
    const Uint64 begin = last;
    long frame = 0;
    while (!Application::quitRequested()) {
        if (!window.pumpEvents()) break;
        applySettings(world, &window);
        bool more = !beforeFrame || beforeFrame();
        Uint64 now = sdl().GetPerformanceCounter();
        float dt = static_cast<float>((now - last) / freq);
        last = now;
        world.step(dt);
        ++frame;
        double elapsed = (now - begin) / freq;
        bool lastOne = !more || Application::quitRequested() || (frames && frame >= *frames) ||
                       (seconds && elapsed >= *seconds);
        if (lastOne && lastFrame && renderer) renderer->captureFrame(*lastFrame);
        window.swap();
        if (lastOne) break;
        // Where the swap doesn't wait for the display (the off-screen driver never does),
        // hold the display's rate ourselves rather than queue frames nobody sees.
        double spent = static_cast<double>(sdl().GetPerformanceCounter() - now) / freq;
        if (renderer) renderer->reportFrameTime(spent);
        if (spent < frameTime) sdl().Delay(static_cast<Uint32>((frameTime - spent) * 1000.0));
    }
}

}  // namespace mw::windowmode

// Frames per second of the demo scene at 1280x720 through the off-screen GL driver
// (Mesa's software renderer on machines without a GPU).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "app/Window.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"

namespace {

void BM_DemoSceneFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    mw::Window window;
    mw::Window::Options o;
    o.hidden = true;
    o.vsync = false;
    std::string err;
    if (!window.open(o, err)) {
        state.SkipWithError(err.c_str());
        return;
    }
    {
        mw::World world;
        world.contentDir = MW_SOURCE_CONTENT_DIR;
        if (!mw::windowmode::attachRenderer(world)) {
            state.SkipWithError("no renderer");
            return;
        }
        world.loadScene("Demo");
        world.step(0);
        for (auto _ : state) {
            world.step(1.0f / 60.0f);
            window.swap();  // waits for the frame to be finished
        }
        state.counters["fps"] =
            benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    }
}
BENCHMARK(BM_DemoSceneFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace

// The last pass of the screen's scene at 1280x720 through the off-screen GL driver: nothing,
// FXAA, or 4x multisampling, at full size or a lower render scale; and the "Auto" scale's
// choice on a view. Each frame is finished (glFinish) before the next; cpu_ms is the whole
// process's CPU per frame (every driver thread). Cap llvmpipe's threads with LP_NUM_THREADS=N.
//
//   build/default/marlowind_bench --benchmark_filter=BM_PostPass
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <chrono>
#include <cstdlib>

#include "BenchWindow.h"
#include "app/Window.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/Renderer.h"

namespace {

const char* const kPostScenes[] = {"MainMenu", "Demo"};
const char* const kModes[] = {"none", "fxaa", "msaa4"};

// Arguments: scene, anti-aliasing (0 none, 1 FXAA, 2 MSAA 4x), render scale percent.
void BM_PostPass(benchmark::State& state) {
    mw::logsink::setEcho(false, false, true);
    mw::Window window;
    if (!mw::bench::openWindow(window, state)) return;
    const char* scene = kPostScenes[state.range(0)];
    const auto mode = state.range(1);
    {
        mw::World world;
        world.contentDir = MW_SOURCE_CONTENT_DIR;
        mw::Renderer* r = mw::windowmode::attachRenderer(world);
        if (!r) {
            state.SkipWithError("no renderer");
            return;
        }
        r->setMsaa(mode == 2 ? 4 : 0);
        r->setFxaa(mode == 1);
        r->setRenderScale(static_cast<int>(state.range(2)));
        mw::PrefStore prefs(":memory:");
        mw::Prefs::use(&prefs);
        mw::Prefs::setInt("PrivacyPolicy", 1);
        mw::Prefs::setInt("NameAdded", 1);
        world.loadScene(scene);
        world.stepSeconds(state.range(0) == 0 ? 10.0 : 0.5);
        glFinish();
        const double cpu0 = mw::bench::cpuSeconds();
        for (auto _ : state) {
            world.step(1.0f / 60.0f);
            glFinish();
            window.swap();
        }
        const auto n = static_cast<double>(state.iterations());
        state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
        state.counters["cpu_ms"] = (mw::bench::cpuSeconds() - cpu0) * 1000.0 / n;
        if ((mode == 1) != r->fxaaActive()) state.SkipWithError("FXAA not as asked");
        mw::Prefs::use(nullptr);
        state.SetLabel(std::string(scene) + " " + kModes[mode] + " scale" + std::to_string(state.range(2)));
    }
}
BENCHMARK(BM_PostPass)
    ->ArgsProduct({{0, 1}, {0, 1, 2}, {100, 70}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

// The "Auto" render scale on a view, fed the frames' own busy time as the window's loop does:
// where it settles and the frame rate it holds there.
void BM_AutoRenderScale(benchmark::State& state) {
    mw::logsink::setEcho(false, false, true);
    mw::Window window;
    if (!mw::bench::openWindow(window, state)) return;
    mw::World world;
    world.contentDir = MW_SOURCE_CONTENT_DIR;
    mw::Renderer* r = mw::windowmode::attachRenderer(world);
    if (!r) {
        state.SkipWithError("no renderer");
        return;
    }
    r->setAutoRenderScale(true);
    mw::PrefStore prefs(":memory:");
    mw::Prefs::use(&prefs);
    mw::Prefs::setInt("PrivacyPolicy", 1);
    mw::Prefs::setInt("NameAdded", 1);
    world.loadScene(kPostScenes[state.range(0)]);
    world.stepSeconds(state.range(0) == 0 ? 10.0 : 0.5);
    using Clock = std::chrono::steady_clock;
    // Settle first: a few seconds of frames.
    for (int i = 0; i < 300; ++i) {
        const auto t0 = Clock::now();
        world.step(1.0f / 60.0f);
        glFinish();
        window.swap();
        r->reportFrameTime(std::chrono::duration<double>(Clock::now() - t0).count());
    }
    for (auto _ : state) {
        const auto t0 = Clock::now();
        world.step(1.0f / 60.0f);
        glFinish();
        window.swap();
        r->reportFrameTime(std::chrono::duration<double>(Clock::now() - t0).count());
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["scale"] = r->renderScale();
    mw::Prefs::use(nullptr);
    state.SetLabel(kPostScenes[state.range(0)]);
}
BENCHMARK(BM_AutoRenderScale)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace

// The fun mode at 1280x720 through the off-screen GL driver (Mesa's software renderer on a
// machine without a GPU): a clear day against snow at night, where the particles, the fog and
// the lamps' point lights all draw, and each of the two alone. Shadows on, no anti-aliasing.

#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <cstdlib>

#include "BenchWindow.h"
#include "app/Window.h"
#include "funmode/DayNight.h"
#include "funmode/DuckFeatures.h"
#include "funmode/WeatherSelection.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/Renderer.h"

namespace {

void BM_FunModeFrame(benchmark::State& state) {
    mw::logsink::setEcho(false, false, true);
    setenv("MW_SHADOWS", "1", 1);
    setenv("MW_MSAA", "0", 1);
    mw::Window window;
    if (!mw::bench::openWindow(window, state)) return;
    {
        mw::World world;
        world.contentDir = MW_SOURCE_CONTENT_DIR;
        if (!mw::windowmode::attachRenderer(world)) {
            state.SkipWithError("no renderer");
            return;
        }
        mw::PrefStore prefs(":memory:");
        mw::Prefs::use(&prefs);
        mw::Prefs::setInt("PrivacyPolicy", 1);
        mw::Prefs::setInt("NameAdded", 1);
        world.loadScene("MainMenu");
        world.stepSeconds(10.0);
        if (auto* hub = world.findObjectOfType<mw::DuckFeatures>()) hub->ControllsOn();
        // 0: clear day, 1: snow at night, 2: snow by day, 3: clear night.
        const int which = static_cast<int>(state.range(0));
        if (which == 1 || which == 2)
            if (auto* w = world.findObjectOfType<mw::WeatherSelection>()) w->Snow();
        if (which == 1 || which == 3)
            if (auto* d = world.findObjectOfType<mw::DayNight>()) d->startNight();
        world.stepSeconds(5.0);  // the snow fills the sky
        glFinish();
        double cpu0 = mw::bench::cpuSeconds();
        for (auto _ : state) {
            world.step(1.0f / 60.0f);
            glFinish();
            window.swap();
        }
        auto n = static_cast<double>(state.iterations());
        state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
        state.counters["cpu_ms"] = (mw::bench::cpuSeconds() - cpu0) * 1000.0 / n;
        if (auto* r = mw::Renderer::of(world)) {
            state.counters["draws"] = r->lastFrameStats().draws;
            state.counters["triangles"] = static_cast<double>(r->lastFrameStats().triangles);
        }
        mw::Prefs::use(nullptr);
        const char* labels[] = {"clear day",
                                "snow at night",
                                "snow by day",
                                "clear night",
                                "clear night without lamps",
                                "clear night without the moon",
                                "clear day, night camera",
                                "clear day, night lights"};
        state.SetLabel(labels[which]);
    }
}
BENCHMARK(BM_FunModeFrame)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace

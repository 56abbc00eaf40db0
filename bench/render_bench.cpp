// Frames of the shipped scenes at 1280x720 through the off-screen GL driver (Mesa's software
// renderer on machines without a GPU). Each frame is finished (glFinish) before the next, so
// the figures are whole frames, not submissions; cpu_ms is the whole process's CPU time per
// frame (every driver thread), wall_ms the elapsed time.
//
// Arguments: scene, shadows (0/1), MSAA samples (0/4). The renderer reads them from MW_SHADOWS
// and MW_MSAA when it is made. Cap llvmpipe's threads with LP_NUM_THREADS=N.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <GL/gl.h>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/Window.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/Model.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiSystem.h"

namespace {

double processCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

const char* const kScenes[] = {"MainMenu", "InAppPurchase", "Demo"};

void BM_SceneFrame(benchmark::State& state) {
    mw::logsink::setEcho(false, false, true);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("MW_SHADOWS", state.range(1) ? "1" : "0", 1);
    setenv("MW_MSAA", std::to_string(state.range(2)).c_str(), 1);
    const char* scene = kScenes[state.range(0)];
    mw::Window window;
    mw::Window::Options o;
    o.hidden = true;
    o.vsync = false;
    o.width = 1280;
    o.height = 720;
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
        // A second start: the menu goes straight to its world (no policy, name or loading panels).
        mw::PrefStore prefs(":memory:");
        mw::Prefs::use(&prefs);
        mw::Prefs::setInt("PrivacyPolicy", 1);
        mw::Prefs::setInt("NameAdded", 1);
        world.loadScene(scene);
        world.stepSeconds(state.range(0) == 0 ? 10.0 : 0.5);
        glFinish();
        double cpu0 = processCpuSeconds();
        for (auto _ : state) {
            world.step(1.0f / 60.0f);
            glFinish();
            window.swap();
        }
        double cpu = processCpuSeconds() - cpu0;
        auto n = static_cast<double>(state.iterations());
        state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
        state.counters["cpu_ms"] = cpu * 1000.0 / n;
        if (auto* r = mw::Renderer::of(world)) {
            state.counters["draws"] = r->lastFrameStats().draws;
            state.counters["triangles"] = static_cast<double>(r->lastFrameStats().triangles);
        }
        mw::Prefs::use(nullptr);
        state.SetLabel(std::string(scene) + (state.range(1) ? " shadows" : " no-shadows") + " msaa" +
                       std::to_string(state.range(2)));
    }
}
BENCHMARK(BM_SceneFrame)
    ->ArgsProduct({{0, 1, 2}, {1, 0}, {4, 0}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

// A headless frame of a shipped scene (no renderer): what the animation pass and the other
// per-frame engine work cost without drawing.
void BM_HeadlessSceneFrame(benchmark::State& state) {
    mw::logsink::setEcho(false, false, true);
    mw::World world;
    world.contentDir = MW_SOURCE_CONTENT_DIR;
    mw::PrefStore prefs(":memory:");
    mw::Prefs::use(&prefs);
    mw::Prefs::setInt("PrivacyPolicy", 1);
    mw::Prefs::setInt("NameAdded", 1);
    world.loadScene(kScenes[state.range(0)]);
    world.stepSeconds(10.0);
    for (auto _ : state)
        world.step(1.0f / 60.0f);
    mw::Prefs::use(nullptr);
    state.SetLabel(kScenes[state.range(0)]);
}
BENCHMARK(BM_HeadlessSceneFrame)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// Parsing a model file into memory (no GL): time per load and the bytes its arrays hold.
void BM_ModelLoad(benchmark::State& state, const char* file) {
    std::ifstream f(std::string(MW_SOURCE_CONTENT_DIR) + "/" + file, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    std::string bytes = ss.str();
    if (bytes.empty()) {
        state.SkipWithError("missing model");
        return;
    }
    size_t size = 0;
    for (auto _ : state) {
        std::string err;
        auto m = mw::Model::fromGlb(bytes, err);
        if (!m) {
            state.SkipWithError(err.c_str());
            return;
        }
        size = m->byteSize();
        benchmark::DoNotOptimize(m);
    }
    state.counters["file_kb"] = static_cast<double>(bytes.size()) / 1024.0;
    state.counters["mem_kb"] = static_cast<double>(size) / 1024.0;
}
BENCHMARK_CAPTURE(BM_ModelLoad, Seagull, "models/Seagull.glb")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ModelLoad, GadgetCap, "models/Gadget_Cap.glb")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ModelLoad, Tree, "models/Tree.glb")->Unit(benchmark::kMillisecond);

}  // namespace

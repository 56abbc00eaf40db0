// Frames of the shipped scenes at 1280x720 through the off-screen GL driver (Mesa's software
// renderer on machines without a GPU), or a real window with SDL_VIDEODRIVER=x11 (under Xvfb). Each frame is
// finished (glFinish) before the next, so the figures are whole frames, not submissions; cpu_ms is the whole
// process's CPU time per frame (every driver thread), wall_ms the elapsed time.
//
// Arguments: scene, shadows (0/1), MSAA samples (0/4). The renderer reads them from MW_SHADOWS
// and MW_MSAA when it is made. Cap llvmpipe's threads with LP_NUM_THREADS=N.
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "BenchWindow.h"
#include "app/Window.h"
#include "funmode/DayNight.h"
#include "funmode/DuckFeatures.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/Model.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiSystem.h"
#include "seagull/flying.h"

namespace {

const char* const kScenes[] = {"MainMenu", "InAppPurchase", "Demo"};

// With MW_BENCH_SHOTS=DIR, the first frame of each case (drawn before any timing, so the same
// moment on every build) goes to DIR/NAME.png: the views to compare between two builds.
void shotOf(mw::World& world, mw::Window& window, const std::string& name) {
    const char* dir = std::getenv("MW_BENCH_SHOTS");
    auto* r = mw::Renderer::of(world);
    if (!dir || !*dir || !r) return;
    world.step(1.0f / 60.0f);
    glFinish();
    mw::Texture t;
    if (r->captureFrame(t)) {
        std::ofstream(std::filesystem::path(dir) / (name + ".png"), std::ios::binary)
            << mw::image::encodePng(t.width, t.height, 4, t.rgba.data());
    }
    window.swap();
}

// Frames until the state stops: each finished with glFinish, then the figures per frame.
void timeFrames(benchmark::State& state, mw::World& world, mw::Window& window) {
    glFinish();
    auto* r = mw::Renderer::of(world);
    double draws = 0, triangles = 0;
    double cpu0 = mw::bench::cpuSeconds();
    for (auto _ : state) {
        world.step(1.0f / 60.0f);
        glFinish();
        window.swap();
        // Averaged over the frames: where the shadow map is redrawn every other frame, the last
        // frame's counts alone would say either.
        if (r) {
            draws += r->lastFrameStats().draws;
            triangles += static_cast<double>(r->lastFrameStats().triangles);
        }
    }
    double cpu = mw::bench::cpuSeconds() - cpu0;
    auto n = static_cast<double>(state.iterations());
    state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
    state.counters["cpu_ms"] = cpu * 1000.0 / n;
    if (r) {
        state.counters["draws"] = draws / n;
        state.counters["triangles"] = triangles / n;
    }
}

void BM_SceneFrame(benchmark::State& state) {
    mw::logsink::setEcho(false, false, true);
    setenv("MW_SHADOWS", state.range(1) ? "1" : "0", 1);
    setenv("MW_MSAA", std::to_string(state.range(2)).c_str(), 1);
    const char* scene = kScenes[state.range(0)];
    mw::Window window;
    if (!mw::bench::openWindow(window, state)) return;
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
        shotOf(world, window,
               std::string(scene) + (state.range(1) ? "-shadows" : "") + "-msaa" +
                   std::to_string(state.range(2)));
        timeFrames(state, world, window);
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

// The views a player spends the most time in, without anti-aliasing (the software renderer's
// default): a career level in flight (9: the crowd, 15: the bottles and glasses) and the fun
// mode by day and by night. Arguments: the view, shadows (0/1).
enum View { kLevel9, kLevel15, kFunDay, kFunNight };

void BM_ViewFrame(benchmark::State& state) {
    mw::logsink::setEcho(false, false, true);
    setenv("MW_SHADOWS", state.range(1) ? "1" : "0", 1);
    setenv("MW_MSAA", "0", 1);
    const auto view = static_cast<View>(state.range(0));
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "marlowind-render-bench";
    std::filesystem::create_directories(data);
    mw::Application::setDataDir(data);
    mw::Window window;
    if (!mw::bench::openWindow(window, state)) return;
    {
        mw::World world;
        world.contentDir = MW_SOURCE_CONTENT_DIR;
        world.frameTime = 1.0f / 60.0f;
        if (!mw::windowmode::attachRenderer(world)) {
            state.SkipWithError("no renderer");
            return;
        }
        mw::PrefStore prefs(":memory:");
        mw::Prefs::use(&prefs);
        mw::Prefs::setInt("PrivacyPolicy", 1);
        mw::Prefs::setInt("NameAdded", 1);
        if (view == kLevel9 || view == kLevel15) {
            prefs.setInt("Tutorial", 1);
            prefs.setInt("Quest", view == kLevel9 ? 9 : 15);
            world.loadScene("MainScene");
            world.stepSeconds(0.5);
            mw::ui::click(world, "Canvas/infoBox/infoBoxOk");
            if (auto* f = world.findObjectOfType<mw::flying>()) f->flyingin();
            world.stepSeconds(1.0);
        } else {
            world.loadScene("MainMenu");
            world.stepSeconds(10.0);
            if (auto* hub = world.findObjectOfType<mw::DuckFeatures>()) hub->ControllsOn();
            if (view == kFunNight)
                if (auto* d = world.findObjectOfType<mw::DayNight>()) d->startNight();
            world.stepSeconds(5.0);
        }
        const char* shots[] = {"level9", "level15", "funday", "funnight"};
        shotOf(world, window, std::string(shots[view]) + (state.range(1) ? "-shadows" : ""));
        timeFrames(state, world, window);
        mw::Prefs::use(nullptr);
        const char* labels[] = {"level 9 in flight", "level 15 in flight", "fun mode day", "fun mode night"};
        state.SetLabel(std::string(labels[view]) + (state.range(1) ? " shadows" : " no-shadows"));
    }
    mw::Application::setDataDir({});
}
BENCHMARK(BM_ViewFrame)
    ->ArgsProduct({{kLevel9, kLevel15, kFunDay, kFunNight}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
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

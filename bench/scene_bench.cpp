// Headless frames of real menu scenes from content/: what the engine costs a frame when
// nothing moves (no pointer, no scene switch), the common case on a menu.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefStore.h"

namespace mw {
namespace {

// Out of line so a profiler can single out the timed frames
// (valgrind --tool=callgrind --toggle-collect='*timedFrame*').
[[gnu::noinline]] void timedFrame(World& world) {
    world.step(1.0f / 60.0f);
}

void sceneFrames(benchmark::State& state, const char* scene) {
    logsink::setEcho(false, false, true);
    auto data = std::filesystem::temp_directory_path() / "marlowind-scene-bench";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    Application::setDataDir(data);
    PrefStore prefs(data / "prefs.sqlite");
    Prefs::use(&prefs);
    Input::reset();
    Random::seed(1);
    {
        World world;
        world.loadScene(scene);
        // The load, awake and start, and the first sequences settle before timing.
        world.stepFrames(120);
        if (world.sceneName() != scene) {
            state.SkipWithError("the scene did not load");
            return;
        }
        for (auto _ : state)
            timedFrame(world);
    }
    Prefs::use(nullptr);
    Application::setDataDir({});
    std::filesystem::remove_all(data);
}

void BM_MainMenuFrame(benchmark::State& state) {
    sceneFrames(state, "MainMenu");
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMicrosecond);

void BM_InAppPurchaseFrame(benchmark::State& state) {
    sceneFrames(state, "InAppPurchase");
}
BENCHMARK(BM_InAppPurchaseFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mw

// The play scene headless: CPU per frame with the busiest career level running (level 15: ten
// bottle and glass zones, their minimap markers, the gull flying over the beach), and the
// time from asking for the scene to its first frame.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "mission/QuestManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Ui.h"
#include "seagull/flying.h"

namespace mw {
namespace {

struct PlayScene {
    std::filesystem::path data = std::filesystem::temp_directory_path() / "marlowind-play-bench";
    PrefStore prefs{":memory:"};
    World world;

    explicit PlayScene(int level) {
        logsink::setEcho(false, false, true);
        std::filesystem::create_directories(data);
        Application::setDataDir(data);
        Prefs::use(&prefs);
        prefs.setInt("Tutorial", 1);
        prefs.setInt("Quest", level);
        world.contentDir = MW_SOURCE_CONTENT_DIR;
        world.frameTime = 1.0f / 60.0f;
    }
    ~PlayScene() {
        Prefs::use(nullptr);
        Application::setDataDir({});
    }
    void load() {
        world.loadScene("MainScene");  // switches at the end of this frame
        world.stepFrames(2);
    }
    // Past the start box, the gull up in the air and moving.
    void play() {
        world.stepSeconds(0.5);
        ui::click(world, "Canvas/infoBox/infoBoxOk");
        if (auto* f = world.findObjectOfType<flying>()) f->flyingin();
        world.stepSeconds(1);
    }
};

// Out of line, so a profiler can count one frame in flight apart from the load
// (valgrind --tool=callgrind --toggle-collect='*flightFrame*').
[[gnu::noinline]] void flightFrame(World& world) {
    world.step(1.0f / 60.0f);
    // Not a tail call: callgrind would otherwise count nothing inside it.
    benchmark::ClobberMemory();
}

// The level is the argument: 15 (the bottles and glasses) and 9 (the crowd).
void BM_PlaySceneFrame(benchmark::State& state) {
    PlayScene s(static_cast<int>(state.range(0)));
    s.load();
    s.play();
    for (auto _ : state)
        flightFrame(s.world);
    state.counters["objects"] = static_cast<double>(s.world.allObjects().size());
    if (auto* anim = s.world.subsystem<AnimationSystem>()) {
        state.counters["posed_models"] = anim->posedModels;
        state.counters["unseen_models"] = anim->culledModels;
    }
}
BENCHMARK(BM_PlaySceneFrame)->Arg(9)->Arg(15)->Unit(benchmark::kMicrosecond);

// The same after five seconds more in flight (as the window's level 9 figure flies): the beach's
// deckchairs, dropped on the sand at the load, have settled and sleep.
void BM_PlaySceneSettledFrame(benchmark::State& state) {
    PlayScene s(static_cast<int>(state.range(0)));
    s.load();
    s.play();
    s.world.stepSeconds(5);
    for (auto _ : state)
        flightFrame(s.world);
}
BENCHMARK(BM_PlaySceneSettledFrame)->Arg(9)->Unit(benchmark::kMicrosecond);

void BM_PlaySceneLoadToFirstFrame(benchmark::State& state) {
    PlayScene s(15);
    for (auto _ : state)
        s.load();
}
BENCHMARK(BM_PlaySceneLoadToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace mw

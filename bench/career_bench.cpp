// The whole career headless: boot, every level won by its own script, then free mode, each on
// a fresh install as the level tests run them. Reports the wall time, the game time played per
// second of wall time, and the peak resident memory of the process.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "app/Script.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/prefs/PrefStore.h"

namespace mw {
namespace {

const std::filesystem::path kLevels =
    std::filesystem::path(MW_SOURCE_CONTENT_DIR) / ".." / "tests" / "e2e" / "levels";

// The winning scripts in level order, then free mode.
std::vector<std::filesystem::path> careerScripts() {
    std::vector<std::pair<int, std::filesystem::path>> wins;
    for (const auto& e : std::filesystem::directory_iterator(kLevels)) {
        const std::string stem = e.path().stem().string();
        if (stem.rfind("level", 0) != 0) continue;
        const bool win = stem.size() > 4 && stem.compare(stem.size() - 4, 4, "-win") == 0;
        const bool free = stem == "level24-free";
        if (win || free) wins.emplace_back(std::stoi(stem.substr(5)), e.path());
    }
    std::sort(wins.begin(), wins.end());
    std::vector<std::filesystem::path> out;
    for (auto& w : wins)
        out.push_back(w.second);
    return out;
}

// One script on a fresh install, as the program runs it; the game seconds it took, or -1.
double playOnce(const std::filesystem::path& script, const std::filesystem::path& data) {
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    Application::setDataDir(data);
    Random::seed(1);
    double played = -1;
    {
        PrefStore prefs(data / "prefs.sqlite");
        Prefs::use(&prefs);
        std::string err;
        auto s = Script::load(script.string(), err);
        if (s) {
            World world;
            world.contentDir = MW_SOURCE_CONTENT_DIR;
            world.frameTime = 1.0f / 60.0f;
            world.loadScene("Logo");
            world.step(0);
            double t = 0;
            Script::Status st = Script::Status::Running;
            while (st == Script::Status::Running && t < 1500) {
                st = s->tick(world);
                world.step(world.frameTime);
                t += world.frameTime;
            }
            if (st == Script::Status::Done) played = t;
        }
        Prefs::use(nullptr);
    }
    Application::setDataDir({});
    return played;
}

void BM_WholeCareer(benchmark::State& state) {
    logsink::setEcho(false, false, true);
    const auto scripts = careerScripts();
    const auto data = std::filesystem::temp_directory_path() / "marlowind-career-bench";
    double game = 0, wall = 0;
    int failed = 0;
    for (auto _ : state) {
        game = 0;
        failed = 0;
        const auto t0 = std::chrono::steady_clock::now();
        for (const auto& s : scripts) {
            const double played = playOnce(s, data);
            if (played < 0) ++failed;
            game += std::max(played, 0.0);
        }
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    std::filesystem::remove_all(data);
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    state.counters["scripts"] = static_cast<double>(scripts.size());
    state.counters["failed"] = failed;
    state.counters["wall_s"] = wall;
    state.counters["game_s"] = game;
    state.counters["game_per_wall"] = wall > 0 ? game / wall : 0;
    state.counters["peak_rss_MB"] = static_cast<double>(ru.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_WholeCareer)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace mw

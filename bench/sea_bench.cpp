// The sea actors and the shatter, headless: CPU per frame of a bottle's pieces falling onto a
// ground of many solid blocks (a ray per flying piece per frame), and of the dolphin swimming
// its route among twenty leaping fish.

#include <benchmark/benchmark.h>

#include <string>

#include "kits/MeshShatter.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace mw {
namespace {

std::string blocks(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        const int x = i % 40 - 20, z = i / 40 - 20;
        out += R"(, {"name": "Block", "transform": {"position": [)" + std::to_string(x * 2) + ", -0.5, " +
               std::to_string(z * 2) + R"(]}, "components": [{"type": "BoxCollider", "size": [2, 1, 2]}]})";
    }
    return out;
}

void BM_ShatteredBottleOverGround(benchmark::State& state) {
    logsink::setEcho(false, false, true);
    World world;
    const int n = static_cast<int>(state.range(0));
    world.loadSceneFromText(R"({"objects": [{"name": "Bottle", "transform": {"position": [0, 1, 0]},
        "components": [{"type": "MeshRenderer", "mesh": "Cylinder"},
                       {"type": "MeshShatter", "pieceLifetime": 1000}]})" +
                            blocks(n) + "]}");
    world.stepFrames(1);
    auto* shatter = world.find("Bottle")->getComponent<MeshShatter>();
    int frame = 0;
    for (auto _ : state) {
        // A fresh throw every 30 frames keeps the pieces mostly in the air.
        if (state.range(1) && frame++ % 30 == 0) shatter->split(true);
        world.step(1.0f / 60.0f);
    }
    state.counters["blocks"] = n;
}
// The second argument 0 is the same ground with the bottle left whole: the cost of the scene alone.
BENCHMARK(BM_ShatteredBottleOverGround)
    ->Args({100, 0})
    ->Args({100, 1})
    ->Args({1600, 0})
    ->Args({1600, 1})
    ->Unit(benchmark::kMicrosecond);

void BM_DolphinAndLeapingFish(benchmark::State& state) {
    logsink::setEcho(false, false, true);
    World world;
    std::string fish;
    for (int i = 0; i < 20; ++i)
        fish += R"(, {"name": "Fish", "transform": {"position": [)" + std::to_string(i) +
                R"(, 0, 5]}, "components": [{"type": "FishJumping"}]})";
    world.loadSceneFromText(R"({"objects": [
        {"name": "A", "transform": {"position": [20, 0, 0]}}, {"name": "B", "transform": {"position": [20, 0, 20]}},
        {"name": "Dolphin", "components": [{"type": "CharacterMover"}, {"type": "SphereCollider", "isTrigger": true},
          {"type": "DolphinMover", "isPatrolling": true, "speed": 4, "patrollingPoints": ["A", "B"]}]})" +
                            fish + "]}");
    world.stepFrames(1);
    for (auto _ : state)
        world.step(1.0f / 60.0f);
}
BENCHMARK(BM_DolphinAndLeapingFish)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mw

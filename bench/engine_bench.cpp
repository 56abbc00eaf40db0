// Engine costs that grow with the size of a scene rather than with what happens in it: a
// frame of a scene full of still colliders and components with no frame hooks, and the
// unload of a scene of many roots.

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace mw {
namespace {

// Holds a value and nothing else, like most scene components (markers, settings, ...).
class Still : public Component {
    MW_COMPONENT(Still)
  public:
    int value = 0;
};
void Still::describe(Describe<Still>& d) {
    d.field("value", &Still::value);
}

// N boxes standing still three levels deep (the props of a level) and one ball flying
// through; one fixed step per frame.
void BM_FrameStillColliders(benchmark::State& state) {
    logsink::setEcho(false, false, true);
    World world;
    world.frameTime = World::kFixedDeltaTime;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n / 10; ++i) {
        GameObject& group = world.createObject("Group" + std::to_string(i));
        group.transform().setPosition(Vec3(float(i % 30) * 12, 0, float(i / 30) * 12));
        GameObject& shelf = world.createObject("Shelf", &group.transform());
        for (int k = 0; k < 10; ++k) {
            GameObject& box = world.createObject("Box", &shelf.transform());
            box.transform().setLocalPosition(Vec3(float(k), 0, 0));
            box.addComponent<BoxCollider>();
        }
    }
    GameObject& ball = world.createObject("Ball");
    ball.addComponent<SphereCollider>()->isTrigger = true;
    world.stepFrames(2);
    float x = 0;
    for (auto _ : state) {
        x += 0.1f;
        ball.transform().setPosition(Vec3(x, 2, 5));
        world.step(World::kFixedDeltaTime);
    }
}
BENCHMARK(BM_FrameStillColliders)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// 5,000 components that take no part in the frame loop.
void BM_FrameIdleComponents(benchmark::State& state) {
    logsink::setEcho(false, false, true);
    World world;
    for (int i = 0; i < 1000; ++i) {
        GameObject& g = world.createObject("Obj" + std::to_string(i));
        for (int c = 0; c < 5; ++c)
            g.addComponent<Still>();
    }
    world.stepFrames(2);
    for (auto _ : state)
        world.step(1.0f / 60.0f);
}
BENCHMARK(BM_FrameIdleComponents)->Unit(benchmark::kMicrosecond);

// Waits on a sequence and holds a repeating call, like a level's timers and pacers.
class Pacer : public Component {
    MW_COMPONENT(Pacer)
  public:
    int steps = 0;
    void start() override {
        startCoroutine(pace());
        invokeRepeating("Step", 1.0f, 1.0f);
    }
    void Step() { ++steps; }

  private:
    Routine pace() {
        for (;;) {
            ++steps;
            co_await wait(0.5f);
        }
    }
};
void Pacer::describe(Describe<Pacer>& d) {
    d.field("steps", &Pacer::steps).op("Step", &Pacer::Step);
}

// Switching away from a scene of N roots (each with a child); the second argument puts a
// running sequence and a repeating call on each child.
void BM_UnloadManyRoots(benchmark::State& state) {
    logsink::setEcho(false, false, true);
    const int n = static_cast<int>(state.range(0));
    const bool pacing = state.range(1) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>();
        for (int i = 0; i < n; ++i) {
            GameObject& g = world->createObject("Root" + std::to_string(i));
            GameObject& child = world->createObject("Child", &g.transform());
            if (pacing)
                child.addComponent<Pacer>();
            else
                child.addComponent<Still>();
        }
        world->step(1.0f / 60.0f);  // the pacers start
        state.ResumeTiming();
        world->loadSceneFromText(R"({"objects": []})", "Empty");
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UnloadManyRoots)
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Args({50000, 1})
    ->Args({200000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
}  // namespace mw

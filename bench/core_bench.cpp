// A frame of 1,000 objects with three components each; every component has an update
// and a running timed sequence.

#include <benchmark/benchmark.h>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace mw {
namespace {

class Busy : public Component {
    MW_COMPONENT(Busy)
  public:
    float phase = 0;
    int ticks = 0;
    void start() override { startCoroutine(loop()); }
    void update() override { phase += Time::deltaTime(); }

  private:
    // The loop never ends, so the sequence stays alive for the whole run. Each pass must reach the
    // co_await, since without that suspension the first resume would never return to the world.
    Routine loop() {
        for (;;) {
            ++ticks;
            co_await wait(0.0f);
        }
    }
};
void Busy::describe(Describe<Busy>& d) {
    d.field("phase", &Busy::phase);
}

void BM_Frame1000Objects3Components(benchmark::State& state) {
    logsink::setEcho(false, false, true);
    World world;
    for (int i = 0; i < 1000; ++i) {
        GameObject& g = world.createObject("Obj" + std::to_string(i));
        for (int c = 0; c < 3; ++c)
            g.addComponent<Busy>();
    }
    // Two untimed frames keep the one-off work of starting up out of the measured loop.
    world.stepFrames(2);
    for (auto _ : state)
        world.step(1.0f / 60.0f);
    state.counters["components"] = 3000;
    // Iterations times 3000, divided by the measured time and then inverted, gives seconds per
    // component: a 3 ms frame yields 0.003 / 3000, or one microsecond.
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 3000,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Frame1000Objects3Components)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mw

BENCHMARK_MAIN();

// What the player's settings cost where they are read every frame: a setting read from the
// preference store (the stick reads four, each playing sound one), and a frame of the desktop
// keys with a gamepad plugged in.

#include <benchmark/benchmark.h>

#include "platform/core/Log.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/Settings.h"
#include "seagull/DesktopKeys.h"

namespace mw {
namespace {

void BM_SettingRead(benchmark::State& state) {
    logsink::setEcho(false, false, true);
    PrefStore store(":memory:");
    Prefs::use(&store);
    Settings::set("turnSensitivity", 1.5f);
    for (auto _ : state)
        benchmark::DoNotOptimize(Settings::turnSensitivity());
    Prefs::use(nullptr);
}
BENCHMARK(BM_SettingRead);

void BM_ReboundKeyLookup(benchmark::State& state) {
    logsink::setEcho(false, false, true);
    PrefStore store(":memory:");
    Prefs::use(&store);
    DesktopKeys::rebind("camera", "v");
    for (auto _ : state)
        benchmark::DoNotOptimize(DesktopKeys::keyFor("camera"));
    Prefs::use(nullptr);
}
BENCHMARK(BM_ReboundKeyLookup);

void BM_GamepadFrame(benchmark::State& state) {
    Input::reset();
    Gamepad::attachVirtual();
    float x = 0;
    for (auto _ : state) {
        x = x > 0.9f ? -1.0f : x + 0.01f;
        Gamepad::setVirtualAxis(PadAxis::LeftX, x);
        Gamepad::setVirtualButton(PadButton::South, x > 0);
        Gamepad::beginFrame();
        benchmark::DoNotOptimize(Gamepad::leftStick());
    }
    Input::reset();
}
BENCHMARK(BM_GamepadFrame);

}  // namespace
}  // namespace mw

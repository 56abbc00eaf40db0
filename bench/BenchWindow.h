#pragma once

// What the window benchmarks share: the process's CPU clock, and a 1280x720 window that is
// hidden while SDL draws off-screen (its default here) and shown under Xvfb with
// SDL_VIDEODRIVER=x11.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/Window.h"

namespace mw::bench {

inline double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

inline bool openWindow(Window& window, benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Window::Options o;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    o.hidden = driver && std::string(driver) == "offscreen";
    o.vsync = false;
    o.width = 1280;
    o.height = 720;
    std::string err;
    // Under a busy Xvfb a new connection now and then fails at once: a few tries, a moment apart.
    for (int attempt = 0; attempt < 8; ++attempt) {
        if (window.open(o, err)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    state.SkipWithError(err.c_str());
    return false;
}

}  // namespace mw::bench

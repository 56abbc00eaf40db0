// What a photo costs on the frame it is taken: the screen read back is encoded as PNG and
// written into the gallery with its media scan, on the main thread. A scene-like frame (sky,
// grass and noise) at phone and desktop sizes.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "photos/GallerySaver.h"
#include "platform/core/Log.h"
#include "platform/render/Texture.h"

namespace mw {
namespace {

Texture sceneLikeFrame(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    uint32_t seed = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const uint8_t noise = static_cast<uint8_t>(seed >> 28);
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            const bool sky = y < h / 2;
            p[0] = static_cast<uint8_t>((sky ? 120 : 80) + noise);
            p[1] = static_cast<uint8_t>((sky ? 170 : 140) + noise);
            p[2] = static_cast<uint8_t>((sky ? 230 : 70) + noise);
            p[3] = 255;
        }
    Texture t;
    t.setPixels(w, h, std::move(px));
    return t;
}

void BM_PhotoToGallery(benchmark::State& state) {
    logsink::setEcho(false, false, true);
    const auto dir = std::filesystem::temp_directory_path() / "marlowind-photo-bench";
    setenv("XDG_PICTURES_DIR", dir.c_str(), 1);
    const Texture frame = sceneLikeFrame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        const share::Result r = GallerySaver::SaveScreen(frame, "Bench");
        if (!r.ok) state.SkipWithError(r.message.c_str());
        state.PauseTiming();
        std::filesystem::remove(r.savedTo);
        state.ResumeTiming();
    }
    std::filesystem::remove_all(dir);
    unsetenv("XDG_PICTURES_DIR");
}
BENCHMARK(BM_PhotoToGallery)->Args({1600, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mw

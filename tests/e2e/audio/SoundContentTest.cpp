// The shipped sounds as the game reads them: every music track the menu's audio manager and its
// variants name, decoded with our own stream reader, and every effect's format and level.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "platform/audio/AudioClip.h"
#include "platform/audio/VorbisStream.h"
#include "platform/scene/Assets.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

const std::filesystem::path kContent = MW_SOURCE_CONTENT_DIR;

// The music paths of the menu scene's audio manager (its three music entries) and variants.
std::set<std::string> musicTracks() {
    Json scene;
    std::string error;
    EXPECT_TRUE(assets::parseJson(readAll(kContent / "scenes/MainMenu.json"), scene, error)) << error;
    std::set<std::string> out;
    auto visit = [&](auto& self, const Json& o) -> void {
        for (const Json& c : o.value("components", Json::array())) {
            const std::string type = c.value("type", "");
            if (type == "AudioManager")
                for (int i = 0; i < 3; ++i)
                    out.insert(c["clips"][i].get<std::string>());
            if (type == "MusicVariants") {
                out.insert(c["nightOutdoor"].get<std::string>());
                for (const Json& row : c["levelMusic"])
                    out.insert(row["clip"].get<std::string>());
            }
        }
        for (const Json& ch : o.value("children", Json::array()))
            self(self, ch);
    };
    for (const Json& o : scene["objects"])
        visit(visit, o);
    return out;
}

TEST(SoundContent, EveryMusicTrackIsLongStereoAndLoopsWithoutAJump) {
    const auto tracks = musicTracks();
    ASSERT_EQ(tracks.size(), 7u);  // menu, fun mode by day and night, levels and their three regions
    for (const std::string& path : tracks) {
        SCOPED_TRACE(path);
        auto bytes = std::make_shared<const std::string>(readAll(kContent / path));
        audio::VorbisStream s;
        std::string error;
        ASSERT_TRUE(s.open(bytes, error)) << error;
        EXPECT_EQ(s.rate(), 44100);
        EXPECT_EQ(s.channels(), 2);
        std::vector<int16_t> pcm(static_cast<size_t>(s.frames()) * 2 + 4096);
        const size_t frames = s.read(pcm.data(), static_cast<size_t>(s.frames()) + 2048, false);
        EXPECT_EQ(static_cast<int64_t>(frames), s.frames());
        const double seconds = static_cast<double>(frames) / s.rate();
        EXPECT_GE(seconds, 45.0);
        EXPECT_LE(seconds, 120.0);

        // The seam: from the last frame back to the first, no step larger than the largest
        // step the track itself takes in its last and first 20 ms.
        const size_t win = static_cast<size_t>(0.02 * s.rate());
        ASSERT_GT(frames, 2 * win);
        for (int c = 0; c < 2; ++c) {
            auto at = [&](size_t f) { return static_cast<int>(pcm[f * 2 + static_cast<size_t>(c)]); };
            int own = 0;
            for (size_t f = frames - win; f + 1 < frames; ++f)
                own = std::max(own, std::abs(at(f + 1) - at(f)));
            for (size_t f = 0; f + 1 < win; ++f)
                own = std::max(own, std::abs(at(f + 1) - at(f)));
            EXPECT_LE(std::abs(at(0) - at(frames - 1)), own) << "channel " << c;
        }
        // Streamed, not decoded whole when a scene loads it.
        auto clip = AudioClip::decode(*bytes, "track", error);
        ASSERT_TRUE(clip) << error;
        EXPECT_TRUE(clip->streamed());
        EXPECT_TRUE(clip->samples.empty());
        EXPECT_NEAR(clip->length, seconds, 0.01);
    }
}

TEST(SoundContent, EffectsAreMonoAtFullRateAndPeakAtMinusOneDecibel) {
    int checked = 0;
    for (const auto& e : std::filesystem::directory_iterator(kContent / "sounds")) {
        if (e.path().extension() != ".wav") continue;
        SCOPED_TRACE(e.path().filename().string());
        std::string error;
        auto clip = AudioClip::load(e.path(), error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->channels, 1);
        EXPECT_EQ(clip->sampleRate, 44100);
        int peak = 0;
        for (int16_t v : clip->samples)
            peak = std::max(peak, std::abs(static_cast<int>(v)));
        const double db = 20 * std::log10(std::max(peak, 1) / 32768.0);
        EXPECT_NEAR(db, -1.0, 0.2);
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST(SoundContent, TheSoundFolderFitsTheBrowserBudget) {
    uintmax_t bytes = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(kContent / "sounds"))
        if (e.is_regular_file()) bytes += e.file_size();
    EXPECT_LT(bytes, 8000000u);
}

}  // namespace
}  // namespace mw::test

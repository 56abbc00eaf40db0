#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/VorbisStream.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

std::shared_ptr<AudioClip> track(const char* name) {
    std::string error;
    auto c = AudioClip::load(std::filesystem::path(MW_SOURCE_CONTENT_DIR) / "sounds" / name, error);
    EXPECT_TRUE(c) << error;
    return c;
}

// A looping stream runs on from its end into its start inside one read.
TEST(VorbisStreamRead, ALoopingStreamRunsOnAcrossTheEnd) {
    auto clip = track("bgMusic.ogg");
    ASSERT_TRUE(clip && clip->streamed());
    audio::VorbisStream s;
    std::string error;
    ASSERT_TRUE(clip->encoded == nullptr);  // read from its file as it plays
    ASSERT_TRUE(clip->openStream(s, error)) << error;
    std::vector<int16_t> all(static_cast<size_t>(s.frames()) * 2);
    ASSERT_EQ(s.read(all.data(), static_cast<size_t>(s.frames()), true), static_cast<size_t>(s.frames()));
    std::vector<int16_t> more(2000 * 2);
    ASSERT_EQ(s.read(more.data(), 2000, true), 2000u);
    EXPECT_TRUE(std::equal(more.begin(), more.end(), all.begin()));
    EXPECT_EQ(s.read(more.data(), 10, false), 10u);  // still inside the second round
}

class MusicStream : public WorldTest {};

// Through the real mixer (SDL's dummy device): a stopped track fades out as the next fades in,
// and a stream of another source plays on meanwhile.
TEST_F(MusicStream, ANewTrackCrossFadesAndTheOldOneEnds) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!audio::useSdlMixer()) {
        ASSERT_FALSE(logged("cannot load the mixer"));
        GTEST_SKIP() << "no audio driver";
    }
    auto& b = audio::backend();
    VoiceId menu = b.play(track("bgMusic.ogg"), 0.8f, true);
    VoiceId map = b.play(track("outDoorActions.ogg"), 0.5f, true);
    ASSERT_NE(menu, 0u);
    EXPECT_TRUE(b.isVoicePlaying(menu));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    b.stop(menu);
    VoiceId level = b.play(track("levelBeach.ogg"), 0.8f, true);
    EXPECT_FALSE(b.isVoicePlaying(menu));  // on its way out
    EXPECT_TRUE(b.isVoicePlaying(level));
    b.pause(level);
    EXPECT_FALSE(b.isVoicePlaying(level));
    b.resume(level);
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    EXPECT_TRUE(b.isVoicePlaying(level));
    EXPECT_TRUE(b.isVoicePlaying(map));
    EXPECT_FALSE(logged("cannot stream"));
    audio::useSilent();
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace mw::test

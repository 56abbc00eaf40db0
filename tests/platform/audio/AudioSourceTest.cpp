/*
 * Checks sound from clip bytes to output: what the decoder accepts, which plays and stops a source
 * records, how long it counts as playing, and how a device that opens late or the SDL mixer takes
 * over from silence. WAV inputs are mostly built in memory by makeWav, while the intact Ogg comes
 * from the content directory. The backend and the records are reached through free functions in
 * the audio namespace, so the fixture resets them before each test. Tests that install another
 * backend return to the silent one when they finish.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <future>
#include <thread>

#include "platform/audio/AudioSource.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

// Low byte first, as RIFF wants whatever the host's byte order: 0x1F40 goes out as 40 1F. Bits
// above the low 16 are dropped.
void put16(std::string& s, uint32_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void put32(std::string& s, uint32_t v) {
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}

// A RIFF/WAVE image of `frames` frames of a ramp; `dataBytes` overrides the declared data size.
std::string makeWav(uint32_t frames, uint32_t rate = 8000, uint16_t channels = 1, uint16_t bits = 16,
                    uint16_t format = 1, int64_t dataBytes = -1) {
    // Whole bytes only: 12 bits gives 1 byte per sample, so that file's fmt fields still agree
    // with each other and just the bit depth is odd.
    const uint32_t bytesPer = bits / 8u;
    std::string pcm;
    for (uint32_t i = 0; i < frames * channels; ++i) {
        // Each sample is 997 above the last, and the loop below keeps only its low bytes, so
        // narrow formats wrap around.
        uint32_t v = (i * 997u) & 0xFFFFFFFFu;
        for (uint32_t b = 0; b < bytesPer; ++b)
            pcm.push_back(static_cast<char>((v >> (8 * b)) & 0xFF));
    }
    std::string s = "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the fmt chunk and 8 for
    // the data header make 36, plus the samples.
    put32(s, static_cast<uint32_t>(36 + pcm.size()));
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, format);
    put16(s, channels);
    put32(s, rate);
    put32(s, rate * channels * bytesPer);
    put16(s, static_cast<uint16_t>(channels * bytesPer));
    put16(s, bits);
    s += "data";
    // Any value from 0 up is written as it stands, even when it disagrees with the samples that
    // follow; a negative one means the true size.
    put32(s, dataBytes >= 0 ? static_cast<uint32_t>(dataBytes) : static_cast<uint32_t>(pcm.size()));
    return s + pcm;
}

class AudioTest : public WorldTest {
  public:
    AudioTest() {
        // Runs before the test body loads a scene, so playOnAwake sounds land in an empty record
        // and on no real device.
        audio::useSilent();
        audio::clearRecorded();
        content("sounds/half.wav", makeWav(4000));  // 0.5 s
        content("sounds/click.wav", makeWav(800));  // 0.1 s
    }
    AudioSource& source(const std::string& path) { return *obj(path).getComponent<AudioSource>(); }
};

const char* kAudioSourceScene = R"({"objects": [
    {"name": "Music", "components": [
        {"type": "AudioSource", "clip": "sounds/half.wav", "volume": 0.6, "loop": true, "playOnAwake": true}]},
    {"name": "Ui", "children": [
        {"name": "Menu", "components": [{"type": "AudioSource", "clip": "sounds/half.wav", "volume": 0.5}]}]}
]})";

// A device that opens when the test lets it, counting what reaches it.
class GateAudioBackend final : public AudioBackend {
  public:
    const char* name() const override { return "gate"; }
    // The count doubles as the voice id, so the first voice is 1 and no play returns 0.
    VoiceId play(const std::shared_ptr<AudioClip>&, float, bool) override { return ++plays; }
    void stop(VoiceId) override {}
    void pause(VoiceId) override {}
    void resume(VoiceId) override {}
    void setVolume(VoiceId, float) override {}
    bool isVoicePlaying(VoiceId) const override { return true; }
    void stopAll() override {}
    VoiceId plays = 0;
};

// The device opens on a worker while the first frame draws: silence until it is open, and a
// sound played before then waits for it instead of being lost to the silence.
TEST_F(AudioTest, ADeviceStillOpeningTakesTheSoundsPlayedBeforeItWasOpen) {
    std::promise<void> gate;
    // Shared, because the callback captures it by value and a plain future cannot be copied.
    std::shared_future<void> open = gate.get_future().share();
    GateAudioBackend* made = nullptr;
    audio::openInBackground([open, &made] {
        open.wait();
        auto b = std::make_unique<GateAudioBackend>();
        // Ownership moves out on the next line, so this raw pointer is the test's only way to the
        // counter. It is written by the callback and read only after finishOpening.
        made = b.get();
        return std::unique_ptr<AudioBackend>(std::move(b));
    });
    EXPECT_STREQ(audio::backendName(), "silent");
    // Holds the gate shut for 20 ms so that the scene below normally loads while the device is
    // still opening.
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        gate.set_value();
    });
    load(kAudioSourceScene);  // its music plays on awake
    opener.join();
    EXPECT_TRUE(audio::finishOpening());
    EXPECT_STREQ(audio::backendName(), "gate");
    ASSERT_NE(made, nullptr);
    EXPECT_GE(made->plays, 1u);
    // Every recorded play reached the device exactly once: none lost while it was opening, none
    // sent twice.
    EXPECT_EQ(made->plays, audio::recordedPlays().size());
    audio::useSilent();
    EXPECT_STREQ(audio::backendName(), "silent");
}

TEST_F(AudioTest, PlaysLoopsAndOneShotsAreRecordedWithClipVolumeAndSource) {
    load(kAudioSourceScene);
    frames(1);
    ASSERT_EQ(1u, audio::recordedPlays().size());
    const AudioPlay music = audio::recordedPlays()[0];
    EXPECT_EQ("sounds/half.wav", music.clip);
    EXPECT_FLOAT_EQ(0.6f, music.volume);
    EXPECT_EQ("Music", music.source);
    EXPECT_TRUE(music.loop);
    EXPECT_FALSE(music.oneShot);

    AudioSource& menu = source("Ui/Menu");
    EXPECT_FALSE(menu.isPlaying());
    // The one-shot's scale multiplies the source's volume: 0.5 * 0.7 = 0.35. It is record 1, after
    // the music, and the plain play that follows is record 2.
    menu.playOneShot(loadAsset<AudioClip>("sounds/click.wav"), 0.7f);
    menu.play();
    ASSERT_EQ(3u, audio::recordedPlays().size());
    const AudioPlay click = audio::recordedPlays()[1];
    EXPECT_EQ("sounds/click.wav", click.clip);
    EXPECT_NEAR(0.35f, click.volume, 1e-6);
    EXPECT_EQ("Ui/Menu", click.source);
    EXPECT_TRUE(click.oneShot);
    EXPECT_FALSE(click.loop);
    EXPECT_FALSE(audio::recordedPlays()[2].oneShot);

    // A muted source still plays, at nothing.
    menu.mute = true;
    menu.playOneShot(loadAsset<AudioClip>("sounds/click.wav"));
    EXPECT_EQ(0.0f, audio::recordedPlays().back().volume);

    // Six times the clip's 0.5 s, so only looping can keep the music playing.
    seconds(3);
    EXPECT_TRUE(source("Music").isPlaying());
    source("Music").stop();
    EXPECT_FALSE(source("Music").isPlaying());
    ASSERT_EQ(1u, audio::recordedStops().size());
    EXPECT_EQ("Music", audio::recordedStops()[0]);
    // Stopping what is not playing is not a stop.
    source("Music").stop();
    EXPECT_EQ(1u, audio::recordedStops().size());
}

TEST_F(AudioTest, IsPlayingLastsTheClipLengthInUnscaledTime) {
    load(kAudioSourceScene);
    AudioSource& menu = source("Ui/Menu");
    world.setTimeScale(0);  // a paused game still hears its sounds end
    menu.play();
    // 0.4 s is inside the 0.5 s clip and 0.6 s is past it, although game time stands still.
    seconds(0.4);
    EXPECT_TRUE(menu.isPlaying());
    seconds(0.2);
    EXPECT_FALSE(menu.isPlaying());

    // A pause holds the rest of the clip.
    menu.play();
    // 0.2 s are heard and 0.3 s remain. The 2 s pause uses up none of that: 0.25 s after resuming
    // the clip is at 0.45 s and still plays, and 0.1 s later it is over.
    seconds(0.2);
    menu.pause();
    EXPECT_FALSE(menu.isPlaying());
    seconds(2);
    menu.unPause();
    EXPECT_TRUE(menu.isPlaying());
    seconds(0.25);
    EXPECT_TRUE(menu.isPlaying());
    seconds(0.1);
    EXPECT_FALSE(menu.isPlaying());

    // One-shots count too; disabling the source ends everything.
    menu.playOneShot(loadAsset<AudioClip>("sounds/click.wav"));
    EXPECT_TRUE(menu.isPlaying());
    menu.setEnabled(false);
    EXPECT_FALSE(menu.isPlaying());
}

TEST_F(AudioTest, BrokenWavFileIsRefusedWithAnError) {
    content("sounds/broken.wav", "RIFF\x10\0\0\0WAVEfmt \xff\xff\xff\x7f");
    // One bad clip fails the whole scene load, and the log names the asset; loading the clip
    // directly afterwards gives an empty handle too.
    EXPECT_FALSE(world.loadSceneFromText(
        R"({"objects": [{"name": "S", "components": [{"type": "AudioSource", "clip": "sounds/broken.wav"}]}]})"));
    EXPECT_TRUE(logged("cannot load AudioClip \"sounds/broken.wav\""));
    EXPECT_FALSE(loadAsset<AudioClip>("sounds/broken.wav"));
}

TEST(AudioClipDecode, RefusesHostileOrUnsupportedFiles) {
    std::string good = makeWav(100);
    // makeWav puts the RIFF header in bytes 0 to 11, the fmt chunk in 12 to 35 and the data header
    // in 36 to 43. Cutting at 36 leaves a complete format with no data chunk.
    std::string noData = good.substr(0, 36);
    std::string dataFirst =
        "RIFF" + std::string("\x24\0\0\0", 4) + "WAVE" + good.substr(36, 8) + good.substr(12, 24);
    // Bytes 16 to 19 are the fmt chunk's size; here it claims 4 GB less one byte with only 16
    // behind it.
    std::string fmtOverrun = good.substr(0, 16) + std::string("\xff\xff\xff\xff", 4) + good.substr(20, 16);
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"not audio", "hello, this is text"},
        {"no format", "RIFF\x04\0\0\0WAVE"},
        {"format overruns the file", fmtOverrun},
        {"data before format", dataFirst},
        {"no data chunk", noData},
        {"data declared but absent", makeWav(0, 8000, 1, 16, 1, 4000)},
        {"no channels", makeWav(10, 8000, 0)},
        {"six channels", makeWav(10, 8000, 6)},
        {"12-bit samples", makeWav(10, 8000, 1, 12)},
        {"ADPCM", makeWav(10, 8000, 1, 16, 2)},
        {"rate 0", makeWav(10, 0)},
        {"broken Ogg", "OggS\0\x02garbage garbage garbage"},
    };
    for (const auto& c : cases) {
        std::string err;
        // A refusal has two halves: no clip, and a reason in err.
        EXPECT_FALSE(AudioClip::decode(c.bytes, "x", err)) << c.what;
        EXPECT_FALSE(err.empty()) << c.what;
    }
}

TEST(AudioClipDecode, ReadsPcmFormatsAndOgg) {
    struct Case {
        uint16_t channels, bits, format;
    };
    // Format 1 is integer PCM and 3 is float. Only the shape is checked, not the sample values:
    // 2205 frames at 22050 Hz last 0.1 s.
    for (Case c : {Case{1, 8, 1}, Case{2, 16, 1}, Case{2, 24, 1}, Case{1, 32, 1}, Case{2, 32, 3}}) {
        std::string err;
        auto clip = AudioClip::decode(makeWav(2205, 22050, c.channels, c.bits, c.format), "ramp", err);
        ASSERT_TRUE(clip) << c.bits << ": " << err;
        EXPECT_EQ(c.channels, clip->channels);
        EXPECT_EQ(2205, clip->frames());
        EXPECT_NEAR(0.1f, clip->length, 1e-6);
    }
    // A file cut short keeps its whole frames.
    std::string err;
    std::string cut = makeWav(100, 8000, 2);
    // 100 stereo 16-bit frames take 400 bytes. Losing 7 leaves 393, which is 98 whole frames and
    // one stray byte, while the header still declares 400.
    cut.resize(cut.size() - 7);
    auto clip = AudioClip::decode(cut, "cut", err);
    ASSERT_TRUE(clip) << err;
    EXPECT_EQ(98, clip->frames());

    auto ogg = AudioClip::load(std::filesystem::path(MW_SOURCE_CONTENT_DIR) / "sounds/test/beep.ogg", err);
    ASSERT_TRUE(ogg) << err;
    EXPECT_EQ("beep", ogg->name);
    EXPECT_EQ(1, ogg->channels);
    EXPECT_EQ(8000, ogg->sampleRate);
    EXPECT_NEAR(0.25f, ogg->length, 0.01f);
}

// Damage anywhere in an Ogg file, headers included: refused or decoded, never a crash or
// a leak (the ASan run checks both), and never past the sample bound.
TEST(AudioClipDecode, DamagedOggFilesFailCleanly) {
    std::string ogg = readAll(std::filesystem::path(MW_SOURCE_CONTENT_DIR) / "sounds/test/beep.ogg");
    // Makes sure the cuts below, up to 100 bytes and at half the file, really shorten it.
    ASSERT_GT(ogg.size(), 200u);
    for (size_t at = 0; at < ogg.size(); at += 7) {
        std::string bad = ogg;
        // XOR with a nonzero value changes the byte whatever it held, so no round tests an
        // undamaged file.
        bad[at] = static_cast<char>(bad[at] ^ 0xA5);
        std::string err;
        auto clip = AudioClip::decode(bad, "bad", err);
        if (clip) {
            EXPECT_LE(clip->samples.size(), AudioClip::kMaxSamples);
        } else {
            EXPECT_FALSE(err.empty()) << at;
        }
    }
    for (size_t len : {size_t{4}, size_t{30}, size_t{100}, ogg.size() / 2}) {
        std::string err;
        auto clip = AudioClip::decode(ogg.substr(0, len), "cut", err);
        // A cut file may still decode to what is left; what may not happen is no clip and no
        // reason.
        EXPECT_TRUE(clip || !err.empty()) << len;
    }
}

// The real mixer on SDL's dummy device: skipped where SDL_mixer cannot open even that.
TEST_F(AudioTest, SdlMixerPlaysAndStopsVoices) {
    // Set before the mixer opens, since SDL reads the variable when it starts its audio.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!audio::useSdlMixer()) {
        // The module is built beside every test binary: only a missing device may skip.
        ASSERT_FALSE(logged("cannot load the mixer"));
        GTEST_SKIP() << "no audio driver";
    }
    EXPECT_STREQ("sdl_mixer", audio::backendName());
    auto clip = loadAsset<AudioClip>("sounds/half.wav");
    // Talks to the backend directly, without an AudioSource, so pause and stop are seen per voice:
    // the loop is paused, resumed and stopped while the other voice plays on. That one does not
    // loop, so the last check must come within its 0.5 s.
    VoiceId loop = audio::backend().play(clip.shared(), 0.5f, true);
    VoiceId once = audio::backend().play(clip.shared(), 1.0f, false);
    EXPECT_TRUE(audio::backend().isVoicePlaying(loop));
    EXPECT_TRUE(audio::backend().isVoicePlaying(once));
    audio::backend().pause(loop);
    EXPECT_FALSE(audio::backend().isVoicePlaying(loop));
    audio::backend().resume(loop);
    audio::backend().stop(loop);
    EXPECT_FALSE(audio::backend().isVoicePlaying(loop));
    EXPECT_TRUE(audio::backend().isVoicePlaying(once));

    load(kAudioSourceScene);  // the looping music goes through the mixer and is still recorded
    frames(1);
    EXPECT_EQ(1u, audio::recordedPlays().size());
    // Leaves the mixer before the variable goes, so later tests start from silence.
    audio::useSilent();
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_STREQ("silent", audio::backendName());
}

}  // namespace
}  // namespace mw::test

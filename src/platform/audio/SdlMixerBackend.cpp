// The window's sound: SDL_mixer channels, one per voice, chunks made from the clips' PCM;
// streamed clips (music) are decoded on the mixer's thread through its music hook, where they
// fade in and out over half a second instead of starting and stopping with a cut.
// Built as a shared object of its own (libmarlowind_mixer.so): SDL_mixer brings dozens of
// libraries (synths, sound servers) that a headless run must not pay to load. It calls
// back into the program only through the MixerHost it is handed.

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <mutex>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/VorbisStream.h"

namespace mw {
namespace {

const MixerHost* host = nullptr;

void logInfo(const std::string& text) {
    host->log(0, text.c_str());
}
void logWarning(const std::string& text) {
    host->log(1, text.c_str());
}

constexpr int kChannelBits = 10;  // voice id = serial << bits | channel
constexpr int kMaxChannels = 1 << kChannelBits;
constexpr VoiceId kStreamBit = VoiceId(1) << 63;  // streamed voices have ids of their own
constexpr float kFadeSeconds = 0.5f;

// Streamed voices, mixed into SDL_mixer's music slot. The mixer's thread reads them under
// the lock; the main thread only flips their settings under it.
class MusicBus {
  public:
    struct Stream {
        VoiceId id = 0;
        audio::VorbisStream file;
        SDL_AudioStream* convert = nullptr;  // the file's layout to the device's, as float
        float volume = 1;
        float gain = 0, target = 1;  // the fade
        bool loop = false, paused = false, ended = false;
        ~Stream() {
            if (convert) SDL_FreeAudioStream(convert);
        }
    };

    bool open() {
        int freq = 0, channels = 0;
        Uint16 format = 0;
        if (!Mix_QuerySpec(&freq, &format, &channels)) return false;
        if (format != AUDIO_S16SYS && format != AUDIO_F32SYS) return false;
        freq_ = freq;
        format_ = format;
        channels_ = channels;
        Mix_HookMusic(&MusicBus::hook, this);
        return true;
    }
    void close() {
        Mix_HookMusic(nullptr, nullptr);
        std::lock_guard lock(mu_);
        streams_.clear();
    }

    VoiceId play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop, std::string& error) {
        auto s = std::make_unique<Stream>();
        if (!clip->openStream(s->file, error)) return 0;
        s->convert = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(s->file.channels()), s->file.rate(),
                                        AUDIO_F32SYS, static_cast<Uint8>(channels_), freq_);
        if (!s->convert) {
            error = SDL_GetError();
            return 0;
        }
        s->volume = volume;
        s->loop = loop;
        s->id = kStreamBit | ++serial_;
        const VoiceId id = s->id;
        // It fades in; what its source played before fades out as that source stops it, so
        // a switch of track is a cross-fade while other sources' music plays on.
        std::lock_guard lock(mu_);
        streams_.push_back(std::move(s));
        return id;
    }

    template <class F>
    void with(VoiceId id, F&& f) {
        std::lock_guard lock(mu_);
        for (auto& s : streams_)
            if (s->id == id) f(*s);
    }
    bool playing(VoiceId id) {
        bool yes = false;
        with(id, [&](Stream& s) { yes = !s.ended && !s.paused && s.target > 0; });
        return yes;
    }
    void stopAll() {
        std::lock_guard lock(mu_);
        streams_.clear();
    }

  private:
    static void hook(void* self, Uint8* out, int len) { static_cast<MusicBus*>(self)->mix(out, len); }

    void mix(Uint8* out, int len) {
        const int sampleBytes = format_ == AUDIO_F32SYS ? 4 : 2;
        const size_t frames = static_cast<size_t>(len) / static_cast<size_t>(sampleBytes * channels_);
        const size_t n = frames * static_cast<size_t>(channels_);
        sum_.assign(n, 0.0f);
        part_.resize(n);
        std::lock_guard lock(mu_);
        const float step = 1.0f / (kFadeSeconds * static_cast<float>(freq_));
        for (auto& s : streams_) {
            if (s->paused || s->ended) continue;
            const int want = static_cast<int>(n * sizeof(float));
            while (SDL_AudioStreamAvailable(s->convert) < want) {
                int16_t pcm[2048 * 2];
                size_t got = s->file.read(pcm, 2048, s->loop);
                if (got == 0) {
                    SDL_AudioStreamFlush(s->convert);
                    break;
                }
                SDL_AudioStreamPut(s->convert, pcm, static_cast<int>(got * s->file.channels() * 2));
            }
            const int bytes = SDL_AudioStreamGet(s->convert, part_.data(), want);
            const size_t have = bytes > 0 ? static_cast<size_t>(bytes) / sizeof(float) : 0;
            for (size_t i = 0; i < have; i += static_cast<size_t>(channels_)) {
                s->gain = s->gain < s->target ? std::min(s->target, s->gain + step)
                                              : std::max(s->target, s->gain - step);
                const float g = s->gain * s->volume;
                for (int c = 0; c < channels_; ++c)
                    sum_[i + static_cast<size_t>(c)] += part_[i + static_cast<size_t>(c)] * g;
            }
            if (have < n || (s->target == 0 && s->gain == 0)) s->ended = true;
        }
        std::erase_if(streams_, [](const std::unique_ptr<Stream>& s) { return s->ended; });
        if (format_ == AUDIO_F32SYS) {
            auto* o = reinterpret_cast<float*>(out);
            for (size_t i = 0; i < n; ++i)
                o[i] = std::clamp(sum_[i], -1.0f, 1.0f);
        } else {
            auto* o = reinterpret_cast<int16_t*>(out);
            for (size_t i = 0; i < n; ++i)
                o[i] = static_cast<int16_t>(std::lround(std::clamp(sum_[i], -1.0f, 1.0f) * 32767.0f));
        }
    }

    std::mutex mu_;
    std::vector<std::unique_ptr<Stream>> streams_;
    std::vector<float> sum_, part_;
    int freq_ = 44100, channels_ = 2;
    Uint16 format_ = AUDIO_S16SYS;
    VoiceId serial_ = 0;
};

class SdlMixerBackend final : public AudioBackend {
  public:
    ~SdlMixerBackend() override {
        music_.close();
        Mix_HaltChannel(-1);
        for (auto& [clip, entry] : chunks_)
            Mix_FreeChunk(entry.chunk);
        chunks_.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    const char* name() const override { return "sdl_mixer"; }

    VoiceId play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override {
        if (clip && clip->streamed()) {
            std::string error = "the device's sample format cannot take streamed sound";
            VoiceId id = musicOpen_ ? music_.play(clip, std::clamp(volume, 0.0f, 1.0f), loop, error) : 0;
            if (!id) logWarning("audio: cannot stream \"" + clip->name + "\": " + error);
            return id;
        }
        Mix_Chunk* chunk = chunkFor(clip);
        if (!chunk) return 0;
        int ch = freeChannel();
        if (ch < 0) return 0;
        Mix_Volume(ch, toMixVolume(volume));
        Mix_SetPanning(ch, 255, 255);  // a reused channel keeps its last pan otherwise
        if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
            logWarning(std::string("audio: cannot play \"") + clip->name + "\": " + Mix_GetError());
            return 0;
        }
        VoiceId id = (++serial_ << kChannelBits) | static_cast<VoiceId>(ch);
        owners_[static_cast<size_t>(ch)] = id;
        paused_[static_cast<size_t>(ch)] = false;
        return id;
    }

    void stop(VoiceId v) override {
        if (v & kStreamBit) return music_.with(v, [](MusicBus::Stream& s) { s.target = 0; });  // fades out
        if (int ch = channelOf(v); ch >= 0) {
            Mix_HaltChannel(ch);
            owners_[static_cast<size_t>(ch)] = 0;
            paused_[static_cast<size_t>(ch)] = false;
        }
    }
    // Paused state is ours: SDL_mixer marks a pause with the tick count, which reads 0
    // in the first millisecond after start-up, so Mix_Paused can miss it.
    void pause(VoiceId v) override {
        if (v & kStreamBit) return music_.with(v, [](MusicBus::Stream& s) { s.paused = true; });
        if (int ch = channelOf(v); ch >= 0) {
            Mix_Pause(ch);
            paused_[static_cast<size_t>(ch)] = true;
        }
    }
    void resume(VoiceId v) override {
        if (v & kStreamBit) return music_.with(v, [](MusicBus::Stream& s) { s.paused = false; });
        if (int ch = channelOf(v); ch >= 0) {
            Mix_Resume(ch);
            paused_[static_cast<size_t>(ch)] = false;
        }
    }
    void setVolume(VoiceId v, float volume) override {
        if (v & kStreamBit)
            return music_.with(v,
                               [volume](MusicBus::Stream& s) { s.volume = std::clamp(volume, 0.0f, 1.0f); });
        if (int ch = channelOf(v); ch >= 0) Mix_Volume(ch, toMixVolume(volume));
    }
    // Equal power across the middle, full level on the near side: a centred sound is not
    // quieter than it would be unpanned.
    void setPan(VoiceId v, float pan) override {
        int ch = channelOf(v);
        if (ch < 0) return;
        const float a = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
        auto side = [](float g) {
            return static_cast<Uint8>(std::lround(std::clamp(g * 1.41421356f, 0.0f, 1.0f) * 255));
        };
        Mix_SetPanning(ch, side(std::cos(a)), side(std::sin(a)));
    }
    bool isVoicePlaying(VoiceId v) const override {
        if (v & kStreamBit) return music_.playing(v);
        int ch = channelOf(v);
        return ch >= 0 && Mix_Playing(ch) && !paused_[static_cast<size_t>(ch)];
    }
    void stopAll() override {
        Mix_HaltChannel(-1);
        music_.stopAll();
    }

    bool init() {
        musicOpen_ = music_.open();
        if (!musicOpen_) logWarning("audio: the device's sample format cannot take streamed music");
        channels_ = Mix_AllocateChannels(32);
        owners_.assign(static_cast<size_t>(channels_), 0);
        paused_.assign(static_cast<size_t>(channels_), false);
        return channels_ > 0;
    }

  private:
    static int toMixVolume(float v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }

    // The channel still belongs to the voice; a finished voice's channel may serve another by now.
    int channelOf(VoiceId v) const {
        if (v == 0 || (v & kStreamBit)) return -1;
        auto ch = static_cast<size_t>(v & (kMaxChannels - 1));
        return ch < owners_.size() && owners_[ch] == v ? static_cast<int>(ch) : -1;
    }

    int freeChannel() {
        for (int i = 0; i < channels_; ++i)
            if (!Mix_Playing(i)) return i;
        if (channels_ * 2 > kMaxChannels) return -1;
        channels_ = Mix_AllocateChannels(channels_ * 2);
        owners_.resize(static_cast<size_t>(channels_), 0);
        paused_.resize(static_cast<size_t>(channels_), false);
        for (int i = 0; i < channels_; ++i)
            if (!Mix_Playing(i)) return i;
        return -1;
    }

    Mix_Chunk* chunkFor(const std::shared_ptr<AudioClip>& clip) {
        if (!clip || clip->samples.empty()) return nullptr;
        auto it = chunks_.find(clip.get());
        if (it != chunks_.end()) {
            if (!it->second.clip.expired()) return it->second.chunk;
            Mix_FreeChunk(it->second.chunk);  // a new clip at a freed clip's address
            chunks_.erase(it);
        }
        // The mixer converts a WAV image to the device's format for us.
        std::string wav = host->encodeWav(*clip);
        SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) {
            logWarning(std::string("audio: cannot prepare \"") + clip->name + "\": " + Mix_GetError());
            return nullptr;
        }
        chunks_[clip.get()] = {clip, chunk};
        return chunk;
    }

    struct Entry {
        std::weak_ptr<AudioClip> clip;
        Mix_Chunk* chunk;
    };
    std::map<const AudioClip*, Entry> chunks_;
    std::vector<VoiceId> owners_;
    std::vector<bool> paused_;
    int channels_ = 0;
    VoiceId serial_ = 0;
    mutable MusicBus music_;
    bool musicOpen_ = false;
};

// On a machine without a sound card ALSA prints a dozen lines of its own while SDL probes it;
// the failure is reported once, below, and ALSA's lines go to the debug log (--verbose). SDL
// loads libasound by name at run time, so the copy opened here is the one it uses, and it
// stays loaded so the handler stays set.
void alsaToDebugLog(const char* file, int line, const char*, int, const char* fmt, ...) {
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    host->log(2, (std::string("audio: ALSA ") + (file ? file : "") + ":" + std::to_string(line) + ": " + text)
                     .c_str());
}

void quietAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* lib = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!lib) return;  // no ALSA, nothing to quieten
    auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(lib, "snd_lib_error_set_handler"));
    if (setHandler) setHandler(&alsaToDebugLog);
}

}  // namespace

}  // namespace mw

extern "C" mw::AudioBackend* mwOpenMixerBackend(const mw::MixerHost* h) {
    using namespace mw;
    if (!h || h->version != MixerHost::kVersion) return nullptr;
    host = h;
    quietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logWarning(std::string("audio: no sound device (") + SDL_GetError() + "), staying silent");
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logWarning(std::string("audio: cannot open the sound device (") + Mix_GetError() +
                   "), staying silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto b = std::make_unique<SdlMixerBackend>();
    if (!b->init()) return nullptr;
    logInfo(std::string("audio: playing through ") + SDL_GetCurrentAudioDriver());
    return b.release();
}

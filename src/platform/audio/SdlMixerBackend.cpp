// The window's sound: SDL_mixer channels, one per voice, chunks made from the clips' PCM.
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

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"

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

class SdlMixerBackend final : public AudioBackend {
  public:
    ~SdlMixerBackend() override {
        Mix_HaltChannel(-1);
        for (auto& [clip, entry] : chunks_)
            Mix_FreeChunk(entry.chunk);
        chunks_.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    const char* name() const override { return "sdl_mixer"; }

    VoiceId play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override {
        Mix_Chunk* chunk = chunkFor(clip);
        if (!chunk) return 0;
        int ch = freeChannel();
        if (ch < 0) return 0;
        Mix_Volume(ch, toMixVolume(volume));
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
        if (int ch = channelOf(v); ch >= 0) {
            Mix_HaltChannel(ch);
            owners_[static_cast<size_t>(ch)] = 0;
            paused_[static_cast<size_t>(ch)] = false;
        }
    }
    // Paused state is ours: SDL_mixer marks a pause with the tick count, which reads 0
    // in the first millisecond after start-up, so Mix_Paused can miss it.
    void pause(VoiceId v) override {
        if (int ch = channelOf(v); ch >= 0) {
            Mix_Pause(ch);
            paused_[static_cast<size_t>(ch)] = true;
        }
    }
    void resume(VoiceId v) override {
        if (int ch = channelOf(v); ch >= 0) {
            Mix_Resume(ch);
            paused_[static_cast<size_t>(ch)] = false;
        }
    }
    void setVolume(VoiceId v, float volume) override {
        if (int ch = channelOf(v); ch >= 0) Mix_Volume(ch, toMixVolume(volume));
    }
    bool isVoicePlaying(VoiceId v) const override {
        int ch = channelOf(v);
        return ch >= 0 && Mix_Playing(ch) && !paused_[static_cast<size_t>(ch)];
    }
    void stopAll() override { Mix_HaltChannel(-1); }

    bool init() {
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
        if (v == 0) return -1;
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

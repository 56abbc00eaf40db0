#pragma once

// What stands behind AudioSource: the silent backend (headless runs and tests) or the
// SDL_mixer one (window mode). Every play is also recorded so tests and scripts can
// check what the game asked to hear, whichever backend is in use.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mw {

class AudioClip;

using VoiceId = uint64_t;  // 0: nothing is playing

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    // Starts a clip at a volume in 0..1; 0 when it could not be started.
    virtual VoiceId play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) = 0;
    virtual void stop(VoiceId v) = 0;
    virtual void pause(VoiceId v) = 0;
    virtual void resume(VoiceId v) = 0;
    virtual void setVolume(VoiceId v, float volume) = 0;
    virtual bool isVoicePlaying(VoiceId v) const = 0;
    virtual void stopAll() = 0;
    // -1 left .. 1 right, for sounds placed in the world; a backend that cannot pan plays
    // them centred. Music never pans.
    virtual void setPan(VoiceId, float /*pan*/) {}
};

// Plays nothing; keeps track of its voices by the clips' lengths in unscaled time.
class SilentAudioBackend final : public AudioBackend {
  public:
    const char* name() const override { return "silent"; }
    VoiceId play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override;
    void stop(VoiceId v) override;
    void pause(VoiceId v) override;
    void resume(VoiceId v) override;
    void setVolume(VoiceId v, float volume) override;
    bool isVoicePlaying(VoiceId v) const override;
    void stopAll() override { voices_.clear(); }

  private:
    struct Voice {
        VoiceId id;
        double endsAt;  // unscaled time; < 0 for loops
        double remaining = 0;
        bool paused = false;
    };
    std::vector<Voice> voices_;
    VoiceId next_ = 0;
};

// What the mixer module (loaded in window mode only) may call in the program.
struct MixerHost {
    static constexpr int kVersion = 1;
    int version = kVersion;
    void (*log)(int level, const char* text);  // 0 info, 1 warning, 2 debug
    std::string (*encodeWav)(const AudioClip& clip);
};
// The module's entry point: a backend on the opened device, or null (with a warning logged).
using OpenMixerBackend = AudioBackend* (*)(const MixerHost* host);
inline constexpr const char* kMixerModuleName = "libmarlowind_mixer.so";
inline constexpr const char* kMixerEntryPoint = "mwOpenMixerBackend";
// The entry point: from the module beside the program, or linked in where modules are not
// loaded (the browser). Null, with a warning logged, when it cannot be found.
OpenMixerBackend findMixerEntryPoint();

struct AudioPlay {
    std::string clip;    // the clip's content path ("sounds/click.wav"), or its name when made in code
    float volume = 1;    // what the mixer is asked for: the source's volume times the scale, 0 when muted
    std::string source;  // the playing object's path
    bool oneShot = false;
    bool loop = false;
    float pan = 0;  // where a sound in the world sits, -1 left .. 1 right (0 for the rest)
};

namespace audio {
AudioBackend& backend();
const char* backendName();
// Window mode: loads the mixer module from beside the program and opens the audio device
// through SDL_mixer. False (the silent backend stays, one warning logged) when the module
// or the device is missing.
bool useSdlMixer();
// The same on a worker thread (an audio device can take tens of milliseconds to open, and
// the first frame need not wait for it): silence until it is open, and the first sound played
// before then waits for it. finishOpening() waits for it too, true when a device is open.
void openSdlMixerSoon();
void openInBackground(std::function<std::unique_ptr<AudioBackend>()> open);
bool finishOpening();
// Back to silence, closing the device if it was open.
void useSilent();

// Called by AudioSource: records, then hands the play to the backend.
VoiceId play(const std::shared_ptr<AudioClip>& clip, const AudioPlay& what);
void recordStop(const std::string& source);

const std::vector<AudioPlay>& recordedPlays();
const std::vector<std::string>& recordedStops();  // source paths, one per stop of a playing source
void clearRecorded();
}  // namespace audio

}  // namespace mw

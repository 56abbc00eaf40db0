/*
 * Routes sounds to an opened audio device or to a silent backend that only keeps time, and records
 * the plays and stops asked for. One AudioState holds both backends, the records and a device that
 * may still be opening on a worker. Before the device is used, adopt moves a finished opening into
 * `device`: backend() merely polls for it, while play, useSilent and the opening functions wait.
 * As long as there is no device, the silent backend answers.
 */
#include "platform/audio/AudioBackend.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>
#include <system_error>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"

namespace mw {

namespace {

// The module stays loaded for the rest of the run: the backend's code lives in it.
std::unique_ptr<AudioBackend> openSdlMixer() {
    // Stays null after a failed lookup, so the next call searches again; once found, it is reused.
    static OpenMixerBackend open = nullptr;
    if (!open) open = findMixerEntryPoint();
    if (!open) return nullptr;
    // Static, so that the pointer handed to the module stays valid after this call returns.
    static const MixerHost host{MixerHost::kVersion,
                                [](int level, const char* text) {
                                    if (level == 0)
                                        logInfo(text);
                                    else if (level == 2)
                                        logDebug(text);
                                    else
                                        logWarning(text);
                                },
                                [](const AudioClip& clip) { return audio::encodeWav(clip); }};
    return std::unique_ptr<AudioBackend>(open(&host));
}

double now() {
    World* w = World::currentOrNull();
    return w ? w->unscaledTime() : 0.0;
}

struct AudioState {
    SilentAudioBackend silent;
    std::unique_ptr<AudioBackend> device;
    std::future<std::unique_ptr<AudioBackend>> opening;  // a device being opened on a worker
    std::vector<AudioPlay> plays;
    std::vector<std::string> stops;
};

AudioState& state() {
    static AudioState s;
    return s;
}

// The device being opened, once it is open (waiting for it when `wait`).
void adopt(AudioState& s, bool wait) {
    // get() below leaves the future invalid, so later calls return here and an opened device is
    // taken over just once.
    if (!s.opening.valid()) return;
    if (!wait && s.opening.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    s.device = s.opening.get();
}

// A long window session must not grow the record without bound.
constexpr size_t kMaxRecorded = 10000;
template <class T>
void keepBounded(std::vector<T>& v) {
    // Drops the oldest half in one go instead of one entry per push: at 10001 entries 5000 go and
    // 5001 stay, in order.
    if (v.size() > kMaxRecorded)
        v.erase(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(kMaxRecorded / 2));
}

}  // namespace

VoiceId SilentAudioBackend::play(const std::shared_ptr<AudioClip>& clip, float, bool loop) {
    if (!clip) return 0;
    // Voices that have run out are swept at the next play. Paused ones also report that they are
    // not playing, hence the extra test that keeps them for resume.
    std::erase_if(voices_, [this](const Voice& v) { return !isVoicePlaying(v.id) && !v.paused; });
    // A 3 s clip started at 10 ends at 13; -1 marks a loop. Ids count up from 1, which leaves 0
    // for nothing playing.
    Voice v{++next_, loop ? -1.0 : now() + clip->length};
    voices_.push_back(v);
    return v.id;
}

void SilentAudioBackend::stop(VoiceId id) {
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void SilentAudioBackend::pause(VoiceId id) {
    for (auto& v : voices_)
        if (v.id == id && !v.paused) {
            v.paused = true;
            v.remaining = v.endsAt < 0 ? 0 : std::max(0.0, v.endsAt - now());
        }
}

void SilentAudioBackend::resume(VoiceId id) {
    for (auto& v : voices_)
        if (v.id == id && v.paused) {
            v.paused = false;
            // A clip ending at 13 and paused at 11 has 2 s left; resumed at 20, it ends at 22.
            // Loops keep their negative end.
            if (v.endsAt >= 0) v.endsAt = now() + v.remaining;
        }
}

void SilentAudioBackend::setVolume(VoiceId, float) {}

bool SilentAudioBackend::isVoicePlaying(VoiceId id) const {
    for (auto& v : voices_)
        if (v.id == id) return !v.paused && (v.endsAt < 0 || now() < v.endsAt);
    return false;
}

namespace audio {

AudioBackend& backend() {
    auto& s = state();
    adopt(s, false);
    return s.device ? *s.device : static_cast<AudioBackend&>(s.silent);
}

const char* backendName() {
    return backend().name();
}

bool useSdlMixer() {
    auto& s = state();
    adopt(s, true);
    if (s.device) return true;
    s.device = openSdlMixer();
    return static_cast<bool>(s.device);
}

void openInBackground(std::function<std::unique_ptr<AudioBackend>()> open) {
    auto& s = state();
    // Waits for an earlier opening first, so that two devices are not opened side by side.
    adopt(s, true);
    if (s.device) return;
#ifdef __EMSCRIPTEN__
    // In the browser the device is the page's audio context, which only the main thread sees.
    s.device = open();
#else
    s.opening = std::async(std::launch::async, std::move(open));
#endif
}

void openSdlMixerSoon() {
    openInBackground(openSdlMixer);
}

bool finishOpening() {
    auto& s = state();
    adopt(s, true);
    return static_cast<bool>(s.device);
}

void useSilent() {
    auto& s = state();
    // Without this wait a device still opening would be adopted later and end the silence.
    adopt(s, true);
    if (s.device) s.device->stopAll();
    s.device.reset();
}

VoiceId play(const std::shared_ptr<AudioClip>& clip, const AudioPlay& what) {
    auto& s = state();
    // Recorded before the backend is asked, so a play that fails to start still counts.
    s.plays.push_back(what);
    keepBounded(s.plays);
    adopt(s, true);  // a sound is never lost to a device still opening
    return backend().play(clip, what.volume, what.loop);
}

void recordStop(const std::string& source) {
    auto& s = state();
    s.stops.push_back(source);
    keepBounded(s.stops);
}

const std::vector<AudioPlay>& recordedPlays() {
    return state().plays;
}
const std::vector<std::string>& recordedStops() {
    return state().stops;
}
void clearRecorded() {
    state().plays.clear();
    state().stops.clear();
}

}  // namespace audio
}  // namespace mw

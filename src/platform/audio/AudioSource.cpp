/*
 * Plays one main clip and overlapping one-shots for an object and keeps their volume and pan
 * current. Each play works out a volume from the source's settings, the player's effects volume
 * and the listener's position, then hands it to audio::play and keeps the returned voice. update
 * sends later changes to the backend, and halt is the common end for stop, disabling and a
 * restart. Whether something is playing is judged by clip lengths in unscaled time, not by asking
 * the backend.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/prefs/Settings.h"

namespace mw {

void AudioSource::describe(Describe<AudioSource>& d) {
    d.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("mute", &AudioSource::mute)
        .field("music", &AudioSource::music)
        .field("spatial", &AudioSource::spatial)
        .field("minDistance", &AudioSource::minDistance)
        .field("maxDistance", &AudioSource::maxDistance)
        .op("Play", &AudioSource::play)
        .op("Stop", &AudioSource::stop)
        .op("Pause", &AudioSource::pause)
        .op("UnPause", &AudioSource::unPause);
}
MW_REGISTER(AudioSource)

namespace {
double sourceNow() {
    return World::current().unscaledTime();
}
std::string clipLabel(const Asset<AudioClip>& a) {
    return a.path().empty() ? a->name : a.path();
}
}  // namespace

// A volume of 0.5 with scale 0.5 and effects volume 0.8 gives 0.2; music skips the last factor.
// The clamp keeps the result in the 0..1 the backend expects.
float AudioSource::effectiveVolume(float scale) const {
    const float player = music ? 1.0f : Settings::effectsVolume();
    return mute ? 0.0f : std::clamp(volume * scale * player, 0.0f, 1.0f);
}

audio::SpatialMix AudioSource::placement() const {
    Vec3 at;
    Quat facing;
    // Without a listener a spatial source falls back to the same default mix as a non-spatial one.
    if (!spatial || !audio::listenerPose(at, facing)) return {};
    return audio::spatialMix(at, facing, transform().position(), minDistance, maxDistance);
}

void AudioSource::sendMix(Voice& v, const audio::SpatialMix& m) {
    const float volumeNow = effectiveVolume(v.scale) * m.gain;
    // An exact comparison is enough: it only spares the backend a call in frames where nothing
    // changed.
    if (volumeNow != v.sent) {
        audio::backend().setVolume(v.id, volumeNow);
        v.sent = volumeNow;
    }
}

void AudioSource::play() {
    if (!clip) return;
    // Comes before main_ is filled, since halt resets it. False keeps a restart out of the
    // recorded stops.
    halt(false);
    const audio::SpatialMix m = placement();
    const float v = effectiveVolume() * m.gain;
    main_.looping = loop;
    // Set for loops too, but ignored while `looping` is true.
    main_.endsAt = sourceNow() + clip->length;
    main_.id = audio::play(clip.shared(), {clipLabel(clip), v, gameObject().path(), false, loop, m.pan});
    main_.sent = v;
    if (m.pan != 0) audio::backend().setPan(main_.id, m.pan);
    sentPan_ = m.pan;
    paused_ = false;
}

void AudioSource::playOneShot(const Asset<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) return;
    const double t = sourceNow();
    // Finished one-shots are dropped here as well as in update, so the list does not grow with
    // every sound a non-spatial source plays.
    std::erase_if(oneShots_, [t](const Voice& v) { return v.endsAt <= t; });
    const audio::SpatialMix m = placement();
    const float v = effectiveVolume(volumeScale) * m.gain;
    Voice voice;
    voice.endsAt = t + oneShot->length;
    voice.scale = volumeScale;
    voice.sent = v;
    voice.id =
        audio::play(oneShot.shared(), {clipLabel(oneShot), v, gameObject().path(), true, false, m.pan});
    if (m.pan != 0) audio::backend().setPan(voice.id, m.pan);
    oneShots_.push_back(voice);
}

void AudioSource::halt(bool record) {
    // Decided before the voices are cleared below. The paused state is tested separately because
    // isPlaying() is false then; a source whose clips have run out records no stop.
    if (record && (isPlaying() || paused_)) audio::recordStop(gameObject().path());
    auto& b = audio::backend();
    if (main_.id) b.stop(main_.id);
    for (auto& v : oneShots_)
        b.stop(v.id);
    main_ = {};
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::stop() {
    halt(true);
}

void AudioSource::pause() {
    if (paused_ || !isPlaying()) return;
    paused_ = true;
    // A 5 s clip paused after 2 s keeps 3 s; unPause at time 10 then moves its end to 13. The
    // floor of 0 covers a main clip that has ended while a one-shot still plays.
    pausedRemaining_ = main_.looping ? 0 : std::max(0.0, main_.endsAt - sourceNow());
    auto& b = audio::backend();
    if (main_.id) b.pause(main_.id);
    for (auto& v : oneShots_)
        b.pause(v.id);
}

void AudioSource::unPause() {
    if (!paused_) return;
    paused_ = false;
    const double t = sourceNow();
    if (!main_.looping) main_.endsAt = t + pausedRemaining_;
    auto& b = audio::backend();
    if (main_.id) b.resume(main_.id);
    // One-shots keep their end times: the pause is short and they are fire-and-forget.
    for (auto& v : oneShots_)
        b.resume(v.id);
}

bool AudioSource::isPlaying() const {
    // The world is checked first because sourceNow() needs a current one.
    if (paused_ || !World::currentOrNull()) return false;
    const double t = sourceNow();
    if (main_.id && (main_.looping || t < main_.endsAt)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [t](const Voice& v) { return t < v.endsAt; });
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    halt(true);
}

void AudioSource::update() {
    // Volume and mute set by game code, and the camera's moves, reach the voices playing.
    if (!main_.id && oneShots_.empty()) return;
    const audio::SpatialMix m = placement();
    if (main_.id) sendMix(main_, m);
    if (spatial) {
        const double t = sourceNow();
        // Ended voices go first, so no volume or pan is sent for them.
        std::erase_if(oneShots_, [t](const Voice& v) { return v.endsAt <= t; });
        for (auto& v : oneShots_)
            sendMix(v, m);
        // Compared with the last pan sent, not the last frame's: a step from 0.50 to 0.505 is held
        // back, but a slow drift still gets through once it adds up to more than 0.01.
        if (std::abs(m.pan - sentPan_) > 0.01f) {
            auto& b = audio::backend();
            if (main_.id) b.setPan(main_.id, m.pan);
            for (auto& v : oneShots_)
                b.setPan(v.id, m.pan);
            sentPan_ = m.pan;
        }
    }
}

}  // namespace mw

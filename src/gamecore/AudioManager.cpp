/*
 * Plays background music and one-shot effects through two sources, looking clips up by SoundType.
 * start keeps a single surviving manager, sets the music volume from the saved preference and
 * starts bgMusic; later calls replace the music clip or play an effect. A missing clip or source
 * leaves the call without sound.
 */
#include "gamecore/AudioManager.h"

#include "gamecore/PrefKeys.h"
#include "platform/core/Log.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefStore.h"

namespace mw {

void AudioManager::describe(Describe<AudioManager>& d) {
    d.field("musicSource", &AudioManager::musicSource)
        .field("sfxSource", &AudioManager::sfxSource)
        .field("clips", &AudioManager::clips)
        .op("PlayBackgroundSound", &AudioManager::PlayBackgroundSoundOp)
        .op("PlayEffectSound", &AudioManager::PlayEffectSoundOp);
}
MW_REGISTER(AudioManager)

void AudioManager::start() {
    // The surviving manager keeps playing whatever it plays.
    if (!keepSingleInstance(instance, *this, {.surviveLoads = true})) return;
    if (musicSource) {
        musicSource->music = true;  // the player's effects volume leaves it alone
        // What the sound screen shows is what plays, after a restart too.
        musicSource->volume = musicVolume();
    }
    PlayBackgroundSound(SoundType::bgMusic);
}

float AudioManager::musicVolume() {
    return Prefs::getFloat(prefkeys::kMusic, kDefaultMusicVolume);
}

const Asset<AudioClip>* AudioManager::clipFor(SoundType type) const {
    auto i = static_cast<size_t>(type);
    // A negative number from a scene binding turns into a huge size_t and fails the same bounds
    // check as one past the end.
    if (i >= clips.size() || !clips[i]) {
        logWarning("AudioManager: no clip for " + enumName(type));
        return nullptr;
    }
    // The pointer reaches into clips, so it holds only until that vector changes.
    return &clips[i];
}

void AudioManager::PlayBackgroundSound(SoundType type) {
    const Asset<AudioClip>* c = clipFor(type);
    if (!c || !musicSource) return;
    musicSource->clip = *c;
    musicSource->play();
}

void AudioManager::PlayEffectSound(SoundType type) {
    const Asset<AudioClip>* c = clipFor(type);
    if (!c || !sfxSource) return;
    sfxSource->playOneShot(*c, 1.0f);
}

void AudioManager::Play2DSound(const Asset<AudioClip>& clip) {
    if (!clip || !sfxSource) return;
    sfxSource->playOneShot(clip, 1.0f);
}

}  // namespace mw

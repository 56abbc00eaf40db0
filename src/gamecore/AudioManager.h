#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/scene/Assets.h"

namespace mw {

// Music and effects for the whole run; the first one stays, later copies remove themselves.
class AudioManager : public Component {
    MW_COMPONENT(AudioManager)
  public:
    MW_NESTED_ENUM(SoundType, bgMusic, outDoorActions, gamePlayMusic, attackSound, enemyHurtSound,
                   successSound, failedSound)

    static inline Ref<AudioManager> instance;

    // The music volume the player set ("music"), or music on at this level when it was never
    // set: the sound screen, the settings and what is heard all read it here.
    static constexpr float kDefaultMusicVolume = 0.8f;
    static float musicVolume();

    Ref<AudioSource> musicSource;
    Ref<AudioSource> sfxSource;
    std::vector<Asset<AudioClip>> clips;  // indexed by SoundType

    void start() override;

    void PlayBackgroundSound(SoundType type);
    void PlayEffectSound(SoundType type);
    void Play2DSound(const Asset<AudioClip>& clip);

    // Scene bindings pass the sound type as its number.
    void PlayBackgroundSoundOp(int type) { PlayBackgroundSound(static_cast<SoundType>(type)); }
    void PlayEffectSoundOp(int type) { PlayEffectSound(static_cast<SoundType>(type)); }

  private:
    const Asset<AudioClip>* clipFor(SoundType type) const;
};

}  // namespace mw

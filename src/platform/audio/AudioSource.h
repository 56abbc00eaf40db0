#pragma once

// A sound emitter on an object: one main clip (music, loops) and any number of one-shots.

#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Object.h"
#include "platform/scene/Assets.h"

namespace mw {

class AudioSource : public Component {
    MW_COMPONENT(AudioSource)
  public:
    Asset<AudioClip> clip;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;  // plays each time the source becomes enabled
    bool mute = false;
    // Music is left out of the player's effects volume (the music has its own).
    bool music = false;

    void play();  // restarts the main clip
    void stop();  // the main clip and every one-shot
    void pause();
    void unPause();
    void playOneShot(const Asset<AudioClip>& oneShot, float volumeScale = 1);
    // True while looping, or while a clip (main or one-shot) has not run its length in
    // unscaled time; false while paused.
    bool isPlaying() const;
    bool isPaused() const { return paused_; }

    void onEnable() override;
    void onDisable() override;
    void update() override;

  private:
    struct Voice {
        VoiceId id = 0;
        double endsAt = 0;  // unscaled time; loops never end
        bool looping = false;
    };
    float effectiveVolume(float scale = 1) const;
    void halt(bool record);
    Voice main_;
    std::vector<Voice> oneShots_;
    bool paused_ = false;
    double pausedRemaining_ = 0;
    float sentVolume_ = -1;
};

}  // namespace mw

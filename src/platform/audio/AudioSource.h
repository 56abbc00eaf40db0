#pragma once

// A sound emitter on an object: one main clip (music, loops) and any number of one-shots.

#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/Spatial.h"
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
    // A sound in the world: panned and quieter with distance from the camera. Off, it is
    // heard centred at its volume (music, the UI, the gull's own sounds).
    bool spatial = false;
    float minDistance = 3;   // metres of full volume
    float maxDistance = 60;  // silent from here on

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
        float scale = 1;  // a one-shot's own volume
        float sent = -1;  // the volume the mixer was last given
    };
    float effectiveVolume(float scale = 1) const;
    audio::SpatialMix placement() const;
    void sendMix(Voice& v, const audio::SpatialMix& m);
    void halt(bool record);
    Voice main_;
    std::vector<Voice> oneShots_;
    bool paused_ = false;
    double pausedRemaining_ = 0;
    float sentPan_ = 0;
};

}  // namespace mw

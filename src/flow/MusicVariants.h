#pragma once

#include <vector>

#include "gamecore/AudioManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Object.h"
#include "platform/scene/Assets.h"

namespace mw {

// Beside the audio manager: picks which recording stands in each music entry, so a level
// plays its region's arrangement and the fun mode has a quiet one at night. The manager still
// plays whatever its entry holds; this only changes what the entry holds.
class MusicVariants : public Component {
    MW_COMPONENT(MusicVariants)
  public:
    struct RegionMusic {
        MW_RECORD(RegionMusic)
        int firstQuest = 0;  // the levels ("Quest") that play it, both ends included
        int lastQuest = 0;
        Asset<AudioClip> clip;
    };

    static inline Ref<MusicVariants> instance;

    Ref<AudioManager> Manager;
    std::vector<RegionMusic> levelMusic;
    Asset<AudioClip> nightOutdoor;

    bool night = false;  // run-time: the fun mode is at night

    void start() override;
    void onDestroy() override;
    // The day/night switch of the fun mode calls it.
    void SetNight(bool isNight);

  private:
    void onSceneLoaded();
    void setEntry(AudioManager::SoundType type, const Asset<AudioClip>& clip);
    std::vector<Asset<AudioClip>> defaults_;  // the manager's own entries
};

}  // namespace mw

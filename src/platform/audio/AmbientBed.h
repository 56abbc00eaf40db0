#pragma once

// A looping background (waves, wind, a town, birds) whose level follows the listener: full
// within `nearDistance` of the nearest of its places, silent past `farDistance`, and, when
// `speedForFull` is set, rising with the listener's speed (wind while flying). It steers the
// volume of the looping AudioSource on its own object.

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"

namespace mw {

class AmbientBed : public Component {
    MW_COMPONENT(AmbientBed)
  public:
    std::vector<Vec3> places;  // none: everywhere
    float nearDistance = 10;
    float farDistance = 60;
    float speedForFull = 0;  // m/s; 0: the speed does not matter
    float speedStart = 2;    // m/s below which a speed-driven bed is silent
    float maxVolume = 1;
    // Whose place and speed count; empty: the camera's.
    Ref<GameObject> listener;

    float level = 0;  // run-time: the volume handed to the source

    // The volume for a listener at `at` moving at `speed` (no smoothing).
    float targetLevel(Vec3 at, float speed) const;

    void onEnable() override;
    void update() override;

  private:
    bool listenerAt(Vec3& at) const;
    Ref<AudioSource> source_;
    Vec3 last_{};
    bool haveLast_ = false;
    float speed_ = 0;
};

}  // namespace mw

#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Object.h"
#include "platform/scene/Assets.h"

namespace mw {

class Animator;
class DuckFeatures;

// The fun-mode gull splashes about in the water.
class WaterFeature : public Component {
    MW_COMPONENT(WaterFeature)
  public:
    Ref<DuckFeatures> Df;
    Ref<GameObject> WaterParticle;
    Ref<Animator> Anim;
    Asset<AudioClip> Duck_Sound;

    void start() override;
    void Water_Feature();

  private:
    Routine WaterDelay();
};

}  // namespace mw

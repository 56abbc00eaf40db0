#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Object.h"
#include "platform/scene/Assets.h"

namespace mw {

class Animator;
class DuckFeatures;

// A mate lands next to the fun-mode gull and they dance under a spray of hearts.
class MateDance : public Component {
    MW_COMPONENT(MateDance)
  public:
    Ref<DuckFeatures> Df;
    Ref<GameObject> Mate_Model;
    Ref<GameObject> Mate_Position;
    Ref<Animator> Anim;
    Ref<GameObject> HeartParticles;
    Asset<AudioClip> DanceSound;

    void start() override;
    void Dance_Feature();

  private:
    Routine DanceDelay();
};

}  // namespace mw

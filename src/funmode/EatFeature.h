#pragma once

#include "platform/anim/AnimationClip.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Object.h"
#include "platform/scene/Assets.h"

namespace mw {

class Animator;
class DuckFeatures;

// The fun-mode gull finds a worm and eats it; the camera jolts as it bites.
class EatFeature : public Component {
    MW_COMPONENT(EatFeature)
  public:
    Ref<DuckFeatures> Df;
    Ref<GameObject> Worm_Model;
    Ref<GameObject> Worm_Position;
    Ref<Animator> Anim;
    Asset<AnimationClip> EatAnimation;
    Ref<GameObject> MainCam;  // carries the CameraShake
    Asset<AudioClip> EatSound;

    void start() override;
    void Eat_Feature();

  private:
    Routine EatDelay();
    void shake(bool on);
};

}  // namespace mw

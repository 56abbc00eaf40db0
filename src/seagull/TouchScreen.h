#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Object.h"
#include "platform/scene/Assets.h"

namespace mw {

class Animator;

// The fun-mode seagull's tap reaction: a tap (or a thrown object hitting it) plays a short
// reaction; two close together knock it out. Also throws a random object from the camera.
class TouchScreen : public Component {
    MW_COMPONENT(TouchScreen)
  public:
    std::vector<Asset<ObjectTemplate>> obj;
    bool allowSwipe = false;
    bool mobileControls = false;
    Vec2 firstPressPos{0.0f};
    Vec2 secondPressPos{0.0f};
    Vec2 currentSwipe{0.0f};
    Ref<Animator> Anim;
    int Count = 0;
    bool AllowClick = true;
    std::string Duck_animation;
    std::string hit_animation;
    std::string Duck_Death_animation;
    Asset<AudioClip> Duck_sound;
    Asset<AudioClip> Duck_Death_sound;
    Ref<GameObject> Hit_Partciels;
    Ref<GameObject> Hit_Image;

    void update() override;
    void onTriggerEnter(Collider& other) override;
    void PlayAnimation(int value);
    void ThroughObject();

  private:
    Routine reaction();
    void hub(bool on);
    void rotate(bool on);
    void playOnce(const Asset<AudioClip>& clip);
};

}  // namespace mw

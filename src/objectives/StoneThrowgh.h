#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Object.h"
#include "platform/scene/Assets.h"

namespace mw {

// A person turns about the vertical to face `at`; a gull overhead must not tip them over.
void faceYaw(Transform& who, Vec3 at);

// The thrower's stone: switched on when the gull comes into reach, it takes the gull's
// controls, leaves the hand after a moment, homes in and knocks the gull down.
class StoneThrowgh : public Component {
    MW_COMPONENT(StoneThrowgh)
  public:
    Ref<GameObject> Target;  // the seagull root; its first child holds the animator
    Ref<GameObject> qm;      // the mission manager's object
    Asset<AudioClip> HumanSound;
    Asset<AudioClip> StoneHitSound;
    Ref<GameObject> boy;

    static constexpr float kLeavesHand = 0.8f;

    float sinceOn = 0;  // run-time: seconds since it was switched on
    bool hit = false;   // run-time: it has struck the gull

    void onEnable() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;

  private:
    void playOnce(const Asset<AudioClip>& clip);
    Routine RemoveAfterHit();
    bool switchedOn_ = false;
};

}  // namespace mw

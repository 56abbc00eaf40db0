#pragma once

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Object.h"
#include "platform/scene/Assets.h"

namespace mw {

// The reach of a stone thrower: when the seagull comes into it, the thrower stops, turns
// to the gull and throws.
class CatchPlayer : public Component {
    MW_COMPONENT(CatchPlayer)
  public:
    Ref<GameObject> player;
    Ref<GameObject> Enemy;  // walks with HumanPatrolling; its first child is its model
    Asset<AudioClip> HumanSound;
    Ref<GameObject> Stone;  // carries a switched-off StoneThrowgh
    bool allow = true;
    std::string throwState = "S_Throwing";  // the thrower model's throwing clip

    void onTriggerEnter(Collider& other) override;
};

}  // namespace mw

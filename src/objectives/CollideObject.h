#pragma once

#include "platform/anim/AnimationClip.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Object.h"
#include "platform/scene/Assets.h"

namespace mw {

class QuestManager;
class Animator;

// On the playable seagull: turns its contacts with tagged zones into level progress. Some
// zones act at once (coins, stones, friends, home, caught); the others remember the zone
// and show a context button whose press acts on it.
class CollideObject : public Component {
    MW_COMPONENT(CollideObject)
  public:
    static constexpr int kKillingStone = 5;

    Ref<GameObject> CoughtCameraCutScen;
    Ref<QuestManager> QuestM;
    Ref<Animator> Anim;
    Asset<AudioClip> Coin_Sound;
    Ref<GameObject> Eat_Button;
    Ref<GameObject> Drink_Button;
    Ref<GameObject> DesBallon_Button;
    Ref<GameObject> DesBottle_Button;
    Ref<GameObject> Pick_Button;
    Ref<GameObject> Drop_Button;
    Ref<GameObject> Ride_Button;
    Asset<AnimationClip> EatAnimation;
    Asset<AnimationClip> DesAnimation;  // kept for the content; nothing plays it
    Asset<AudioClip> EatSound;
    Asset<AudioClip> Bottle_Sound;
    Ref<GameObject> Other_Object;
    Asset<ObjectTemplate> DesBallon_Particles;
    Asset<AudioClip> DesBallon_Sound;
    Asset<AudioClip> Fish_Sound;
    Ref<GameObject> Friend;
    Ref<GameObject> child;
    Asset<AudioClip> DustBinSound;

    int stonehit = 0;

    void start() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    // Context buttons.
    void Eat();
    void Drink();
    void Ride();
    void DestroyBallon();
    void DestroyBottle();
    void PickObject();
    void DropObject();

    void Success();
    void Failed();
    void Score();

  private:
    QuestManager* quest();
    void stoneHit();
    Routine BoyHit();
    Routine Des_Delay();
    Routine Des_Bottle_Delay();
    Routine PickObject_Delay();
    Routine DropObject_Delay();
    Routine SuccessDelay();
    Routine FailedDelay();
};

}  // namespace mw

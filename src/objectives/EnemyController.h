#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Object.h"
#include "platform/scene/Assets.h"

namespace mw {

class Animator;
class CharacterMover;
class Image;

// An enemy of the nest (the cat, the crow): patrols its points, takes every broadcast hit,
// and runs off for good when beaten, which wins the level.
class EnemyController : public Component {
    MW_COMPONENT(EnemyController)
  public:
    Ref<Image> healthBar;
    int maxHealth = 0;
    int currentHealth = 0;
    float runAwaySpeed = 0;
    std::string hitAnimationName;
    std::string runAwayAnimationName;  // played as it flees (empty: none)
    Asset<AudioClip> hurtSound;        // its own cry on each hit (a hiss, a caw), on its audio source
    bool isPatrolling = false;
    // Each hit also counts one of the level's targets named like this enemy, so the HUD shows
    // the hits still needed rather than a lone "1 left" until it flees.
    bool countHits = false;
    std::vector<Ref<GameObject>> patrollingPoints;
    int currentIndex = 0;
    Ref<GameObject> player;
    bool runAway = false;
    Ref<CharacterMover> characterController;
    Ref<Animator> anim;
    Vec3 distance{0.0f};

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    void Damage(int val);
    void StartPattrolling();
    void StopPattrolling();
    void IncreaseIndex();
    void Patrol();

  private:
    GameObject* point(int i) const;
    void facePoint();
    void defeat();
    Routine SuccessAfterFlee();
};

}  // namespace mw

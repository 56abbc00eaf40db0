#pragma once

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Object.h"
#include "platform/scene/Assets.h"

namespace mw {

class Animator;
class NextActivate;

// What the walker needs from a fish-catch activity on its object when a marker says the fish
// is picked: the fish swimming free, the fish in the beak, and the catch sound. The activity
// class derives from this next to Component.
class FishInBeak {
  public:
    virtual ~FishInBeak() = default;
    virtual GameObject* fishModel() const = 0;
    virtual GameObject* fishModelChild() const = 0;
    virtual const Asset<AudioClip>& fishCaughtSound() const = 0;
};

// The general route walker: walks its object straight at a target point; waypoint zones hand
// it the next target and, by their route marker's flags, call the activity of that point.
class patrolling : public Component {
    MW_COMPONENT(patrolling)
  public:
    bool moving = false;
    Ref<GameObject> Target;
    float Speed = 10;
    Ref<Animator> Anim;
    // A person or a car walked by the route: this bool of `Anim` is held true while it moves,
    // so it walks rather than slides (empty: the flows animate it themselves, as the gull's do).
    std::string walkBool;

    void update() override;
    void onTriggerEnter(Collider& other) override;

    // For flows bound on the scene: switch the walker on and set it walking.
    void StartMoving();
    void StopMoving();

  private:
    void atWaypoint(GameObject& zone);
    void atFinalWaypoint(GameObject& zone);
    void catchFish();
    void faceTarget();
};

}  // namespace mw

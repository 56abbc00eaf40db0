#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Object.h"
#include "platform/scene/Assets.h"

namespace mw {

class QuestManager;
class VehicleCamera;
class CharacterMover;

// The dolphin of the sea levels: it swims its looping route for the first 12 s, then waits at
// its start until the gull rides it. A ride seats the gull on its back and hands the movement
// stick and the follow camera to the dolphin; coins and the finish it swims through count.
class DolphinMover : public Component {
    MW_COMPONENT(DolphinMover)
  public:
    static inline Ref<DolphinMover> instance;
    static constexpr float kResetAfter = 12.0f;

    Asset<AudioClip> Coin_Sound;
    Ref<GameObject> Joystic;
    Ref<VehicleCamera> vehicleCamera;
    Ref<GameObject> mainPlayer;
    Ref<GameObject> ridePosition;
    Ref<GameObject> parant;
    bool isPatrolling = false;
    float speed = 3;
    std::vector<Ref<GameObject>> patrollingPoints;
    int currentIndex = 0;
    Ref<CharacterMover> characterController;
    Ref<GameObject> anim;  // kept for the content; nothing drives it here
    Vec3 distance{0.0f};
    Vec3 startPos{0.0f};
    Quat startRot{1.0f, 0.0f, 0.0f, 0.0f};
    Ref<QuestManager> qm;

    bool riding = false;  // run-time: the gull is on its back

    void awake() override;
    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;

    void StartRide();
    void IncreaseIndex();
    void ResetPositonOnstart();

  private:
    GameObject* seat() const;  // child 3: hidden while ridden
    bool warnedNoRoute_ = false;
};

}  // namespace mw

#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Object.h"
#include "platform/scene/Assets.h"

namespace mw {

class Animator;
class CharacterMover;

// The indoor seagull's scripted flight: to a first stop, to the window, where it knocks and
// waits until the window is opened, then on to a landing place.
class IndoorCutsceneManager : public Component {
    MW_COMPONENT(IndoorCutsceneManager)
  public:
    Ref<GameObject> startPos;
    bool isPatrolling = false;
    std::vector<Ref<GameObject>> patrollingPoints;  // first stop, the window, the landing place
    Ref<Animator> anim;
    Asset<AudioClip> windowhitSound;

    int currentIndex = 0;
    Ref<CharacterMover> characterController;
    Vec3 distance{0.0f};
    bool stop = false;

    static constexpr float kSpeed = 5.0f;

    void onEnable() override;
    void start() override;
    void update() override;

    void OpenWindow();
    void Menu();
    void SetRot();
    void hitWindow();

  private:
    void startFlight();
    void advance();
    void motor(bool on);
    void face(int index);
    void setFly(bool on);
};

}  // namespace mw

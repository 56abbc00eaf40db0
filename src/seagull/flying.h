#pragma once

#include <optional>

#include "platform/core/Object.h"

namespace mw {

class Animator;
class CharacterMover;
class CharacterMotorC;
class QuestManager;
class Sprint;
class Tutorials;

// The seagull's flight: takes off, holds it in the air, climbs, descends and drifts at fixed
// rates, lands on request or on touching ground, and keeps the flight buttons, the flight
// layer, the flight sound and the joystick speeds in step.
class flying : public Component {
    MW_COMPONENT(flying)
  public:
    static constexpr float kRate = 5;         // units per second: climb, descent, drift
    static constexpr float kLimitGap = 6.5f;  // the drift stops this far from a limit
    static constexpr float kGravity = 30;

    Ref<GameObject> btn_flyin;
    Ref<GameObject> btn_flyout;
    Ref<GameObject> btn_up;
    Ref<GameObject> btn_down;
    bool up = false;
    bool down = false;
    bool left = false;
    bool right = false;
    bool flying_status = false;
    Ref<GameObject> Questmanager;
    float pos_y = 0;
    bool Flying = false;
    Ref<GameObject> Hero;
    bool IsDead = false;
    bool Tutorial = true;
    Ref<GameObject> leftLimit;
    Ref<GameObject> rightLimit;
    bool Nofly = false;
    bool autoland = false;

    void start() override;
    void update() override;

    void flyingin();
    void FlyOFF();
    void ups();
    void dows();
    void stop();
    void Left();
    void LeftUp();
    void Right();
    void RightUp();
    void flyingout();

  private:
    bool tutorialRunning() const;
    bool takeOffOffered() const;
    void tutorialStep(const char* line);
    int tutorialProgress() const;
    // The running level steers instead of flying (its row shows "steer").
    bool steering() const;
    void setFlightLayer(float w);
    void setMotor(float gravity, std::optional<bool> on);
    void soundOn(bool on);
    Sprint* sprint() const;
    Animator* animator() const;
    void move(Vec3 motion);
};

}  // namespace mw

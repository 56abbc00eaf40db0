#pragma once

#include <vector>

#include "platform/core/Object.h"
#include "platform/render/Texture.h"
#include "platform/scene/Assets.h"

namespace mw {

class Animator;
class MovementJoystick;

// The play scene's player rig: the playable seagull, its model and animator per model index,
// the movement controls and cameras, and the skin texture per skin index.
class dogsactive : public Component {
    MW_COMPONENT(dogsactive)
  public:
    Ref<GameObject> germanshepherds;
    std::vector<Ref<GameObject>> models;
    std::vector<Ref<Animator>> Anim;
    Ref<GameObject> joysticks;
    Ref<GameObject> cams;
    bool completed = false;
    Ref<MovementJoystick> Joystick;
    Ref<GameObject> Player;
    std::vector<Asset<Texture>> PlayerTexture;

    void start() override;
    void enableComponents();
    void disableComponents();
    GameObject* getActivePlayer() const { return germanshepherds.get(); }
    GameObject* getActiveJoystick() const { return joysticks.get(); }
    GameObject* getActiveCamera() const { return cams.get(); }
    // The seagull's animator of the selected model, or null.
    Animator* activeAnimator() const;

  private:
    Routine hideControls();
    std::vector<Coroutine> hiding_;  // delayed hides started since the last show
};

}  // namespace mw

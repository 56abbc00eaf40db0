#pragma once

#include <vector>

#include "gamecore/ControlsLock.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Object.h"
#include "platform/scene/Assets.h"

namespace mw {

class QuestManager;

// On the player: touching a "Bike" hops the gull onto the level's bike behind its rider. The
// controls go away for good, the camera follows the bike, and 5 s later the level is won.
class BikeCutscene : public Component, public HoldsControls {
    MW_COMPONENT(BikeCutscene)
  public:
    static constexpr float kRideToSuccess = 5.0f;

    struct Playeronbike {
        MW_RECORD(Playeronbike)
        std::vector<Ref<GameObject>> playeronbikea;  // the riding gull, one per seagull model
    };

    Ref<QuestManager> Qm;
    Ref<GameObject> Player;
    std::vector<Ref<GameObject>> Levelsmodels;  // by level number
    std::vector<Ref<GameObject>> Waypoint;      // by level number
    std::vector<Playeronbike> Playeron;         // by level number
    Ref<GameObject> MainCam;
    bool controlsoff = false;
    bool holdsControlsOff() const override { return controlsoff; }
    Ref<GameObject> Joystick;
    Ref<GameObject> PlayerCfpp;
    Ref<GameObject> Singlefire;
    Ref<GameObject> Multiplefire;
    Ref<GameObject> Canvas;
    Ref<GameObject> Pause;
    Ref<GameObject> info;
    Ref<GameObject> MiniMap;
    Asset<AudioClip> successSound;
    int Level = 0;

    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;

    void success();

  private:
    void hideControls();
};

}  // namespace mw

/*
 * Declares a component that holds references to the walking, flying and vehicle objects with their
 * cameras and canvases, and works on them through public calls and four private coroutines.
 */
#pragma once

#include <vector>

#include "platform/core/Object.h"

namespace mw {

// Forward declarations are enough here, since this header only names pointers to these two types.
class QuestManager;
class dogsactive;

// Swaps the walking seagull for a flying model of the current model index and back, and
// moves the player into and out of a vehicle.
class Tranformation : public Component {
    MW_COMPONENT(Tranformation)
  public:
    Ref<GameObject> Fly;
    Ref<GameObject> Walk;
    Ref<GameObject> Drive;
    Ref<GameObject> WalkFromDrive;
    Ref<GameObject> flyingCtrlCanvas;
    bool flying = false;
    Ref<GameObject> MainControl;
    Ref<GameObject> rccCanvas;
    Ref<GameObject> drivingCam;
    std::vector<Ref<GameObject>> flyingRobo;
    std::vector<Ref<GameObject>> Cameras;
    Ref<GameObject> particle;
    Ref<GameObject> vehicle;
    Ref<GameObject> arrow;
    bool driving = false;

    void start() override;

    void flySetting();
    void walkSetting();
    void sitInVehicle();
    void getOutOfVehicle();
    // The parameter hides the field of the same name, so the body reaches the field only as
    // this->vehicle.
    void showDriveButton(Ref<GameObject> vehicle);
    void hideDriveButton();
    void setPosition();
    void RotCamSwitch();
    void freeze();
    void unFreeze();
    void brake();
    void weaponSwitch();
    void changeArrowDelay(Ref<GameObject> newTarget);
    void spawnWalkerAtPoint(float x, float y, float z);

  private:
    Routine flyRoutine();
    Routine walkRoutine();
    Routine rotCamRoutine();
    // Taken by value, so the coroutine keeps its own reference while it is suspended.
    Routine arrowRoutine(Ref<GameObject> newTarget);
    GameObject* walker() const;
    GameObject* flyingModel() const;
    dogsactive* rig() const;
    QuestManager* quest() const;
    void freezeBody(GameObject* o, bool freezeAll);
};

}  // namespace mw

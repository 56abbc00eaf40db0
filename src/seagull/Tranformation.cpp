#include "seagull/Tranformation.h"

namespace mw {

void Tranformation::describe(Describe<Tranformation>& d) {
    d.field("Fly", &Tranformation::Fly)
        .field("Walk", &Tranformation::Walk)
        .field("Drive", &Tranformation::Drive)
        .field("WalkFromDrive", &Tranformation::WalkFromDrive)
        .field("flyingCtrlCanvas", &Tranformation::flyingCtrlCanvas)
        .state("flying", &Tranformation::flying)
        .field("MainControl", &Tranformation::MainControl)
        .field("rccCanvas", &Tranformation::rccCanvas)
        .field("drivingCam", &Tranformation::drivingCam)
        .field("flyingRobo", &Tranformation::flyingRobo)
        .field("Cameras", &Tranformation::Cameras)
        .state("particle", &Tranformation::particle)
        .field("vehicle", &Tranformation::vehicle)
        .field("arrow", &Tranformation::arrow)
        .state("driving", &Tranformation::driving)
        .op("flySetting", &Tranformation::flySetting)
        .op("walkSetting", &Tranformation::walkSetting)
        .op("sitInVehicle", &Tranformation::sitInVehicle)
        .op("getOutOfVehicle", &Tranformation::getOutOfVehicle)
        .op("showDriveButton", &Tranformation::showDriveButton)
        .op("hideDriveButton", &Tranformation::hideDriveButton)
        .op("setPosition", &Tranformation::setPosition)
        .op("RotCamSwitch", &Tranformation::RotCamSwitch)
        .op("freeze", &Tranformation::freeze)
        .op("unFreeze", &Tranformation::unFreeze)
        .op("brake", &Tranformation::brake)
        .op("weaponSwitch", &Tranformation::weaponSwitch)
        .op("changeArrowDelay", &Tranformation::changeArrowDelay);
}
MW_REGISTER(Tranformation)

void Tranformation::start() {}
void Tranformation::flySetting() {}
void Tranformation::walkSetting() {}
void Tranformation::sitInVehicle() {}
void Tranformation::getOutOfVehicle() {}
void Tranformation::showDriveButton(Ref<GameObject> v) {
    vehicle = v;
}
void Tranformation::hideDriveButton() {}
void Tranformation::setPosition() {}
void Tranformation::RotCamSwitch() {}
void Tranformation::freeze() {}
void Tranformation::unFreeze() {}
void Tranformation::brake() {}
void Tranformation::weaponSwitch() {}
void Tranformation::changeArrowDelay(Ref<GameObject>) {}
void Tranformation::spawnWalkerAtPoint(float, float, float) {}

}  // namespace mw

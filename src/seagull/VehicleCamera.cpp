#include "seagull/VehicleCamera.h"

namespace mw {

void VehicleCamera::describe(Describe<VehicleCamera>& d) {
    d.field("target", &VehicleCamera::target)
        .field("smooth", &VehicleCamera::smooth)
        .field("distance", &VehicleCamera::distance)
        .field("height", &VehicleCamera::height)
        .field("Angle", &VehicleCamera::Angle)
        .field("cameraSwitchView", &VehicleCamera::cameraSwitchView)
        .field("lineOfSightMask", &VehicleCamera::lineOfSightMask)
        .state("yVelocity", &VehicleCamera::yVelocity)
        .state("xVelocity", &VehicleCamera::xVelocity)
        .field("Switch", &VehicleCamera::Switch)
        .field("Hero", &VehicleCamera::Hero)
        .op("CamSwitch", &VehicleCamera::CamSwitch);
}
MW_REGISTER(VehicleCamera)

void VehicleCamera::lateUpdate() {}
void VehicleCamera::CamSwitch() {}

}  // namespace mw

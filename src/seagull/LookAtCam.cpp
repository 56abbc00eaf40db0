#include "seagull/LookAtCam.h"

#include "platform/render/Camera.h"

namespace mw {

void LookAtCam::describe(Describe<LookAtCam>& d) {
    d.field("cameraToLookAt", &LookAtCam::cameraToLookAt);
}
MW_REGISTER(LookAtCam)

void LookAtCam::update() {}

}  // namespace mw

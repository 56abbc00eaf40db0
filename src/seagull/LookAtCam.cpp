/*
 * Turns its object each frame to look at the camera's ground position, then half round, so that
 * its forward axis points away.
 */
#include "seagull/LookAtCam.h"

#include "platform/render/Camera.h"

namespace mw {

void LookAtCam::describe(Describe<LookAtCam>& d) {
    d.field("cameraToLookAt", &LookAtCam::cameraToLookAt);
}
MW_REGISTER(LookAtCam)

void LookAtCam::update() {
    if (!cameraToLookAt) return;
    const Vec3 c = cameraToLookAt->transform().position();
    transform().lookAt(Vec3(c.x, transform().position().y, c.z));
    transform().rotate(kVec3Up, 180);
}

}  // namespace mw

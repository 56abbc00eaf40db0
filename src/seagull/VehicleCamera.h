#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace mw {

// The main follow camera: trails its target from behind and above with smoothed yaw, pulls
// in when something blocks the line of sight, and steps through fixed views.
class VehicleCamera : public Component {
    MW_COMPONENT(VehicleCamera)
  public:
    Ref<GameObject> target;
    float smooth = 0.3f;
    float distance = 5;
    float height = 1;
    float Angle = 20;
    std::vector<Ref<GameObject>> cameraSwitchView;
    int lineOfSightMask = 0;  // bit n = layer n; none by default
    float yVelocity = 0;
    float xVelocity = 0;
    int Switch = 0;
    Ref<GameObject> Hero;

    void lateUpdate() override;
    void CamSwitch();

  private:
    const std::vector<Ref<GameObject>>* views() const;
    float lookYaw_ = 0;  // the gamepad's swing of the view, degrees
    std::string key_;    // the camera key, as the player set it
    uint64_t keyAt_ = 0;
    float shown_ = -1;  // the distance the camera is at now; -1 before the first frame
};

}  // namespace mw

#pragma once

#include "platform/core/Object.h"

namespace mw {

class MovementJoystick;
class Tranformation;

// The zone around a vehicle the gull may take: standing in it offers the drive control, the
// driving stick steers this vehicle, and its guidance arrow shows the way to the parking bay
// while the gull drives.
class DriveZone : public Component {
    MW_COMPONENT(DriveZone)
  public:
    Ref<GameObject> Manager;  // the object with the vehicle swap (Tranformation)
    Ref<MovementJoystick> wheel;
    Ref<GameObject> parking;  // where the arrow points

    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

  private:
    Tranformation* swap() const;
    bool mine() const;  // the gull is driving this vehicle
    bool driving_ = false;
};

}  // namespace mw

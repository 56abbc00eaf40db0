#pragma once

#include "platform/core/Object.h"

namespace mw {

class QuestManager;

// Kept for the scenes that carry it: finds the mission manager and does nothing else.
class CameraRotate : public Component {
    MW_COMPONENT(CameraRotate)
  public:
    Ref<QuestManager> QuestM;
    Ref<GameObject> RotCam;
    Ref<GameObject> Maincam;
    Ref<GameObject> player;

    void start() override;
};

}  // namespace mw

/*
 * Looks up a QuestManager once at start and keeps the reference; the camera and player references
 * are described for the scene but not used here.
 */
#include "seagull/CameraRotate.h"

#include "mission/QuestManager.h"
#include "platform/core/World.h"

namespace mw {

void CameraRotate::describe(Describe<CameraRotate>& d) {
    d.field("RotCam", &CameraRotate::RotCam)
        .field("Maincam", &CameraRotate::Maincam)
        .field("player", &CameraRotate::player)
        .state("QuestM", &CameraRotate::QuestM);
}
MW_REGISTER(CameraRotate)

void CameraRotate::start() {
    QuestM = Ref<QuestManager>(findObjectOfType<QuestManager>());
}

}  // namespace mw

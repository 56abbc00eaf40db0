/*
 * Switches between the normal camera and one that circles the player, following the mission
 * manager's state each frame. The player and its RotCam are looked up when startFollow is set, and
 * orbit then moves that camera.
 */
#include "cutscenes/VehicleSuccess.h"

#include "cutscenes/CutsceneSteps.h"

namespace mw {

void VehicleSuccess::describe(Describe<VehicleSuccess>& d) {
    d.field("questPrefab", &VehicleSuccess::questPrefab)
        .field("playerList", &VehicleSuccess::playerList)
        .field("MainCam", &VehicleSuccess::MainCam)
        .field("startFollow", &VehicleSuccess::startFollow)
        .state("player", &VehicleSuccess::player)
        .state("RotCam", &VehicleSuccess::RotCam)
        .state("time", &VehicleSuccess::time);
}
MW_REGISTER(VehicleSuccess)

void VehicleSuccess::orbit(float degreesPerSecond) {
    if (!RotCam || !player) return;
    const Vec3 centre = player->transform().position();
    Transform& cam = RotCam->transform();
    cam.lookAt(centre);
    // Scaled by frame time, so the speed holds at any frame rate: at 50 degrees per second a full
    // circle takes 7.2 seconds.
    cam.rotateAround(centre, kVec3Up, degreesPerSecond * Time::deltaTime());
}

void VehicleSuccess::update() {
    QuestManager* q = questPrefab ? questPrefab->getComponent<QuestManager>() : nullptr;
    if (!q) return;
    time = q->time;
    // Runs once per request. The last active entry in playerList wins, and with none active the
    // earlier player stays.
    if (startFollow) {
        for (auto& candidate : playerList)
            if (candidate && candidate->activeInHierarchy()) player = candidate;
        Transform* rot = player ? player->transform().find("RotCam") : nullptr;
        RotCam = rot ? Ref<GameObject>(&rot->gameObject()) : Ref<GameObject>();
        startFollow = false;
    }
    if (q->timeDeath) {
        setActive(RotCam, true);
        orbit(100.0f);
    }
    if (!q->celebrate) {
        setActive(MainCam, true);
        setActive(RotCam, false);
        return;
    }
    setActive(RotCam, true);
    setActive(MainCam, false);
    orbit(50.0f);
}

}  // namespace mw

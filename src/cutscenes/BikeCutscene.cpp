/*
 * Turns touching a bike into a ride that ends the level. start() hides the bike models and routes
 * and notes the level number, which later picks the entry from each list. The trigger swaps the
 * touched bike for the level's model, shows its route and rider, turns the camera to it and
 * schedules success(). From then on `controlsoff` makes update() hide the controls each frame.
 */
#include "cutscenes/BikeCutscene.h"

#include "cutscenes/CutsceneSteps.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "seagull/VehicleCamera.h"

namespace mw {

void BikeCutscene::Playeronbike::describe(Describe<Playeronbike>& d) {
    d.field("playeronbikea", &Playeronbike::playeronbikea);
}

// The trigger schedules "success" by the name given to .op here, so the two must change together.
void BikeCutscene::describe(Describe<BikeCutscene>& d) {
    d.field("Qm", &BikeCutscene::Qm)
        .field("Player", &BikeCutscene::Player)
        .field("Levelsmodels", &BikeCutscene::Levelsmodels)
        .field("Waypoint", &BikeCutscene::Waypoint)
        .field("Playeron", &BikeCutscene::Playeron)
        .field("MainCam", &BikeCutscene::MainCam)
        .field("Joystick", &BikeCutscene::Joystick)
        .field("PlayerCfpp", &BikeCutscene::PlayerCfpp)
        .field("Singlefire", &BikeCutscene::Singlefire)
        .field("Multiplefire", &BikeCutscene::Multiplefire)
        .field("Canvas", &BikeCutscene::Canvas)
        .field("Pause", &BikeCutscene::Pause)
        .field("info", &BikeCutscene::info)
        .field("MiniMap", &BikeCutscene::MiniMap)
        .field("successSound", &BikeCutscene::successSound)
        .state("controlsoff", &BikeCutscene::controlsoff)
        .state("Level", &BikeCutscene::Level)
        .op("success", &BikeCutscene::success);
}
MW_REGISTER(BikeCutscene)

namespace {
// Gives null for an index outside the list; with three entries, 3 and -1 both do. An entry that
// exists may still hold an empty Ref, so callers check that separately.
template <class T>
T* entry(std::vector<T>& list, int i) {
    return i >= 0 && static_cast<size_t>(i) < list.size() ? &list[static_cast<size_t>(i)] : nullptr;
}
}  // namespace

void BikeCutscene::start() {
    for (auto& w : Waypoint)
        setActive(w, false);
    for (auto& m : Levelsmodels)
        setActive(m, false);
    QuestManager* q = cutscene::questOf(*this, Qm);
    controlsoff = false;
    // Read once, and without a quest manager the first entries are used.
    Level = q ? q->levelno : 0;
}

void BikeCutscene::update() {
    // Repeated so that a control shown again by other code is hidden at the next update.
    if (controlsoff) hideControls();
}

void BikeCutscene::hideControls() {
    for (Ref<GameObject>* o :
         {&Joystick, &PlayerCfpp, &Singlefire, &Multiplefire, &Canvas, &MiniMap, &Pause, &info})
        setActive(*o, false);
}

void BikeCutscene::onTriggerEnter(Collider& other) {
    GameObject& bike = other.gameObject();
    if (bike.tag != "Bike") return;
    controlsoff = true;
    bike.setActive(false);
    Ref<GameObject>* model = entry(Levelsmodels, Level);
    // A bike on the move is caught where it is: the ride sets off from there.
    if (model && *model) {
        (*model)->transform().setPosition(bike.transform().position());
        (*model)->transform().setRotation(bike.transform().rotation());
    }
    if (model) setActive(*model, true);
    if (Ref<GameObject>* route = entry(Waypoint, Level)) setActive(*route, true);
    // Indexed twice, by level and then by seagull model: level 2 with model 1 shows
    // Playeron[2].playeronbikea[1].
    if (Playeronbike* riders = entry(Playeron, Level)) {
        if (Ref<GameObject>* rider = entry(riders->playeronbikea, rig::modelIndex())) setActive(*rider, true);
    }
    // Only logged: the controls still go and success is still scheduled, so the level can end
    // without a model.
    if (!model || !*model) logError("BikeCutscene: no bike model for level " + std::to_string(Level));
    if (auto* cam = MainCam ? MainCam->getComponent<VehicleCamera>() : nullptr; cam && model && *model) {
        cam->target = *model;
        cam->distance = 15;
    }
    // At once as well as each frame: when `Player` is this very object, hiding it stops the
    // per-frame step.
    hideControls();
    setActive(Player, false);
    invoke("success", kRideToSuccess);
}

void BikeCutscene::success() {
    if (successSound) {
        if (auto* source = getComponent<AudioSource>()) source->playOneShot(successSound, 0.8f);
    }
    if (QuestManager* q = cutscene::questOf(*this, Qm)) q->showSuccessBox();
}

}  // namespace mw

/*
 * Switches the player between walking, flying and driving by showing one set of models, cameras
 * and controls and hiding the others. Flying and walking go through coroutines that wait 0.2
 * seconds before the swap and then call setPosition, which uses the flying flag to decide which
 * model is moved to the other. Driving is entered and left at once, using the vehicle that
 * showDriveButton stored beforehand. The walking model and its controls come from the dogsactive
 * component on the same object, and the quest state decides about the guidance arrows.
 */
#include "seagull/Tranformation.h"

#include <exception>

#include "kits/PlayerControllers.h"
#include "mission/QuestManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "seagull/VehicleCamera.h"
#include "seagull/arrow.h"
#include "seagull/dogsactive.h"
#include "seagull/gameplay.h"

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

namespace {
// Picks the entry for the selected model. A negative count becomes a huge size_t and fails the
// same bounds check as one that is too large, so both give null.
GameObject* at(const std::vector<Ref<GameObject>>& list) {
    const auto i = static_cast<size_t>(gameplay::count);
    return i < list.size() ? list[i].get() : nullptr;
}
GameObject* childOf(GameObject* o, const char* name) {
    if (!o) return nullptr;
    Transform* t = o->transform().find(name);
    return t ? &t->gameObject() : nullptr;
}
}  // namespace

dogsactive* Tranformation::rig() const {
    return getComponent<dogsactive>();
}

QuestManager* Tranformation::quest() const {
    return getComponent<QuestManager>();
}

GameObject* Tranformation::walker() const {
    dogsactive* r = rig();
    return r ? r->germanshepherds.get() : nullptr;
}

GameObject* Tranformation::flyingModel() const {
    return at(flyingRobo);
}

// Unfreezing clears every constraint on the body, including ones it had before it was frozen,
// because the earlier value is not saved.
void Tranformation::freezeBody(GameObject* o, bool freezeAll) {
    if (!o) return;
    if (auto* body = o->getComponent<Rigidbody>())
        body->constraints = freezeAll ? RigidbodyConstraints::FreezeAll : RigidbodyConstraints::None;
}

// The starting state is walking: the button to fly is offered, and the flying and driving controls
// are hidden.
void Tranformation::start() {
    setActive(Walk, false);
    setActive(flyingCtrlCanvas, false);
    setActive(rccCanvas, false);
    setActive(Fly, true);
    for (auto& robo : flyingRobo)
        setActive(robo, false);
}

void Tranformation::flySetting() {
    startCoroutine(flyRoutine());
}

Routine Tranformation::flyRoutine() {
    // One particle slot serves both routines: here it holds the walker's child, in walkRoutine the
    // flying model's. Each routine hides the effect of the model being left.
    particle = Ref<GameObject>(childOf(walker(), "Particle"));
    co_await wait(0.2f);
    setActive(Walk, true);
    setActive(Fly, false);
    if (GameObject* w = walker()) w->setActive(false);
    if (dogsactive* r = rig()) {
        setActive(r->joysticks, false);
        setActive(r->cams, false);
    }
    setActive(MainControl, false);
    // Must be set before setPosition below, which would otherwise move the walker to the flying
    // model instead of the reverse.
    flying = true;
    setActive(particle, false);
    QuestManager* q = quest();
    // With no quest manager the arrow is shown as well; only a running last quest keeps it from
    // being switched on here.
    if (!(q && q->lastQuest))
        if (GameObject* a = childOf(flyingModel(), "Arrow")) a->setActive(true);
    if (GameObject* cam = at(Cameras)) cam->setActive(true);
    if (GameObject* robo = flyingModel()) robo->setActive(true);
    setActive(flyingCtrlCanvas, true);
    setPosition();
    brake();
}

void Tranformation::walkSetting() {
    startCoroutine(walkRoutine());
}

Routine Tranformation::walkRoutine() {
    // The body is held still through the delay, so the walker later takes over at the place where
    // the switch was asked for rather than wherever physics would have carried the model.
    freezeBody(flyingModel(), true);
    particle = Ref<GameObject>(childOf(flyingModel(), "Particle"));
    co_await wait(0.2f);
    setActive(Walk, false);
    setActive(Fly, true);
    freezeBody(flyingModel(), false);
    if (GameObject* w = walker()) w->setActive(true);
    if (dogsactive* r = rig()) {
        setActive(r->joysticks, true);
        setActive(r->cams, true);
    }
    setActive(MainControl, true);
    // Cleared before setPosition so that the walker is brought to the flying model.
    flying = false;
    setActive(particle, false);
    if (GameObject* cam = at(Cameras)) cam->setActive(false);
    if (GameObject* robo = flyingModel()) robo->setActive(false);
    setActive(flyingCtrlCanvas, false);
    setPosition();
}

void Tranformation::setPosition() {
    GameObject* w = walker();
    GameObject* robo = flyingModel();
    if (!w || !robo) return;
    // Taking off starts 10 units above the walker: from (3, 1, 5) the flying model goes to (3, 11,
    // 5). Landing copies the flying model's position unchanged, height included.
    if (flying)
        robo->transform().setPosition(w->transform().position() + Vec3(0, 10, 0));
    else
        w->transform().setPosition(robo->transform().position());
}

void Tranformation::showDriveButton(Ref<GameObject> v) {
    vehicle = v;
    setActive(Drive, true);
    setActive(WalkFromDrive, false);
}

void Tranformation::hideDriveButton() {
    setActive(Drive, false);
    setActive(WalkFromDrive, false);
}

void Tranformation::sitInVehicle() {
    // A fault in this first step is logged and the rest still runs.
    try {
        if (GameObject* w = walker()) w->setActive(false);
        dogsactive* r = rig();
        // Without a rig the controls, buttons and canvas below are left as they were. A missing
        // vehicle is noticed later, after those have already been switched. Either way the code
        // after the catch runs and driving becomes true.
        if (!r) throw std::runtime_error("no player rig beside the transformation");
        setActive(r->joysticks, false);
        setActive(r->cams, false);
        setActive(WalkFromDrive, true);
        setActive(Drive, false);
        setActive(rccCanvas, true);
        if (!vehicle) throw std::runtime_error("no vehicle to sit in");
        freezeBody(vehicle.get(), false);
        if (GameObject* p = childOf(vehicle.get(), "Pointer")) p->setActive(false);
    } catch (const std::exception& e) {
        logError(std::string("sitInVehicle: ") + e.what());
    }
    QuestManager* q = quest();
    // Without a vehicle this lookup gives null and clears arrow; during the last quest arrow keeps
    // what it held before. The arrow found is shown only if a quest manager reports a car mission,
    // but it is stored regardless, for changeArrowDelay to retarget.
    if (!(q && q->lastQuest)) arrow = Ref<GameObject>(childOf(vehicle.get(), "ArrowObject"));
    if (q && q->carMission && arrow) {
        logDebug("change car arrow");
        arrow->setActive(true);
    }
    setActive(Walk, false);
    setActive(Fly, false);
    if (drivingCam) {
        if (auto* cam = drivingCam->getComponent<VehicleCamera>()) cam->target = vehicle;
        drivingCam->setActive(true);
    }
    setActive(MainControl, false);
    driving = true;
}

void Tranformation::getOutOfVehicle() {
    driving = false;
    GameObject* w = walker();
    if (w) w->setActive(true);
    if (dogsactive* r = rig()) {
        setActive(r->joysticks, true);
        setActive(r->cams, true);
    }
    if (arrow) arrow->setActive(false);
    if (vehicle && w) {
        const Vec3 v = vehicle->transform().position();
        // The offset is along world axes, not the vehicle's own sides, and the walker keeps its
        // own height. With the vehicle at (10, 3, 20) and the walker at height 0.5, it lands at
        // (16, 0.5, 21).
        w->transform().setPosition(Vec3(v.x + 6, w->transform().position().y, v.z + 1));
    }
    setActive(Walk, false);
    setActive(Fly, true);
    setActive(rccCanvas, false);
    setActive(WalkFromDrive, false);
    setActive(Drive, false);
    setActive(drivingCam, false);
    setActive(MainControl, true);
}

void Tranformation::RotCamSwitch() {
    if (flying) startCoroutine(rotCamRoutine());
}

Routine Tranformation::rotCamRoutine() {
    // The child is looked up once and held, so the object switched on after 2 seconds is the same
    // one switched off at 4, even if the selected model changes meanwhile.
    Ref<GameObject> rot(childOf(flyingModel(), "CamRot"));
    co_await wait(2);
    setActive(rot, true);
    co_await wait(2);
    setActive(rot, false);
}

void Tranformation::freeze() {
    freezeBody(flyingModel(), true);
}

void Tranformation::unFreeze() {
    freezeBody(flyingModel(), false);
}

void Tranformation::brake() {
    if (GameObject* robo = flyingModel())
        if (auto* c = robo->getComponent<PlayerControllers>()) c->brake();
}

void Tranformation::weaponSwitch() {
    if (GameObject* robo = flyingModel())
        if (auto* c = robo->getComponent<PlayerControllers>()) c->weaponSwitch();
}

void Tranformation::changeArrowDelay(Ref<GameObject> newTarget) {
    startCoroutine(arrowRoutine(newTarget));
}

Routine Tranformation::arrowRoutine(Ref<GameObject> newTarget) {
    co_await wait(0.5f);
    // The member arrow is read after the wait, so an arrow stored during the half second is the
    // one retargeted. The class is written mw::arrow because the member of the same name hides it
    // here.
    if (arrow)
        if (auto* a = arrow->getComponent<mw::arrow>()) a->setTarget(newTarget);
}

void Tranformation::spawnWalkerAtPoint(float x, float y, float z) {
    if (GameObject* w = walker()) w->transform().setPosition(Vec3(x, y, z));
}

}  // namespace mw

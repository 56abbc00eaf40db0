/*
 * Plays the ending of the running level: it picks a record by the quest manager's questId,
 * activates that record's cutscene object, shows the matching line through NotifyManager and turns
 * the main camera off. Success also hands the record's wait to the quest manager, while failure
 * does not call it. The quest manager is looked up in start(); without one, level 0 is assumed.
 */
#include "mission/GameCutSceneManager.h"

#include "mission/NotifyManager.h"
#include "mission/QuestManager.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace mw {

void GameCutSceneManager::SuccessCutscen::describe(Describe<SuccessCutscen>& d) {
    d.field("name", &SuccessCutscen::name)
        .field("gameSuccessWait", &SuccessCutscen::gameSuccessWait)
        .field("successCutscene", &SuccessCutscen::successCutscene)
        .field("isSuccessCutscen", &SuccessCutscen::isSuccessCutscen);
}

void GameCutSceneManager::FailCutscen::describe(Describe<FailCutscen>& d) {
    d.field("name", &FailCutscen::name)
        .field("gameOverWait", &FailCutscen::gameOverWait)
        .field("failedCutscene", &FailCutscen::failedCutscene)
        .field("isFailedCutscen", &FailCutscen::isFailedCutscen);
}

void GameCutSceneManager::describe(Describe<GameCutSceneManager>& d) {
    d.field("mainCam", &GameCutSceneManager::mainCam)
        .field("successCutscene", &GameCutSceneManager::successCutscene)
        .field("failedCutscene", &GameCutSceneManager::failedCutscene)
        .state("qm", &GameCutSceneManager::qm)
        .op("PlaySuccessCutscene", &GameCutSceneManager::PlaySuccessCutscene)
        .op("PlayFailedCutscene", &GameCutSceneManager::PlayFailedCutscene);
}
MW_REGISTER(GameCutSceneManager)

void GameCutSceneManager::awake() {
    // The first instance stays; a later one destroys its whole game object, not just this
    // component.
    if (instance && instance.get() != this) {
        world().destroy(gameObject());
        return;
    }
    instance = this;
}

void GameCutSceneManager::start() {
    qm = world().findObjectOfType<QuestManager>();
}

int GameCutSceneManager::level() const {
    return qm ? qm->questId : 0;
}

// Gives null for an id outside the list. The pointer leads into failedCutscene, so it must not be
// kept across a change to that list.
const GameCutSceneManager::FailCutscen* GameCutSceneManager::failRecord(int questId) const {
    if (questId < 0 || static_cast<size_t>(questId) >= failedCutscene.size()) return nullptr;
    return &failedCutscene[static_cast<size_t>(questId)];
}

// Switches the Camera component alone; the object carrying it stays active.
void GameCutSceneManager::mainCamera(bool on) {
    if (!mainCam) return;
    if (auto* cam = mainCam->getComponent<Camera>()) cam->setEnabled(on);
}

void GameCutSceneManager::PlaySuccessCutscene() {
    const int i = level();
    // A level without a record still succeeds, with no cutscene and a wait of zero.
    float wait = 0;
    if (i >= 0 && static_cast<size_t>(i) < successCutscene.size()) {
        const SuccessCutscen& rec = successCutscene[static_cast<size_t>(i)];
        if (rec.successCutscene) rec.successCutscene->setActive(true);
        wait = rec.gameSuccessWait;
    }
    if (NotifyManager::instance) NotifyManager::instance->ShowLevelSuccessInfo();
    if (qm) qm->NewSuccessMethod(wait);
    mainCamera(false);
}

void GameCutSceneManager::PlayFailedCutscene() {
    // A missing record or an unset cutscene skips just the activation; the failure line still
    // follows. The record's gameOverWait is not applied here, but callers can read it through
    // failRecord().
    if (const FailCutscen* rec = failRecord(level()); rec && rec->failedCutscene)
        rec->failedCutscene->setActive(true);
    if (NotifyManager::instance) NotifyManager::instance->ShowLevelFailedInfo();
    mainCamera(false);
}

}  // namespace mw

/*
 * Mirrors the quest manager's time each frame and forwards quest requests to that manager, which
 * is looked up through questPrefab on each use. The first update also chooses the active player
 * object and its RotCam child. Later frames work from those stored references, holding the main
 * camera on and RotCam off for as long as the manager's celebrate flag is clear.
 */
#include "mission/QuestProgress.h"

#include "mission/QuestManager.h"
#include "platform/core/World.h"

namespace mw {

void QuestProgress::describe(Describe<QuestProgress>& d) {
    d.field("questPrefab", &QuestProgress::questPrefab)
        .field("playerList", &QuestProgress::playerList)
        .field("Maincam", &QuestProgress::Maincam)
        .field("questPanel", &QuestProgress::questPanel)
        .field("QuestDirection", &QuestProgress::QuestDirection)
        .field("questPosition", &QuestProgress::questPosition)
        .field("model", &QuestProgress::model)
        .field("questId", &QuestProgress::questId)
        .field("goToArea", &QuestProgress::goToArea)
        .field("questRecord", &QuestProgress::questRecord)
        .field("startAnim", &QuestProgress::startAnim)
        .field("startCelebrateAnim", &QuestProgress::startCelebrateAnim)
        .field("timeDeath", &QuestProgress::timeDeath)
        .state("player", &QuestProgress::player)
        .state("RotCam", &QuestProgress::RotCam)
        .state("time", &QuestProgress::time)
        .state("startFollow", &QuestProgress::startFollow)
        .op("startQuest", &QuestProgress::startQuest);
}
MW_REGISTER(QuestProgress)

QuestManager* QuestProgress::manager() const {
    return questPrefab ? questPrefab->getComponent<QuestManager>() : nullptr;
}

void QuestProgress::start() {
    world().setTimeScale(1);
}

void QuestProgress::update() {
    QuestManager* qm = manager();
    if (qm) time = qm->time;
    if (startFollow) {
        // The loop does not stop at a match, so the last active entry among the first three wins:
        // with entries 0 and 2 active, player becomes entry 2.
        for (size_t i = 0; i < 3 && i < playerList.size(); ++i)
            if (playerList[i] && playerList[i]->activeInHierarchy()) player = playerList[i];
        if (player)
            if (Transform* rot = player->transform().find("RotCam")) RotCam = &rot->gameObject();
        // Makes the search a one-time step; a player activated afterwards is noticed only if
        // startFollow is set again.
        startFollow = false;
    }
    // Once celebrate is set, neither camera is touched here, so this component does not override
    // whoever switches them.
    if (qm && !qm->celebrate) {
        if (Maincam) Maincam->setActive(true);
        if (RotCam) RotCam->setActive(false);
    }
}

void QuestProgress::startQuest(int id) {
    if (QuestManager* qm = manager()) qm->getQuest(id);
}

int QuestProgress::GetQuestID() const {
    QuestManager* qm = manager();
    return qm ? qm->questId : 0;
}

}  // namespace mw

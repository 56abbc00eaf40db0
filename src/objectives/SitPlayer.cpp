/*
 * Runs a timed sit-and-eat as one coroutine, started by Execute. With controls off, the gull is
 * placed, its clips start after one second, and four seconds later the statement shows, the object
 * lists switch and the controls return. The steps tolerate a missing manager or clip, so the
 * sequence still reaches its end.
 */
#include "objectives/SitPlayer.h"

#include "mission/QuestManager.h"
#include "objectives/EnableDisableObjects.h"
#include "objectives/PlayerRigAccess.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"

namespace mw {

void SitPlayer::describe(Describe<SitPlayer>& d) {
    d.field("SitPosition", &SitPlayer::SitPosition)
        .field("SitAnimation", &SitPlayer::SitAnimation)
        .field("EatAnimation", &SitPlayer::EatAnimation)
        .field("QuestM", &SitPlayer::QuestM)
        .field("Statement", &SitPlayer::Statement)
        .field("EnableObjects", &SitPlayer::EnableObjects)
        .field("DisableObjects", &SitPlayer::DisableObjects)
        .state("sitting", &SitPlayer::sitting)
        .op("Execute", &SitPlayer::Execute)
        .op("EnableDisableObjects", &SitPlayer::EnableDisableObjects);
}
MW_REGISTER(SitPlayer)

void SitPlayer::Execute() {
    if (!QuestM) QuestM = Ref<QuestManager>(world().findObjectOfType<QuestManager>());
    startCoroutine(DelaySitting());
}

void SitPlayer::EnableDisableObjects() {
    EnableDisableObjects::switchLists(gameObject(), EnableObjects, DisableObjects);
}

Routine SitPlayer::DelaySitting() {
    sitting = true;
    QuestManager* q = QuestM.get();
    if (q) q->ControlsOff();
    // A missing spot or gull is logged inside and does not stop the sequence; the gull then plays
    // its clips where it stands.
    rig::placeSeagull(q, SitPosition.get(), "SitPlayer");
    co_await wait(1.0f);
    if (Animator* anim = rig::seagullAnimator(QuestM.get())) {
        // Both in one step: the eat clip is what stays on screen.
        if (SitAnimation) anim->play(SitAnimation->name);
        if (EatAnimation) anim->play(EatAnimation->name);
    }
    // Waited even when no animator was found, so controls stay off about five seconds in all.
    co_await wait(4.0f);
    q = QuestM.get();
    if (q) q->NotifyPanelOn(Statement);
    EnableDisableObjects();
    if (q) q->ControlsOn();
    sitting = false;
}

}  // namespace mw

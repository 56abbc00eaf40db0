/*
 * Runs a pick-up as one timed sequence of about four seconds. Execute looks for the manager and
 * starts the coroutine, which takes the controls away, places the gull, plays the pick, then swaps
 * the table object for the held one, switches the two object lists and gives the controls back.
 * picking stays true from the first step to the last.
 */
#include "objectives/PickObject.h"

#include "mission/QuestManager.h"
#include "objectives/EnableDisableObjects.h"
#include "objectives/PlayerRigAccess.h"
#include "objectives/levelobjects.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"

namespace mw {

void PickObject::describe(Describe<PickObject>& d) {
    d.field("QuestM", &PickObject::QuestM)
        .field("PickPosition", &PickObject::PickPosition)
        .field("PickAnimation", &PickObject::PickAnimation)
        .field("Object_on_Table", &PickObject::Object_on_Table)
        .field("Object_in_Hand", &PickObject::Object_in_Hand)
        .field("EnableObjects", &PickObject::EnableObjects)
        .field("DisableObjects", &PickObject::DisableObjects)
        .field("Statement", &PickObject::Statement)
        .field("isStatement", &PickObject::isStatement)
        .field("isNext", &PickObject::isNext)
        .state("picking", &PickObject::picking)
        .op("Execute", &PickObject::Execute)
        .op("EnableDisableObjects", &PickObject::EnableDisableObjects);
}
MW_REGISTER(PickObject)

void PickObject::Execute() {
    if (!QuestM) QuestM = Ref<QuestManager>(world().findObjectOfType<QuestManager>());
    startCoroutine(DelaySitting());
}

void PickObject::EnableDisableObjects() {
    EnableDisableObjects::switchLists(gameObject(), EnableObjects, DisableObjects);
}

Routine PickObject::DelaySitting() {
    picking = true;
    QuestManager* q = QuestM.get();
    if (q) q->ControlsOff();
    rig::placeSeagull(q, PickPosition.get(), "PickObject");
    co_await wait(1.0f);
    // The animator is asked by the clip's name, so the clip and the animator must agree on it.
    if (Animator* anim = rig::seagullAnimator(QuestM.get()); anim && PickAnimation)
        anim->play(PickAnimation->name);
    co_await wait(3.0f);
    if (Object_on_Table) Object_on_Table->setActive(false);
    // A negative index turns into a huge size_t here, so the single bound check below rejects it
    // as well.
    const size_t model = static_cast<size_t>(rig::modelIndex());
    if (model < Object_in_Hand.size() && Object_in_Hand[model]) Object_in_Hand[model]->setActive(true);
    EnableDisableObjects();
    // Read again from the Ref because four seconds of waiting have passed, and the pointer taken
    // at the start may no longer hold.
    q = QuestM.get();
    if (q && isStatement) q->NotifyPanelOn(Statement);
    if (q && isNext) {
        if (auto* objects = q->getComponent<levelobjects>()) objects->Clapping();
    }
    if (q) q->ControlsOn();
    picking = false;
}

}  // namespace mw

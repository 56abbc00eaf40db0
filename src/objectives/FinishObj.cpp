#include "objectives/FinishObj.h"

#include "mission/QuestManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace mw {

void FinishObj::describe(Describe<FinishObj>& d) {
    d.field("QuestM", &FinishObj::QuestM);
}
MW_REGISTER(FinishObj)

void FinishObj::start() {
    if (!QuestM) QuestM = Ref<QuestManager>(world().findObjectOfType<QuestManager>());
    if (!QuestM) logError("FinishObj: no mission manager for " + gameObject().path());
}

void FinishObj::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag != "Player" || gameObject().destroyPending()) return;
    // The target counted is the one named like the toucher (the seagull), not like this object.
    if (QuestM) QuestM->targetKilled(Ref<GameObject>(&other.gameObject()));
    world().destroy(gameObject());
}

}  // namespace mw

/*
 * Deactivates objects tagged "Particle" as they enter its trigger. At start it also copies the
 * mission manager's level number, once, so a later change of level does not reach the copy.
 */
#include "objectives/Parking.h"

#include "mission/QuestManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace mw {

void Parking::describe(Describe<Parking>& d) {
    d.field("QuestM", &Parking::QuestM).state("levelno", &Parking::levelno).field("Hero", &Parking::Hero);
}
MW_REGISTER(Parking)

void Parking::start() {
    if (!QuestM) QuestM = Ref<QuestManager>(world().findObjectOfType<QuestManager>());
    if (QuestM)
        levelno = QuestM->levelno;
    else
        logError("Parking: no mission manager for " + gameObject().path());
}

void Parking::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag == "Particle") other.gameObject().setActive(false);
}

}  // namespace mw

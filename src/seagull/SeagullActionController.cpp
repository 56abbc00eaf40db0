#include "seagull/SeagullActionController.h"

#include "platform/anim/Animator.h"

namespace mw {

void SeagullActionController::describe(Describe<SeagullActionController>& d) {
    d.field("attackPrefab", &SeagullActionController::attackPrefab)
        .field("attackPoint", &SeagullActionController::attackPoint)
        .field("attackAnim", &SeagullActionController::attackAnim)
        .field("anim", &SeagullActionController::anim)
        .op("Attack", &SeagullActionController::Attack);
}
MW_REGISTER(SeagullActionController)

void SeagullActionController::update() {}
void SeagullActionController::Attack() {}

}  // namespace mw

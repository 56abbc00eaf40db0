#include "seagull/SeagullActionController.h"

#include "gamecore/AudioManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace mw {

void SeagullActionController::describe(Describe<SeagullActionController>& d) {
    d.field("attackPrefab", &SeagullActionController::attackPrefab)
        .field("attackPoint", &SeagullActionController::attackPoint)
        .field("attackAnim", &SeagullActionController::attackAnim)
        .field("anim", &SeagullActionController::anim)
        .field("attackKey", &SeagullActionController::attackKey)
        .op("Attack", &SeagullActionController::Attack);
}
MW_REGISTER(SeagullActionController)

void SeagullActionController::update() {
    if (!attackKey.empty() && Input::getKeyDown(attackKey) && !Input::gameControlsHeld()) Attack();
}

void SeagullActionController::Attack() {
    if (AudioManager::instance) AudioManager::instance->PlayEffectSound(AudioManager::SoundType::attackSound);
    if (anim) {
        if (anim->getLayerWeight(1) == 1.0f)
            anim->setTrigger("attack");
        else if (!attackAnim.empty())
            anim->play(attackAnim);
    }
    if (attackPrefab && attackPoint)
        world().instantiate(*attackPrefab, attackPoint->transform().position(),
                            attackPoint->transform().rotation());
}

}  // namespace mw

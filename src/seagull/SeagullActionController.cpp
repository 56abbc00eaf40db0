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
    if (!attackPrefab || !attackPoint) return;
    // From the beak, but along the gull's facing and level: the beak bone points well up at
    // idle, and a peck sent that way misses anything standing in front of the gull.
    Vec3 facing = transform().forward();
    facing.y = 0.0f;
    const Quat aim = glm::length(facing) > 1e-4f ? lookRotation(glm::normalize(facing))
                                                 : attackPoint->transform().rotation();
    world().instantiate(*attackPrefab, attackPoint->transform().position(), aim);
}

}  // namespace mw

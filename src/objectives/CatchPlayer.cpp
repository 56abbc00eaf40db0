/*
 * Reacts to the player entering a trigger by halting the thrower's walk, turning it to the player,
 * enabling the stone's script and starting the throw animation. Enemy is the one reference it
 * cannot do without; walker, model, animator and stone are each skipped when absent.
 */
#include "objectives/CatchPlayer.h"

#include "objectives/HumanPatrolling.h"
#include "objectives/StoneThrowgh.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"

namespace mw {

void CatchPlayer::describe(Describe<CatchPlayer>& d) {
    d.field("player", &CatchPlayer::player)
        .field("Enemy", &CatchPlayer::Enemy)
        .field("HumanSound", &CatchPlayer::HumanSound)
        .field("Stone", &CatchPlayer::Stone)
        .field("allow", &CatchPlayer::allow)
        .field("throwState", &CatchPlayer::throwState);
}
MW_REGISTER(CatchPlayer)

void CatchPlayer::onTriggerEnter(Collider& other) {
    // allow gates the whole reaction and is not cleared here, so each new entry sets it off again.
    if (other.gameObject().tag != "Player" || !allow) return;
    if (!Enemy) {
        logError("CatchPlayer: no thrower on " + gameObject().path());
        return;
    }
    if (!player) player = Ref<GameObject>(&other.gameObject());  // a prefab's reach knows no gull
    faceYaw(Enemy->transform(), player->transform().position());
    if (auto* walker = Enemy->getComponent<HumanPatrolling>()) walker->moving = false;
    // The animator and Ikscript are looked up on the first child, not on Enemy itself, so a
    // thrower without children skips those steps.
    GameObject* model =
        Enemy->transform().childCount() > 0 ? &Enemy->transform().child(0)->gameObject() : nullptr;
    Animator* anim = model ? model->getComponent<Animator>() : nullptr;
    if (anim) anim->setBool("Run", false);
    if (Component* ik = model ? model->getComponent("Ikscript") : nullptr) ik->setEnabled(false);
    if (Stone)
        if (auto* throwing = Stone->getComponent<StoneThrowgh>()) throwing->setEnabled(true);
    if (anim) anim->play(throwState);
}

}  // namespace mw

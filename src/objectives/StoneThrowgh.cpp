/*
 * Carries one thrown stone from the hand to the target and plays out the hit. onEnable sets it up
 * and takes the controls away, update waits out the time in the hand and then homes in, and
 * onTriggerEnter applies the hit and starts the stone's removal a second later. Target ties them
 * together: without it neither the flight nor the hit does anything.
 */
#include "objectives/StoneThrowgh.h"

#include "gamecore/AudioManager.h"
#include "mission/QuestManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AttachToBone.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "seagull/flying.h"

namespace mw {

void StoneThrowgh::describe(Describe<StoneThrowgh>& d) {
    d.field("Target", &StoneThrowgh::Target)
        .field("qm", &StoneThrowgh::qm)
        .field("HumanSound", &StoneThrowgh::HumanSound)
        .field("StoneHitSound", &StoneThrowgh::StoneHitSound)
        .field("boy", &StoneThrowgh::boy)
        .state("sinceOn", &StoneThrowgh::sinceOn)
        .state("hit", &StoneThrowgh::hit);
}
MW_REGISTER(StoneThrowgh)

void faceYaw(Transform& who, Vec3 at) {
    // Levelling the point with the figure makes the turn a pure yaw. The distance check then skips
    // a target straight above or below, which leaves no direction to face.
    at.y = who.position().y;
    if (glm::length(at - who.position()) > 1e-4f) who.lookAt(at);
}

void StoneThrowgh::playOnce(const Asset<AudioClip>& clip) {
    if (!clip) return;
    if (auto* source = getComponent<AudioSource>())
        source->playOneShot(clip, 1.0f);
    else if (AudioManager::instance)
        AudioManager::instance->Play2DSound(clip);
}

void StoneThrowgh::onEnable() {
    // Set-up belongs to the first enable; switching the object off and on again does not repeat
    // the cry or take the controls a second time.
    if (switchedOn_) return;
    switchedOn_ = true;
    // A thrower placed from a prefab knows neither the gull nor the manager: the scene's
    // mission manager names both.
    if (!qm || !Target) {
        if (auto* found = world().findObjectOfType<QuestManager>()) {
            if (!qm) qm = Ref<GameObject>(&found->gameObject());
            if (!Target) Target = found->Hero;
        }
    }
    playOnce(HumanSound);
    if (QuestManager* q = qm ? qm->getComponent<QuestManager>() : nullptr) q->ControlsOff();
}

void StoneThrowgh::update() {
    if (!Target) return;
    if (boy) faceYaw(boy->transform(), Target->transform().position());
    // Each frame's step is due 0.8 s later: the stone leaves the hand then and homes in one
    // step a frame from there on.
    sinceOn += Time::deltaTime();
    if (sinceOn < kLeavesHand) return;
    // The bone attachment is switched off before the parent is dropped, so it no longer ties the
    // stone to the hand. With no parent left, later frames pass this block over.
    if (transform().parent()) {
        if (auto* inHand = getComponent<AttachToBone>()) inHand->setEnabled(false);
        transform().setParent(nullptr, true);
    }
    const Vec3 p = transform().position();
    // Covers a share of the remaining gap, so the stone slows as it nears: a 0.02 s frame covers 6
    // percent. The clamp keeps a frame longer than a third of a second from carrying it past the
    // target.
    transform().setPosition(p + (Target->transform().position() - p) * clamp01(3.0f * Time::deltaTime()));
}

void StoneThrowgh::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag != "Player" || hit || !Target) return;
    hit = true;
    Transform& gull = Target->transform();
    // These are positions in the gull's child list, so reordering its children changes what is
    // hidden.
    for (int i : {13, 14, 15})
        if (i < gull.childCount()) gull.child(i)->gameObject().setActive(false);
    playOnce(StoneHitSound);
    Animator* anim = gull.childCount() > 0 ? gull.child(0)->gameObject().getComponent<Animator>() : nullptr;
    if (anim) {
        anim->setBool("walk", false);
        // Weights of exactly 1 and exactly 0 both set death, but at 1 the layer is also cleared
        // and the flight flags are set; a weight in between does neither.
        const float w = anim->getLayerWeight(1);
        if (w == 1.0f) {
            anim->setLayerWeight(1, 0);
            anim->setBool("death", true);
            if (auto* fly = Target->getComponent<flying>()) {
                fly->Nofly = true;
                fly->IsDead = true;
            }
        } else if (w == 0.0f) {
            anim->setBool("death", true);
        }
    }
    startCoroutine(RemoveAfterHit());
}

Routine StoneThrowgh::RemoveAfterHit() {
    co_await wait(1.0f);
    world().destroy(gameObject());
}

}  // namespace mw

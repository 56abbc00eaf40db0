/*
 * Runs an enemy through patrol, damage and flight. While enabled it listens to the shared
 * EnemyEvents::onDamge, and Damage lowers its health and updates the bar. When health runs out,
 * defeat stops the listening, turns the enemy to flee and starts the coroutine that asks for the
 * success cutscene. update follows the same state: runAway comes before patrolling, so a beaten
 * enemy no longer follows its route.
 */
#include "objectives/EnemyController.h"

#include "gamecore/AudioManager.h"
#include "gamecore/EnemyEvents.h"
#include "kits/MinimapMarker.h"
#include "mission/GameCutSceneManager.h"
#include "mission/QuestManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterMover.h"
#include "platform/ui/Graphic.h"

namespace mw {

void EnemyController::describe(Describe<EnemyController>& d) {
    d.field("healthBar", &EnemyController::healthBar)
        .field("maxHealth", &EnemyController::maxHealth)
        .state("currentHealth", &EnemyController::currentHealth)
        .field("runAwaySpeed", &EnemyController::runAwaySpeed)
        .field("hitAnimationName", &EnemyController::hitAnimationName)
        .field("runAwayAnimationName", &EnemyController::runAwayAnimationName)
        .field("hurtSound", &EnemyController::hurtSound)
        .field("isPatrolling", &EnemyController::isPatrolling)
        .field("countHits", &EnemyController::countHits)
        .field("patrollingPoints", &EnemyController::patrollingPoints)
        .state("currentIndex", &EnemyController::currentIndex)
        .state("player", &EnemyController::player)
        .state("runAway", &EnemyController::runAway)
        .state("characterController", &EnemyController::characterController)
        .state("anim", &EnemyController::anim)
        .state("distance", &EnemyController::distance)
        .op("Damage", &EnemyController::Damage)
        .op("StartPattrolling", &EnemyController::StartPattrolling)
        .op("StopPattrolling", &EnemyController::StopPattrolling)
        .op("IncreaseIndex", &EnemyController::IncreaseIndex)
        .op("Patrol", &EnemyController::Patrol);
}
MW_REGISTER(EnemyController)

void EnemyController::start() {
    currentIndex = 0;
    runAway = false;
    // The first active object tagged Player is kept. Inactive ones are passed over, and player
    // stays as it was if none is active.
    for (GameObject* p : world().findGameObjectsWithTag("Player"))
        if (p->activeInHierarchy()) {
            player = Ref<GameObject>(p);
            break;
        }
    // The animator sits on the enemy or, with a model, on the model's object below it.
    Animator* a = getComponent<Animator>();
    if (!a) a = gameObject().getComponentInChildren<Animator>();
    anim = Ref<Animator>(a);
    if (isPatrolling) StartPattrolling();
}

void EnemyController::onEnable() {
    // Enabling restores full health and starts listening for hits. onDisable is the matching half,
    // so a disabled enemy takes no damage.
    currentHealth = maxHealth;
    EnemyEvents::onDamge.subscribe(this, &EnemyController::Damage);
}

void EnemyController::onDisable() {
    EnemyEvents::onDamge.unsubscribe(this, &EnemyController::Damage);
}

GameObject* EnemyController::point(int i) const {
    // Out-of-range indexes and empty routes give null, so callers need only one test.
    if (i < 0 || static_cast<size_t>(i) >= patrollingPoints.size()) return nullptr;
    return patrollingPoints[static_cast<size_t>(i)].get();
}

void EnemyController::facePoint() {
    if (GameObject* p = point(currentIndex)) {
        Vec3 to = p->transform().position();
        to.y = transform().position().y;  // an animal on the ground turns, it does not tip
        // Standing right on the point leaves no direction to face, so the present rotation is
        // kept.
        if (glm::length(to - transform().position()) > 1e-4f) transform().lookAt(to);
    }
}

void EnemyController::StartPattrolling() {
    characterController = Ref<CharacterMover>(getComponent<CharacterMover>());
    if (patrollingPoints.empty()) {
        // An empty route leaves isPatrolling as it was. If it was already set, update finds no
        // point and the enemy stays where it is.
        logError("EnemyController: no patrol points on " + gameObject().path());
        return;
    }
    facePoint();
    isPatrolling = true;
}

void EnemyController::StopPattrolling() {
    isPatrolling = false;
}

void EnemyController::IncreaseIndex() {
    if (patrollingPoints.empty()) return;
    // The remainder wraps the route: with three points the index goes 0, 1, 2, 0. The empty test
    // above also prevents a division by zero.
    currentIndex = (currentIndex + 1) % static_cast<int>(patrollingPoints.size());
    facePoint();
}

void EnemyController::Patrol() {
    // A vector of almost no length cannot be normalized, so the step is skipped.
    if (glm::length(distance) < 1e-6f) return;
    // The patrol pace is fixed at 2 units per second, apart from runAwaySpeed, so a 0.02 s frame
    // moves 0.04 units.
    const Vec3 step = glm::normalize(distance) * 2.0f * Time::deltaTime();
    if (characterController)
        characterController->move(step);
    else
        transform().translate(step, Space::World);
}

void EnemyController::update() {
    if (runAway) {
        transform().translate(transform().forward() * Time::deltaTime() * runAwaySpeed, Space::World);
        return;
    }
    if (!isPatrolling) return;
    GameObject* p = point(currentIndex);
    if (!p) return;
    // Patrol reads this member, so it must be set first. If the point is reached, the index moves
    // on but this frame's step still follows the old vector.
    distance = p->transform().position() - transform().position();
    if (glm::length(distance) < 1.0f) IncreaseIndex();
    Patrol();
}

void EnemyController::Damage(int val) {
    // With maxHealth 3 and hits of 1, the bar goes to 2/3, then 1/3, and the third hit brings
    // health to 0 and falls through to defeat. Health already below zero skips the hit effects and
    // goes straight there.
    if (currentHealth >= 0) {
        if (AudioManager::instance)
            AudioManager::instance->PlayEffectSound(AudioManager::SoundType::enemyHurtSound);
        currentHealth -= val;
        // A hit counts once per point of damage, so a hit of 2 reports two kills to the quest even
        // if only 1 health was left.
        if (countHits)
            if (auto* qm = world().findObjectOfType<QuestManager>())
                for (int k = 0; k < val; ++k)
                    qm->targetKilled(Ref<GameObject>(&gameObject()));
        if (anim && !hitAnimationName.empty()) anim->play(hitAnimationName);
        if (healthBar && maxHealth > 0)
            healthBar->setFillAmount(static_cast<float>(currentHealth) / static_cast<float>(maxHealth));
        if (currentHealth > 0) return;
    }
    defeat();
}

void EnemyController::defeat() {
    // A beaten enemy stops listening: later hits would ask for the success cutscene again and
    // the director would open the success box (and pay) once per request.
    EnemyEvents::onDamge.unsubscribe(this, &EnemyController::Damage);
    if (auto* marker = getComponent<MinimapMarker>()) marker->isActive = false;
    // Taking the player's own rotation makes the enemy run the way the player is facing. Without a
    // player it flees in its present direction.
    if (player) transform().setRotation(player->transform().rotation());
    // From the next update on, this flag replaces patrolling with a straight run along the forward
    // axis.
    runAway = true;
    if (anim && !runAwayAnimationName.empty()) anim->play(runAwayAnimationName);
    startCoroutine(SuccessAfterFlee());
}

Routine EnemyController::SuccessAfterFlee() {
    // The coroutine waits 0.1 s while update already moves the fleeing enemy, and does nothing
    // more if there is no cutscene manager.
    co_await wait(0.1f);
    if (GameCutSceneManager::instance) GameCutSceneManager::instance->PlaySuccessCutscene();
}

}  // namespace mw

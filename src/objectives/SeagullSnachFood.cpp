/*
 * Flies the scripted gull along its points, counts the boy's throws and turns the count into a
 * win. update does two separate jobs each frame: it moves the gull toward the current point, and
 * it watches countForSuccess. Each thrugh schedules a Check that raises the count half a second
 * later, and at three update calls won, which asks for the success cutscene. BoyWin is the losing
 * end and hands the level to the mission manager's GameOver.
 */
#include "objectives/SeagullSnachFood.h"

#include "mission/GameCutSceneManager.h"
#include "mission/QuestManager.h"
#include "objectives/stonemove.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Tween.h"
#include "platform/core/Log.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterMover.h"

namespace mw {

void SeagullSnachFood::describe(Describe<SeagullSnachFood>& d) {
    d.field("player", &SeagullSnachFood::player)
        .field("playerfod", &SeagullSnachFood::playerfod)
        .field("dummySeagull", &SeagullSnachFood::dummySeagull)
        .state("anim", &SeagullSnachFood::anim)
        .state("characterController", &SeagullSnachFood::characterController)
        .field("isPatrolling", &SeagullSnachFood::isPatrolling)
        .field("speed", &SeagullSnachFood::speed)
        .field("patrollingPoints", &SeagullSnachFood::patrollingPoints)
        .state("currentIndex", &SeagullSnachFood::currentIndex)
        .state("distance", &SeagullSnachFood::distance)
        .field("boy", &SeagullSnachFood::boy)
        .field("boyIdleState", &SeagullSnachFood::boyIdleState)
        .field("stone", &SeagullSnachFood::stone)
        .field("stonePos", &SeagullSnachFood::stonePos)
        .state("questManager", &SeagullSnachFood::questManager)
        .state("countForSuccess", &SeagullSnachFood::countForSuccess)
        .state("success", &SeagullSnachFood::success)
        .op("StartThrouhgh", &SeagullSnachFood::StartThrouhgh)
        .op("thrugh", &SeagullSnachFood::thrugh)
        .op("Check", &SeagullSnachFood::Check)
        .op("CountSuccess", &SeagullSnachFood::CountSuccess)
        .op("Success", &SeagullSnachFood::Success)
        .op("BoyWin", &SeagullSnachFood::BoyWin);
}
MW_REGISTER(SeagullSnachFood)

void SeagullSnachFood::awake() {
    keepSingleInstance(instance, *this, {.surviveLoads = false, .removeObject = false});
}

void SeagullSnachFood::start() {
    if (dummySeagull) {
        Animator* a = dummySeagull->getComponent<Animator>();
        if (!a) a = dummySeagull->getComponentInChildren<Animator>();
        anim = Ref<Animator>(a);
        characterController = Ref<CharacterMover>(dummySeagull->getComponent<CharacterMover>());
    }
    currentIndex = 0;
    countForSuccess = 0;
    // A boy placed from a prefab knows no gull: the mission manager's hero is the one chased.
    if (QuestManager* q = quest(); q && !player) player = q->Hero;
}

// Looks the manager up on first use and keeps it, so callers need not wait for start; the result
// can still be null.
QuestManager* SeagullSnachFood::quest() {
    if (!questManager) questManager = Ref<QuestManager>(world().findObjectOfType<QuestManager>());
    return questManager.get();
}

void SeagullSnachFood::StartThrouhgh() {
    // The start box calls every level's boy: only the one in the running level's zone runs.
    if (!quest() || !gameObject().activeInHierarchy()) return;
    if (playerfod) playerfod->setActive(true);
    if (boy) boy->setBool("Run", true);
}

void SeagullSnachFood::thrugh() {
    // Scheduled ahead of the stone check, so a throw with no stone to launch still counts. Check
    // is named as text here and in describe, so a rename must reach both.
    invoke("Check", 0.5f);
    if (!stone || !stonePos) {
        if (!warned_) logError("SeagullSnachFood: no stone or no stonePos on " + gameObject().path());
        warned_ = true;
        return;
    }
    world().instantiate(*stone, stonePos->transform().position(), Quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (stonemove::instance) stonemove::instance->SetTargt(player);
}

void SeagullSnachFood::Check() {
    const int before = countForSuccess;
    countForSuccess += 1;
    // The old value is tested, so this is the third call: the count has just gone from 2 to 3 and
    // the hitting flag is dropped.
    if (before == 2 && boy) boy->setBool("hitting", false);
}

void SeagullSnachFood::CountSuccess() {
    if (countForSuccess == 3) success = true;
}

void SeagullSnachFood::update() {
    if (isPatrolling && dummySeagull && !patrollingPoints.empty()) {
        const int last = static_cast<int>(patrollingPoints.size()) - 1;
        // currentIndex stays within the list because advance is called only short of the last
        // point. An empty entry holds the gull where it is, with neither a step nor a new index.
        GameObject* p = patrollingPoints[static_cast<size_t>(currentIndex)].get();
        if (p) {
            distance = p->transform().position() - dummySeagull->transform().position();
            const bool arrived = glm::length(distance) < 1.0f;
            // At the last point the route is over: the scripted gull stays where it landed.
            if (!(arrived && currentIndex == last)) {
                if (arrived) advance();
                // Toward the point measured this frame; the next frame heads for the new one.
                if (glm::length(distance) > 1e-6f) {
                    // The length check above keeps normalize from dividing by zero, which would
                    // put NaN into the gull's position.
                    const Vec3 step = glm::normalize(distance) * speed * Time::deltaTime();
                    // The mover takes the step where there is one. The fallback moves in world
                    // space because the step is a world direction, while lookAt has turned the
                    // gull's own axes.
                    if (characterController)
                        characterController->move(step);
                    else
                        dummySeagull->transform().translate(step, Space::World);
                }
            }
        }
    }
    // success starts out true, so a count of three is enough to win without a call to
    // CountSuccess.
    if (countForSuccess == 3 && success) {
        won();
        success = false;  // the win fires once
    }
}

// Called on arrival at a point before the last, which keeps the new index in range. With three
// points, reaching point 0 makes the index 1; reaching point 1 makes it 2, the last, so the boy's
// idle and the landing start as the gull sets off on the final leg, not when it gets there.
void SeagullSnachFood::advance() {
    currentIndex += 1;
    const int last = static_cast<int>(patrollingPoints.size()) - 1;
    if (currentIndex == last) {
        if (boy) boy->play(boyIdleState);
        if (anim) anim->play("land");
    }
    if (GameObject* next = patrollingPoints[static_cast<size_t>(currentIndex)].get())
        dummySeagull->transform().lookAt(next->transform().position());
}

void SeagullSnachFood::won() {
    if (player && player->transform().childCount() > 0)
        Tweens::play(player->transform().child(0)->gameObject(), "one");
    if (GameCutSceneManager::instance) GameCutSceneManager::instance->PlaySuccessCutscene();
}

// The same win on request, without a look at the count and leaving success as it is.
void SeagullSnachFood::Success() {
    won();
}

void SeagullSnachFood::BoyWin() {
    if (boy) boy->setBool("Run", false);
    QuestManager* q = quest();
    if (!q) return;
    // One second is the wait when the level has no failure record. The sign is checked before the
    // cast, so with four records a questId of -1 or 4 takes the logged fallback.
    float w = 1.0f;
    const auto* director = GameCutSceneManager::instance.get();
    if (director && q->questId >= 0 && static_cast<size_t>(q->questId) < director->failedCutscene.size())
        w = director->failedCutscene[static_cast<size_t>(q->questId)].gameOverWait;
    else
        logError("SeagullSnachFood: no failure record for level " + std::to_string(q->questId));
    q->GameOver(w);
}

}  // namespace mw

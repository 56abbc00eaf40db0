/*
 * Turns the gull's trigger contacts into quest counts, button prompts and level endings.
 * onTriggerEnter branches on the zone's tag: some zones are settled on the spot, the others are
 * stored in Other_Object while their button is shown. Apart from Ride, which goes to
 * DolphinMover::instance, the button methods work on that stored zone. Several of them finish in a
 * coroutine after a wait, by which time the zone may have been left or destroyed, so Other_Object
 * is tested again at each use. Success and Failed end the level through coroutines too.
 */
#include "objectives/CollideObject.h"

#include "gamecore/AudioManager.h"
#include "gamecore/SoundManager.h"
#include "gamecore/Wallet.h"
#include "kits/FollowTarget.h"
#include "kits/MeshShatter.h"
#include "kits/MinimapMarker.h"
#include "mission/GameCutSceneManager.h"
#include "mission/NotifyManager.h"
#include "mission/QuestManager.h"
#include "objectives/DolphinMover.h"
#include "objectives/EnableDisableObjects.h"
#include "objectives/FishCatchTimer.h"
#include "objectives/FishJumping.h"
#include "objectives/HumanPatrolling.h"
#include "objectives/SeagullSnachFood.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Device.h"
#include "platform/physics/Collider.h"
#include "seagull/flying.h"

namespace mw {

void CollideObject::describe(Describe<CollideObject>& d) {
    // Other_Object and stonehit go in through state instead of field: the contact handlers change
    // them during play.
    d.field("CoughtCameraCutScen", &CollideObject::CoughtCameraCutScen)
        .field("QuestM", &CollideObject::QuestM)
        .field("Anim", &CollideObject::Anim)
        .field("Coin_Sound", &CollideObject::Coin_Sound)
        .field("Eat_Button", &CollideObject::Eat_Button)
        .field("Drink_Button", &CollideObject::Drink_Button)
        .field("DesBallon_Button", &CollideObject::DesBallon_Button)
        .field("DesBottle_Button", &CollideObject::DesBottle_Button)
        .field("Pick_Button", &CollideObject::Pick_Button)
        .field("Drop_Button", &CollideObject::Drop_Button)
        .field("Ride_Button", &CollideObject::Ride_Button)
        .field("EatAnimation", &CollideObject::EatAnimation)
        .field("DesAnimation", &CollideObject::DesAnimation)
        .field("EatSound", &CollideObject::EatSound)
        .field("Bottle_Sound", &CollideObject::Bottle_Sound)
        .state("Other_Object", &CollideObject::Other_Object)
        .field("DesBallon_Particles", &CollideObject::DesBallon_Particles)
        .field("DesBallon_Sound", &CollideObject::DesBallon_Sound)
        .field("Fish_Sound", &CollideObject::Fish_Sound)
        .field("Friend", &CollideObject::Friend)
        .field("child", &CollideObject::child)
        .field("DustBinSound", &CollideObject::DustBinSound)
        .state("stonehit", &CollideObject::stonehit)
        .op("Eat", &CollideObject::Eat)
        .op("Drink", &CollideObject::Drink)
        .op("Ride", &CollideObject::Ride)
        .op("DestroyBallon", &CollideObject::DestroyBallon)
        .op("DestroyBottle", &CollideObject::DestroyBottle)
        .op("PickObject", &CollideObject::PickObject)
        .op("DropObject", &CollideObject::DropObject)
        .op("Success", &CollideObject::Success)
        .op("Failed", &CollideObject::Failed)
        .op("Score", &CollideObject::Score);
}
MW_REGISTER(CollideObject)

namespace {

void play2D(const Asset<AudioClip>& clip) {
    if (AudioManager::instance) AudioManager::instance->Play2DSound(clip);
}

void playClip(Animator* anim, const Asset<AnimationClip>& clip) {
    // The animator is asked for the clip by the clip's own name, so the two have to agree. A
    // missing animator or clip skips the call.
    if (anim && clip) anim->play(clip->name);
}

// A friend reached stops walking its route and starts following.
void stopWalking(GameObject* walker) {
    if (!walker) return;
    if (auto* walk = walker->getComponent<HumanPatrolling>()) {
        walk->moving = false;
        walk->setEnabled(false);
    }
}

void startFollowing(GameObject* follower) {
    if (!follower) return;
    if (auto* follow = follower->getComponent<FollowTarget>()) follow->setEnabled(true);
}

// A null zone or one without the switch component does nothing, so tagged zones may leave the
// switch out.
void runSwitch(GameObject* zone) {
    if (!zone) return;
    if (auto* sw = zone->getComponent<EnableDisableObjects>()) sw->Execute();
}

}  // namespace

QuestManager* CollideObject::quest() {
    // Searches the world only while the reference is empty and keeps what it finds. The result can
    // still be null, which is why callers test it.
    if (!QuestM) QuestM = Ref<QuestManager>(world().findObjectOfType<QuestManager>());
    return QuestM.get();
}

void CollideObject::start() {
    quest();
}

void CollideObject::onTriggerEnter(Collider& other) {
    GameObject& zone = other.gameObject();
    const std::string& tag = zone.tag;
    if (tag == "stone") {
        stoneHit();
    } else if (tag == "Coin") {
        // A destroyed zone can still report contacts until it is really gone. Without this test a
        // second contact in the same frame would count the coin twice.
        if (zone.destroyPending()) return;  // already taken this frame
        play2D(Coin_Sound);
        if (QuestManager* q = quest()) {
            q->AddObject();
            q->targetKilled(Ref<GameObject>(&zone));
        }
        world().destroy(zone);
    } else if (tag == "DesObj") {
        Other_Object = Ref<GameObject>(&zone);
        setActive(DesBottle_Button, true);
    } else if (tag == "Worm") {
        setActive(Eat_Button, true);
        Other_Object = Ref<GameObject>(&zone);
    } else if (tag == "Dolphin") {
        setActive(Ride_Button, true);
        Other_Object = Ref<GameObject>(&zone);
    } else if (tag == "DestroyBallon") {
        Other_Object = Ref<GameObject>(&zone);
        setActive(DesBallon_Button, true);
    } else if (tag == "Pick") {
        Other_Object = Ref<GameObject>(&zone);
        setActive(Pick_Button, true);
    } else if (tag == "DropFinal") {
        Other_Object = Ref<GameObject>(&zone);
        setActive(Drop_Button, true);
    } else if (tag == "Ally") {
        stopWalking(Friend.get());
        startFollowing(Friend.get());
        runSwitch(&zone);
    } else if (tag == "child") {
        // Two objects are involved here: the one in the child field stops walking, while the
        // parent of the touched zone starts following. For Ally both steps apply to Friend.
        stopWalking(child.get());
        if (zone.parentObject()) startFollowing(zone.parentObject());
        runSwitch(&zone);
    } else if (tag == "Home") {
        if (zone.destroyPending()) return;
        // The switch sits on the zone, so it runs before the zone is destroyed. The success delay
        // is a coroutine of this component and does not depend on the zone.
        runSwitch(&zone);
        world().destroy(zone);
        Success();
    } else if (tag == "Caught") {
        if (zone.destroyPending()) return;
        world().destroy(zone);
        Failed();
    }
}

void CollideObject::onTriggerExit(Collider& other) {
    GameObject& zone = other.gameObject();
    const std::string& tag = zone.tag;
    if (tag == "Worm") {
        setActive(Eat_Button, false);
        Other_Object.reset();
    } else if (tag == "Dolphin") {
        setActive(Ride_Button, false);
        Other_Object.reset();
    } else if (tag == "DestroyBallon") {
        // Other_Object is kept here because Des_Delay reads it half a second after the press, when
        // the gull may already have flown out of the zone.
        setActive(DesBallon_Button, false);
    } else if (tag == "DesObj") {
        Other_Object.reset();
        setActive(DesBottle_Button, false);
    } else if (tag == "Pick") {
        Other_Object.reset();
        setActive(Pick_Button, false);
    } else if (tag == "DropFinal") {
        // The drop zone stays remembered after the gull leaves; only its button goes.
        Other_Object = Ref<GameObject>(&zone);
        setActive(Drop_Button, false);
    }
}

// ---- stones ----------------------------------------------------------------------------

void CollideObject::stoneHit() {
    Device::vibrate();
    if (AudioManager::instance)
        AudioManager::instance->PlayEffectSound(AudioManager::SoundType::enemyHurtSound);
    stonehit += 1;
    SeagullSnachFood* snatch = SeagullSnachFood::instance.get();
    if (snatch) snatch->countForSuccess -= 1;
    // Full weight on animator layer 1 is what counts as flying. It is read before the death branch
    // sets that weight to 0.
    const bool inFlight = Anim && Anim->getLayerWeight(1) == 1.0f;
    // The fall needs both the fifth stone and a gull in flight. Stones one to four, or a fifth
    // taken on the ground, only play the short hit reaction below.
    if (stonehit == kKillingStone && inFlight) {
        Anim->setLayerWeight(1, 0);
        Anim->setBool("death", true);
        if (auto* fly = getComponent<flying>()) {
            fly->Nofly = true;
            fly->IsDead = true;
        }
        // The snatch game hears of the loss here, and the return keeps BoyHit from playing over
        // the death animation.
        if (snatch) snatch->BoyWin();
        return;
    }
    startCoroutine(BoyHit());
}

Routine CollideObject::BoyHit() {
    if (Anim) Anim->setBool("Hit", true);
    // The Hit flag has to be cleared again by code, so it is held for half a second and then
    // dropped.
    co_await wait(0.5f);
    if (Anim) Anim->setBool("Hit", false);
}

// ---- context buttons -------------------------------------------------------------------

void CollideObject::Eat() {
    playClip(Anim.get(), EatAnimation);
    play2D(EatSound);
    if (QuestManager* q = quest()) q->KillObject();
    if (Other_Object) world().destroy(*Other_Object);
    // Hidden here as well as in onTriggerExit, so the button goes at the press without waiting for
    // the gull to leave the zone.
    setActive(Eat_Button, false);
}

void CollideObject::Drink() {
    playClip(Anim.get(), EatAnimation);
    // The quest receives the drink itself, so this has to come before the destroy below.
    if (QuestManager* q = quest(); q && Other_Object) q->targetKilled(Other_Object);
    if (Other_Object) world().destroy(*Other_Object);
    setActive(Drink_Button, false);
}

void CollideObject::Ride() {
    if (DolphinMover::instance) {
        if (auto* sounds = getComponent<SoundManager>()) {
            // The flag is raised and the gull's own sounds are stopped before the ride begins.
            // With no dolphin in the scene, the press only hides the button.
            sounds->isridering = true;
            sounds->Sound_Off();
            sounds->Fly_Sound_Off();
        }
        DolphinMover::instance->StartRide();
    }
    setActive(Ride_Button, false);
}

void CollideObject::DestroyBallon() {
    // The balloon is added to the quest at the press and counted as killed in Des_Delay, half a
    // second later.
    if (QuestManager* q = quest()) q->AddObject();
    setActive(DesBallon_Button, false);
    if (Anim) Anim->setBool("Hit", true);
    startCoroutine(Des_Delay());
}

Routine CollideObject::Des_Delay() {
    co_await wait(0.5f);
    if (Other_Object) {
        Transform& t = Other_Object->transform();
        // The burst appears at the first child if there is one, otherwise at the object's own
        // position. It must be placed before the balloon is destroyed below.
        Transform& at = t.childCount() > 0 ? *t.child(0) : t;
        if (DesBallon_Particles) world().instantiate(*DesBallon_Particles, at.position(), at.rotation());
    }
    if (QuestManager* q = quest()) q->KillObject();
    if (Other_Object) world().destroy(*Other_Object);
    play2D(DesBallon_Sound);
    // Hit was set at the press, so it stays on for 1.5 s in all: 0.5 s before the burst and 1 s
    // after it.
    co_await wait(1.0f);
    if (Anim) Anim->setBool("Hit", false);
}

void CollideObject::DestroyBottle() {
    if (QuestManager* q = quest()) q->AddObject();
    if (Anim) Anim->play("HitBack");
    setActive(DesBottle_Button, false);
    startCoroutine(Des_Bottle_Delay());
}

Routine CollideObject::Des_Bottle_Delay() {
    if (QuestManager* q = quest()) q->KillObject();
    play2D(Bottle_Sound);
    if (Other_Object) {
        // An existing MeshShatter is reused and a missing one is added, so a bottle needs no
        // preparation in the scene to break.
        auto* shatter = Other_Object->getComponent<MeshShatter>();
        if (!shatter) shatter = Other_Object->addComponent<MeshShatter>();
        shatter->split(true);
        // The pieces stay on the sand, but the broken bottle is done with: it counts once, and
        // the map and the guide move on to the next. Switching its zone off reports the gull
        // leaving it, which clears Other_Object.
        GameObject& broken = *Other_Object;
        // From here on the code goes through the local reference, since Other_Object can become
        // empty as soon as a trigger is switched off.
        if (auto* mark = broken.getComponent<MinimapMarker>()) mark->setEnabled(false);
        // Only trigger colliders are switched off; solid ones are left as they are.
        for (Collider* c : broken.getComponents<Collider>())
            if (c->isTrigger) c->setEnabled(false);
    }
    co_await wait(1.0f);
    if (Anim) Anim->setBool("Hit", false);
}

void CollideObject::PickObject() {
    logDebug(Other_Object ? Other_Object->name : std::string("null"));
    // The sound is chosen by the object's name, not its tag, so renaming a Fish or Bin object in
    // the scene silences it.
    if (Other_Object && Other_Object->name == "Fish") play2D(Fish_Sound);
    if (Other_Object && Other_Object->name == "Bin") play2D(DustBinSound);
    setActive(Pick_Button, false);
    if (Anim) Anim->play("HitBack");
    startCoroutine(PickObject_Delay());
    // Any pick on the fish level stops its countdown: the clock lives in that level's zone.
    if (FishCatchTimer::instance && FishCatchTimer::instance->gameObject().activeInHierarchy())
        FishCatchTimer::instance->Disabled();
}

Routine CollideObject::PickObject_Delay() {
    // The leaps stop first: the switch hides the fish, and leaving its zone clears Other_Object.
    if (auto* fish = Other_Object ? Other_Object->getComponent<FishJumping>() : nullptr)
        fish->CancelInvoking();
    // The zone is looked up again here and may be empty, which runSwitch accepts.
    runSwitch(Other_Object.get());
    co_await wait(1.0f);
    if (Anim) Anim->setBool("Hit", false);
}

void CollideObject::DropObject() {
    setActive(Drop_Button, false);
    if (Other_Object && Other_Object->name == "Bin") play2D(DustBinSound);
    if (Anim) Anim->play("HitBack");
    startCoroutine(DropObject_Delay());
}

Routine CollideObject::DropObject_Delay() {
    // The switch is fetched once and held, because Execute may hide objects and so clear
    // Other_Object, while Success is still to be read from it. A zone without a switch ends the
    // drop here, with neither a notice nor a win.
    auto* sw = Other_Object ? Other_Object->getComponent<EnableDisableObjects>() : nullptr;
    if (!sw) co_return;
    sw->Execute();
    // A zone not marked Success is the wrong place: the player gets notice 1 and the level goes
    // on. Only a marked zone reaches Success() below.
    if (!sw->Success) {
        if (NotifyManager::instance) NotifyManager::instance->ShowStartUpInfo(1);
        co_await wait(1.0f);
        if (Anim) Anim->setBool("Hit", false);
        co_return;
    }
    Success();
    if (Anim) Anim->setBool("Hit", false);
}

// ---- level end -------------------------------------------------------------------------

void CollideObject::Success() {
    startCoroutine(SuccessDelay());
}

void CollideObject::Failed() {
    startCoroutine(FailedDelay());
}

Routine CollideObject::SuccessDelay() {
    co_await wait(0.1f);
    if (GameCutSceneManager::instance) GameCutSceneManager::instance->PlaySuccessCutscene();
}

Routine CollideObject::FailedDelay() {
    // The caught camera shows for 2.5 s before the game over is requested, and it is switched off
    // even when no quest manager is found.
    setActive(CoughtCameraCutScen, true);
    co_await wait(2.5f);
    setActive(CoughtCameraCutScen, false);
    QuestManager* q = quest();
    if (!q) co_return;
    // This default stands when there is no director or no record for the level. With three
    // records, questId 2 takes its own gameOverWait, while questId 3 or -1 keeps 1 s and logs an
    // error.
    float w = 1.0f;
    const auto* director = GameCutSceneManager::instance.get();
    if (director && q->questId >= 0 && static_cast<size_t>(q->questId) < director->failedCutscene.size())
        w = director->failedCutscene[static_cast<size_t>(q->questId)].gameOverWait;
    else
        logError("CollideObject: no failure record for level " + std::to_string(q->questId));
    q->GameOver(w);
}

void CollideObject::Score() {
    if (QuestManager* q = quest()) q->Score_Coin += 1;
    // The coin is paid into the wallet inside this log argument, so removing the line as mere
    // logging would also stop the payment.
    logDebug(std::to_string(wallet::add(1)));
}

}  // namespace mw

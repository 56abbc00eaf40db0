/*
 * Fires one projectile for each trigger, with allowAttack as the gate. update closes the gate and
 * starts the coroutine, which winds up, spawns the shot and has allowattackFuncion open the gate
 * again later. From trigger to trigger that takes at least 2 + 1 = 3 seconds.
 */
#include "funmode/ShootWater.h"

#include "kits/BulletStatusC.h"
#include "kits/EasyJoystick.h"
#include "kits/StatusC.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualControls.h"

namespace mw {

void ShootWater::describe(Describe<ShootWater>& d) {
    d.field("powerAnim", &ShootWater::powerAnim)
        .field("anim", &ShootWater::anim)
        .field("controls", &ShootWater::controls)
        .field("allowAttack", &ShootWater::allowAttack)
        .field("attackPoint", &ShootWater::attackPoint)
        .field("SkillPrefab", &ShootWater::SkillPrefab)
        .state("str", &ShootWater::str)
        .state("matk", &ShootWater::matk)
        .field("FireSound", &ShootWater::FireSound)
        .op("allowattackFuncion", &ShootWater::allowattackFuncion);
}
MW_REGISTER(ShootWater)

void ShootWater::update() {
    if ((VirtualControls::getButton("WaterShoot") || Input::getKeyDown("j")) && allowAttack) {
        // Cleared before the coroutine starts, so a button still held on the next frame does not
        // begin a second shot during the wind-up.
        allowAttack = false;
        startCoroutine(ShootWaterr());
    }
}

Routine ShootWater::ShootWaterr() {
    // The clip lends only its name and anim does the playing, so both have to be set.
    if (powerAnim && anim) anim->play(powerAnim->name);
    co_await wait(kWindUp);

    // Read after the wind-up, so the shot carries the attack values of the moment it leaves.
    if (auto* status = getComponent<StatusC>()) {
        str = status->addAtk;
        matk = status->addMatk;
    }
    if (FireSound)
        if (auto* source = getComponent<AudioSource>()) source->playOneShot(FireSound);
    logDebug("Water");
    if (SkillPrefab && !attackPoint.empty() && attackPoint[0]) {
        const Transform& at = attackPoint[0]->transform();
        if (GameObject* shot = world().instantiate(*SkillPrefab, at.position(), at.rotation()))
            if (auto* bullet = shot->getComponent<BulletStatusC>())
                bullet->Setting(str, matk, "Player", &gameObject());
    } else {
        logWarning("ShootWater on \"" + gameObject().path() + "\" has no projectile or attack point");
    }
    if (auto* stick = controls ? controls->getComponent<EasyJoystick>() : nullptr)
        stick->speed = Vec2(80, 16);
    // Reached with or without a projectile, so a shot that only logged the warning re-arms too.
    invoke("allowattackFuncion", kRearm);
}

void ShootWater::allowattackFuncion() {
    allowAttack = true;
}

}  // namespace mw

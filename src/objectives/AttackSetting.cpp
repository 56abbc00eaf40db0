/*
 * Moves a projectile ahead each frame until its timed destruction, and passes its damage to the
 * shared EnemyEvents when it touches something tagged Enemy.
 */
#include "objectives/AttackSetting.h"

#include "gamecore/EnemyEvents.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace mw {

void AttackSetting::describe(Describe<AttackSetting>& d) {
    d.field("relativeDirection", &AttackSetting::relativeDirection)
        .field("Speed", &AttackSetting::Speed)
        .field("duration", &AttackSetting::duration)
        .field("damage", &AttackSetting::damage);
}
MW_REGISTER(AttackSetting)

void AttackSetting::start() {
    world().destroy(gameObject(), duration);
}

void AttackSetting::update() {
    // The rotation turns the local direction into a world one. With a direction of length 1, Speed
    // 10 and a 0.02 s frame, it moves 0.2 units.
    transform().translate(transform().rotation() * relativeDirection * Speed * Time::deltaTime(),
                          Space::World);
}

void AttackSetting::onTriggerEnter(Collider& other) {
    // It flies on after a hit: one swipe can pass through several enemies.
    if (other.gameObject().tag == "Enemy" && EnemyEvents::instance) EnemyEvents::instance->OnDamge(damage);
}

}  // namespace mw

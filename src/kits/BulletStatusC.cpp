/*
 * Moves a shot along its own forward axis and ends it by age or by contact. Both paths test and
 * set the ended flag, so a contact reported after the end does no second damage.
 */
#include "kits/BulletStatusC.h"

#include "gamecore/EnemyEvents.h"
#include "platform/physics/Collider.h"

namespace mw {

void BulletStatusC::describe(Describe<BulletStatusC>& d) {
    d.field("speed", &BulletStatusC::speed).field("lifetime", &BulletStatusC::lifetime);
}
MW_REGISTER(BulletStatusC)

void BulletStatusC::Setting(int attack, int magicAttack, const std::string& tag, GameObject* from) {
    atk = attack;
    matk = magicAttack;
    shooterTag = tag;
    shooter = Ref<GameObject>(from);
}

void BulletStatusC::update() {
    if (ended_) return;
    // At the default speed of 20 and lifetime of 2 seconds, a shot covers about 40 units.
    transform().translate(kVec3Forward * speed * Time::deltaTime(), Space::Self);
    age_ += Time::deltaTime();
    if (age_ >= lifetime) {
        ended_ = true;
        world().destroy(gameObject());
    }
}

}  // namespace mw

namespace mw {

void BulletStatusC::onTriggerEnter(Collider& other) {
    if (ended_) return;
    GameObject& hitObject = other.gameObject();
    // The shot passes its shooter, the shooter's side and other zones; anything solid stops it.
    if (&hitObject == shooter.get() || (shooter && hitObject.transform().isChildOf(shooter->transform())))
        return;
    if (!shooterTag.empty() && hitObject.tag == shooterTag) return;
    const bool enemy = hitObject.tag == "Enemy";
    // Enemies are exempt, so one whose collider is a trigger is still struck.
    if (!enemy && other.actsAsTrigger()) return;
    // The shared event object receives the summed attack, not the object that was hit.
    if (enemy && EnemyEvents::instance) EnemyEvents::instance->OnDamge(atk + matk);
    ended_ = true;
    world().destroy(gameObject());
}

}  // namespace mw

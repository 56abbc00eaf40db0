#include "kits/BulletStatusC.h"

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
    transform().translate(kVec3Forward * speed * Time::deltaTime(), Space::Self);
    age_ += Time::deltaTime();
    if (age_ >= lifetime) {
        ended_ = true;
        world().destroy(gameObject());
    }
}

}  // namespace mw

#include "objectives/AddForce.h"

#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"

namespace mw {

void AddForce::describe(Describe<AddForce>& d) {
    d.field("Force", &AddForce::Force)
        .field("RandomForce", &AddForce::RandomForce)
        .field("TurqueForce", &AddForce::TurqueForce)
        .field("RandomTurque", &AddForce::RandomTurque);
}
MW_REGISTER(AddForce)

namespace {

// Each component c becomes a value in [-c, c]; kept, so a dump shows the push it got.
void scatter(Vec3& v) {
    for (int i = 0; i < 3; ++i) {
        const float c = std::abs(v[i]);
        v[i] = Random::range(-c, c);
    }
}

}  // namespace

void AddForce::start() {
    auto* body = getComponent<Rigidbody>();
    if (!body) return;
    if (RandomForce) scatter(Force);
    body->addForce(Force, ForceMode::Force);
    if (RandomTurque) scatter(TurqueForce);
    body->addTorque(TurqueForce, ForceMode::Force);
}

}  // namespace mw

#include "kits/VehicleBody.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace mw {

void VehicleBody::describe(Describe<VehicleBody>& d) {
    d.field("length", &VehicleBody::length)
        .field("radius", &VehicleBody::radius)
        .field("height", &VehicleBody::height)
        .field("lift", &VehicleBody::lift)
        .state("blocked", &VehicleBody::blocked);
}
MW_REGISTER(VehicleBody)

namespace {
// Stops this far short of what it hits: out of the sweep's contact margin, so a move along the
// wall afterwards is not taken for a hit.
constexpr float kGap = 0.1f;
}  // namespace

void VehicleBody::moveBy(Vec3 motion) {
    const float len = glm::length(motion);
    if (len < 1e-6f) return;
    Transform& t = transform();
    PhysicsWorld& physics = world().service<PhysicsWorld>();
    const float h = std::max(height, 2 * radius);
    const float reach = std::max(0.0f, length / 2 - radius);
    const Vec3 up(0, lift + h / 2, 0);
    const Vec3 dir = motion / len;
    float fraction = 1;
    for (float along : {reach, -reach}) {
        Vec3 from = t.position() + up + t.forward() * along;
        PhysicsWorld::SweepHit hit;
        for (int tries = 0; tries < 2; ++tries) {
            if (!physics.sweepCapsule(&gameObject(), from, from + motion, radius, h, hit)) break;
            // Brushing a wall it stands beside: that is no hit. Look again from a little
            // farther off it, for what really lies ahead.
            Vec3 away = from - hit.point;
            away.y = 0;
            const float apart = glm::length(away);
            const bool grazing = apart > 1e-4f && glm::dot(dir, away / apart) > -0.2f;
            if (!grazing) {
                fraction = std::min(fraction, hit.fraction);
                break;
            }
            if (tries == 1) break;
            from += away / apart * kGap;
        }
    }
    if (fraction < 1) {
        ++blocked;
        fraction = std::max(0.0f, fraction - kGap / len);
    }
    t.setPosition(t.position() + motion * fraction);
}

}  // namespace mw

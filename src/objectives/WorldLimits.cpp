/*
 * Caps the player's height in lateUpdate, after the frame's ordinary updates have moved it; x and
 * z are kept, so at a ceiling of 66 a height of 70 becomes 66.
 */
#include "objectives/WorldLimits.h"

#include "platform/core/World.h"
#include "seagull/flying.h"

namespace mw {

void WorldLimits::describe(Describe<WorldLimits>& d) {
    d.field("ceiling", &WorldLimits::ceiling).field("player", &WorldLimits::player);
}
MW_REGISTER(WorldLimits)

void WorldLimits::start() {
    if (!player)
        if (auto* gull = world().findObjectOfType<flying>()) player = Ref<GameObject>(&gull->gameObject());
}

void WorldLimits::lateUpdate() {
    if (!player) return;
    Transform& t = player->transform();
    Vec3 p = t.position();
    if (p.y <= ceiling) return;
    p.y = ceiling;
    t.setPosition(p);
}

}  // namespace mw

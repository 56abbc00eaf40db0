/*
 * Copies the target's x and z to its own transform each frame and leaves y alone; without a target
 * it logs once at start and stays put.
 */
#include "seagull/MinimapMark.h"

#include "platform/core/Log.h"

namespace mw {

void MinimapMark::describe(Describe<MinimapMark>& d) {
    d.field("target", &MinimapMark::target);
}
MW_REGISTER(MinimapMark)

void MinimapMark::start() {
    if (!target) logDebug("Please give a target to minimap mark script");
}

void MinimapMark::update() {
    if (!target) return;
    const Vec3 t = target->transform().position();
    transform().setPosition(Vec3(t.x, transform().position().y, t.z));
}

}  // namespace mw

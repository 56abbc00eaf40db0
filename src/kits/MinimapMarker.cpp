/*
 * Caches the object's x and z each late update, and gathers the shown markers on request by
 * searching the current world.
 */
#include "kits/MinimapMarker.h"

namespace mw {

void MinimapMarker::describe(Describe<MinimapMarker>& d) {
    d.field("isActive", &MinimapMarker::isActive)
        .field("iconColor", &MinimapMarker::iconColor)
        .field("iconSize", &MinimapMarker::iconSize);
}
MW_REGISTER(MinimapMarker)

void MinimapMarker::lateUpdate() {
    Vec3 p = transform().position();
    mapPosition_ = Vec2(p.x, p.z);
}

std::vector<MinimapMarker*> MinimapMarker::visibleMarkers() {
    // The caller gets plain pointers that own nothing, so use them at once.
    std::vector<MinimapMarker*> out;
    for (MinimapMarker* m : World::current().findObjectsOfType<MinimapMarker>())
        if (m->shown()) out.push_back(m);
    return out;
}

}  // namespace mw

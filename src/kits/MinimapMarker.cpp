/*
 * Keeps a registry of enabled markers in their world, which visibleMarkers() filters by shown().
 * Each marker copies its object's x and z late in the frame and drops the height.
 */
#include "kits/MinimapMarker.h"

#include "platform/core/Registry.h"

namespace mw {

namespace {
// The acting markers, so the minimap's frame never searches the scene for them.
class MinimapMarkers : public Subsystem {
  public:
    explicit MinimapMarkers(World&) {}
    Registry<MinimapMarker> acting;
};
}  // namespace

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

void MinimapMarker::onEnable() {
    world().service<MinimapMarkers>().acting.add(this);
    // Sets the position at once, so a marker listed before its next late update does not show a
    // stale place.
    lateUpdate();
}

void MinimapMarker::onDisable() {
    // This lookup can give null, in which case there is nothing to leave.
    if (auto* r = world().subsystem<MinimapMarkers>()) r->acting.remove(this);
}

std::vector<MinimapMarker*> MinimapMarker::visibleMarkers() {
    std::vector<MinimapMarker*> out;
    if (auto* r = World::current().subsystem<MinimapMarkers>())
        for (MinimapMarker* m : r->acting)
            if (m->shown()) out.push_back(m);
    return out;
}

}  // namespace mw

#pragma once

#include "platform/core/World.h"

namespace mw {

// An object's icon on the minimap. The icon follows the object; `isActive` hides it
// without removing the marker.
class MinimapMarker : public Component {
    MW_COMPONENT(MinimapMarker)
  public:
    bool isActive = true;
    Color iconColor = Color::white;
    float iconSize = 1.0f;

    // Where the icon stands on the map plane (x, z of the object), and whether it shows.
    Vec2 mapPosition() const { return mapPosition_; }
    bool shown() const { return isActiveAndEnabled() && isActive; }
    void lateUpdate() override;
    void onEnable() override;
    void onDisable() override;

    // Every marker that shows, in the order they came into play: what the minimap draws.
    static std::vector<MinimapMarker*> visibleMarkers();

  private:
    Vec2 mapPosition_{0.0f};
};

}  // namespace mw

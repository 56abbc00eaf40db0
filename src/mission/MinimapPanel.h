#pragma once

#include <vector>

#include "platform/core/Object.h"
#include "platform/render/Texture.h"
#include "platform/scene/Assets.h"

namespace mw {

class RectTransform;
class Image;

// The HUD's corner map: the level's markers around the gull, seen from above, north up.
// Refreshed a few times a second, not every frame: the marker list is gathered by a search.
class MinimapPanel : public Component {
    MW_COMPONENT(MinimapPanel)
  public:
    Ref<GameObject> player;    // the gull the map is centred on
    Ref<GameObject> gullIcon;  // the gull at the centre, drawn over the markers
    Asset<Sprite> dot;
    // The gull's arrow at evenly spaced headings, the first pointing north (up), then clockwise:
    // the map stays north up and the arrow shows which way the gull faces.
    std::vector<Asset<Sprite>> headings;
    float worldRadius = 60;  // metres from the centre to the panel's edge
    float refreshRate = 10;  // map updates per second
    int maxIcons = 24;

    int shownIcons = 0;  // run-time: markers drawn at the last refresh

    void start() override;
    void lateUpdate() override;

    // Where a world point (x, z) lands on a panel of half-size `half`, relative to the centre,
    // held inside the panel's edge.
    static Vec2 mapPoint(Vec2 world, Vec2 centre, float radius, float half);
    // Which of `count` headings a facing (x, z) is nearest: 0 north, then clockwise.
    static int headingIndex(Vec3 forward, int count);

  private:
    void refresh();
    std::vector<Ref<Image>> icons_;
    float sinceRefresh_ = 1e9f;
};

}  // namespace mw

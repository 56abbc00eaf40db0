/*
 * Draws the level's markers as icons around the player on a flat, north-up panel. start makes a
 * fixed pool of icon objects; lateUpdate lets refresh through at a limited rate, and refresh turns
 * the centre arrow, gives one pooled icon to each marker it places and hides the rest. An icon
 * belongs to no particular marker, since the slots are handed out afresh on each refresh.
 */
#include "mission/MinimapPanel.h"

#include <algorithm>
#include <cmath>

#include "kits/MinimapMarker.h"
#include "platform/core/World.h"
#include "platform/ui/Ui.h"

namespace mw {

void MinimapPanel::describe(Describe<MinimapPanel>& d) {
    d.field("player", &MinimapPanel::player)
        .field("gullIcon", &MinimapPanel::gullIcon)
        .field("dot", &MinimapPanel::dot)
        .field("headings", &MinimapPanel::headings)
        .field("worldRadius", &MinimapPanel::worldRadius)
        .field("refreshRate", &MinimapPanel::refreshRate)
        .field("maxIcons", &MinimapPanel::maxIcons)
        .state("shownIcons", &MinimapPanel::shownIcons);
}
MW_REGISTER(MinimapPanel)

Vec2 MinimapPanel::mapPoint(Vec2 world, Vec2 centre, float radius, float half) {
    Vec2 p = (world - centre) * (half / std::max(radius, 0.001f));
    const float len = std::sqrt(p.x * p.x + p.y * p.y);
    // Points beyond 92% of the half-size are pulled back to that edge along their own direction.
    // With radius 60 and half 100, a marker 30 m away lands at 50, while one 60 m away would land
    // at 100 and is held at 92.
    const float edge = half * 0.92f;
    if (len > edge) p *= edge / len;
    return p;
}

int MinimapPanel::headingIndex(Vec3 forward, int count) {
    if (count <= 0) return 0;
    float deg = std::atan2(forward.x, forward.z) * 57.2957795f;  // 0 north (+z), 90 east (+x)
    if (deg < 0) deg += 360.0f;
    // Rounding can reach count itself, which the remainder turns back to north: with 8 headings,
    // 350 degrees gives 7.78, rounds to 8 and becomes 0, while 90 degrees gives 2.
    const int i = static_cast<int>(std::lround(deg * static_cast<float>(count) / 360.0f));
    return i % count;
}

void MinimapPanel::start() {
    // One icon object per marker slot, made once; hidden slots cost nothing.
    for (int i = 0; i < maxIcons; ++i) {
        GameObject& icon = world().createObject("Icon" + std::to_string(i), &transform());
        auto* rect = icon.addComponent<RectTransform>();
        rect->sizeDelta = Vec2(18.0f);
        auto* image = icon.addComponent<Image>();
        image->sprite = dot;
        image->raycastTarget = false;
        icon.setActive(false);
        icons_.emplace_back(image);
    }
    if (gullIcon) gullIcon->transform().setAsLastSibling();
}

void MinimapPanel::lateUpdate() {
    // Unscaled time keeps the map refreshing while the time scale is 0 or close to it. The counter
    // starts very high, so the first call refreshes at once.
    sinceRefresh_ += world().unscaledDeltaTime();
    if (sinceRefresh_ < 1.0f / std::max(refreshRate, 1.0f)) return;
    sinceRefresh_ = 0;
    refresh();
}

void MinimapPanel::refresh() {
    auto* panel = getComponent<RectTransform>();
    if (!panel || !player) return;
    const float half = std::min(panel->sizeDelta.x, panel->sizeDelta.y) * 0.5f;
    const Vec3 at = player->transform().position();
    const Vec2 centre(at.x, at.z);
    if (gullIcon && !headings.empty())
        if (auto* arrow = gullIcon->getComponent<Image>()) {
            const Asset<Sprite>& s = headings[static_cast<size_t>(
                headingIndex(player->transform().forward(), static_cast<int>(headings.size())))];
            if (s) arrow->sprite = s;
        }
    size_t used = 0;
    for (MinimapMarker* m : MinimapMarker::visibleMarkers()) {
        // With more markers than icons, those later in the list are left out.
        if (used >= icons_.size()) break;
        if (&m->gameObject() == player.get()) continue;
        Image* image = icons_[used].get();
        if (!image) continue;
        auto* rect = image->getComponent<RectTransform>();
        rect->anchoredPosition = mapPoint(m->mapPosition(), centre, worldRadius, half);
        rect->sizeDelta = Vec2(16.0f * m->iconSize);
        image->setColor(m->iconColor);
        image->gameObject().setActive(true);
        ++used;
    }
    shownIcons = static_cast<int>(used);
    for (size_t i = used; i < icons_.size(); ++i)
        if (icons_[i]) icons_[i]->gameObject().setActive(false);
}

}  // namespace mw

/*
 * Creates a copy of the first template at the position and rotation of FoodPoints' leading
 * children, once at start.
 */
#include "flow/StarterSettings.h"

#include <algorithm>

#include "platform/core/World.h"

namespace mw {

void StarterSettings::describe(Describe<StarterSettings>& d) {
    d.field("Mushrooms", &StarterSettings::Mushrooms).field("FoodPoints", &StarterSettings::FoodPoints);
}
MW_REGISTER(StarterSettings)

void StarterSettings::start() {
    if (Mushrooms.empty() || !Mushrooms[0] || !FoodPoints) return;
    Transform& points = FoodPoints->transform();
    // Keeps child(i) in range: 4 children give 4 copies, 10 give 7.
    int n = std::min(7, points.childCount());
    for (int i = 0; i < n; ++i) {
        Transform* p = points.child(i);
        world().instantiate(*Mushrooms[0], p->position(), p->rotation());
    }
}

}  // namespace mw

#include "objectives/Gust.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/physics/CharacterMover.h"
#include "seagull/flying.h"

namespace mw {

void Gust::describe(Describe<Gust>& d) {
    d.field("wind", &Gust::wind)
        .field("calm", &Gust::calm)
        .field("gustSeconds", &Gust::gustSeconds)
        .field("gull", &Gust::gull);
}
MW_REGISTER(Gust)

float Gust::strength(float t, float calm, float gustSeconds) {
    const float c = std::clamp(calm, 0.0f, 1.0f);
    if (gustSeconds <= 0) return 1.0f;
    // 0 at the calm, 1 at the height of a gust, smoothly in between.
    const float swell = 0.5f - 0.5f * std::cos(t / gustSeconds * 6.2831853f);
    return c + (1.0f - c) * swell;
}

void Gust::start() {
    if (!gull) gull = Ref<flying>(world().findObjectOfType<flying>());
}

void Gust::update() {
    time_ += world().deltaTime();
    if (!gull || !gull->flying_status) return;
    const Vec3 push = wind * (strength(time_, calm, gustSeconds) * world().deltaTime());
    // Through the gull's mover, so a gust presses it against a wall rather than through it.
    if (auto* mover = gull->getComponent<CharacterMover>())
        mover->move(push);
    else
        gull->transform().setPosition(gull->transform().position() + push);
}

}  // namespace mw

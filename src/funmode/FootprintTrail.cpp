/*
 * Adds up the ground the feet cover since the last counted point and places a mark each time it
 * reaches Step, alternating sides.
 */
#include "funmode/FootprintTrail.h"

#include "platform/core/World.h"

namespace mw {

void FootprintTrail::describe(Describe<FootprintTrail>& d) {
    d.field("Feet", &FootprintTrail::Feet)
        .field("Mark", &FootprintTrail::Mark)
        .field("Step", &FootprintTrail::Step)
        .field("MaxHeight", &FootprintTrail::MaxHeight)
        .field("Lift", &FootprintTrail::Lift)
        .field("Stance", &FootprintTrail::Stance)
        .state("marks", &FootprintTrail::marks);
}
MW_REGISTER(FootprintTrail)

void FootprintTrail::start() {
    if (Feet) last_ = Feet->transform().position();
}

void FootprintTrail::update() {
    if (!Feet || !Mark || !Feet->activeInHierarchy()) return;
    const Vec3 at = Feet->transform().position();
    Vec3 moved = at - last_;
    // Height is dropped, so rising or sinking on the spot does not count as a step.
    moved.y = 0;
    const float d = glm::length(moved);
    if (d < Step) return;
    // Moved on before the check below, so after a jump longer than 0.88 (4 * 0.22) counting
    // restarts from the new spot.
    last_ = at;
    // A jump through a door, or a flight, leaves no trail.
    if (d > 4 * Step || at.y > MaxHeight) return;
    const Vec3 side = Feet->transform().right() * (left_ ? -Stance : Stance);
    left_ = !left_;
    // d is at least Step here, so a positive Step keeps this from dividing by zero.
    const Quat facing = lookRotation(moved / d, Vec3(0, 1, 0));
    world().instantiate(*Mark, at + side + Vec3(0, Lift, 0), facing);
    ++marks;
}

}  // namespace mw

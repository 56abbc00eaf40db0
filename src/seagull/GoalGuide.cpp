/*
 * Moves a pointer over the nearest remaining goal among its siblings and hides it when none is
 * left. update decides when to choose again, pick does the choosing, and current carries the
 * result from frame to frame, so between choices the pointer still follows a moving goal.
 */
#include "seagull/GoalGuide.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace mw {

void GoalGuide::describe(Describe<GoalGuide>& d) {
    d.field("goalNames", &GoalGuide::goalNames)
        .field("height", &GoalGuide::height)
        .field("repickSeconds", &GoalGuide::repickSeconds)
        .field("player", &GoalGuide::player)
        .state("current", &GoalGuide::current);
}
MW_REGISTER(GoalGuide)

namespace {
// A goal whose zone was switched off (a smashed bottle left lying) is done with, though it stays.
bool goalGuideDone(const GameObject& g) {
    const auto zones = g.getComponents<Collider>();
    // The empty test is needed because none_of is true for an empty list: a goal without colliders
    // would otherwise count as done.
    return !zones.empty() &&
           std::none_of(zones.begin(), zones.end(), [](Collider* c) { return c->enabled(); });
}
}  // namespace

// Names are tried in order, and distance only decides within one name. Squared distances suffice
// for comparing: offsets (3, 0, 4) and (0, 0, 6) give 25 and 36, so the first wins.
GameObject* GoalGuide::pick(Vec3 from) const {
    Transform* parent = transform().parent();
    if (!parent) return nullptr;
    for (const std::string& name : goalNames) {
        GameObject* best = nullptr;
        float bestDist = 0;
        for (int i = 0; i < parent->childCount(); ++i) {
            GameObject& g = parent->child(i)->gameObject();
            if (g.name != name || !g.activeInHierarchy() || g.destroyPending() || goalGuideDone(g)) continue;
            const Vec3 d = g.transform().position() - from;
            const float dist = d.x * d.x + d.y * d.y + d.z * d.z;
            if (!best || dist < bestDist) {
                best = &g;
                bestDist = dist;
            }
        }
        if (best) return best;
    }
    return nullptr;
}

void GoalGuide::showChildren(bool on) {
    // shown_ starts at -1, equal to neither 0 nor 1, so the first call always sets the children.
    // Only children are switched; this object stays active to keep updating.
    if (shown_ == static_cast<int>(on)) return;
    shown_ = on;
    for (int i = 0; i < transform().childCount(); ++i)
        transform().child(i)->gameObject().setActive(on);
}

void GoalGuide::update() {
    sincePick_ += world().deltaTime();
    // The current goal gone (eaten, popped) is noticed at once; the nearest is re-chosen now and then.
    const bool gone =
        !current || !current->activeInHierarchy() || current->destroyPending() || goalGuideDone(*current);
    // sincePick_ starts huge, so the timer does not delay the first choice.
    if (gone || sincePick_ >= repickSeconds) {
        sincePick_ = 0;
        if (!player) player = Ref<GameObject>(world().findWithTag("Player"));
        const Vec3 from = player ? player->transform().position() : transform().position();
        current = Ref<GameObject>(pick(from));
    }
    showChildren(static_cast<bool>(current));
    if (!current) return;
    const Vec3 at = current->transform().position();
    transform().setPosition(Vec3(at.x, at.y + height, at.z));
}

}  // namespace mw

/*
 * Polls the manager on its own object each frame and turns a raised count flag on level 10 into
 * one random enemy at one random point.
 */
#include "objectives/RespawnEnemy.h"

#include "mission/QuestManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"

namespace mw {

void RespawnEnemy::describe(Describe<RespawnEnemy>& d) {
    d.field("Enemys", &RespawnEnemy::Enemys).field("SpwanPoints", &RespawnEnemy::SpwanPoints);
}
MW_REGISTER(RespawnEnemy)

void RespawnEnemy::update() {
    auto* qm = getComponent<QuestManager>();
    if (!qm || qm->levelno != 10 || !qm->count) return;
    // Lowered before the lists are checked, so a request that cannot be met is used up, not
    // retried every frame.
    qm->count = false;
    if (Enemys.empty() || SpwanPoints.empty()) {
        if (!warned_) logError("RespawnEnemy: no enemies or no spawn points on " + gameObject().path());
        warned_ = true;
        return;
    }
    // Relies on range leaving out its upper bound: with three entries, 3 would be past the end.
    const auto& what = Enemys[static_cast<size_t>(Random::range(0, static_cast<int>(Enemys.size())))];
    const auto& where =
        SpwanPoints[static_cast<size_t>(Random::range(0, static_cast<int>(SpwanPoints.size())))];
    if (!what || !where) return;
    world().instantiate(*what, where->transform().position(), where->transform().rotation());
}

}  // namespace mw

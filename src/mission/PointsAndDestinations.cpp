/*
 * Ends a level by removing the player's object and, if the level's row names a level to carry on
 * to, loading that one. Action is the entry: lookUp takes questId, carriesTo and player from the
 * QuestManager, then leave waits a second and does the work. The next level is passed on through
 * preferences, which are written before the Loading scene is asked for.
 */
#include "mission/PointsAndDestinations.h"

#include "analytics/AnalyticsManager.h"
#include "gamecore/PrefKeys.h"
#include "mission/QuestManager.h"
#include "mission/SeagullLink.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefStore.h"

namespace mw {

void PointsAndDestinations::describe(Describe<PointsAndDestinations>& d) {
    d.field("destination", &PointsAndDestinations::destination)
        .field("objects", &PointsAndDestinations::objects)
        .field("successPoints", &PointsAndDestinations::successPoints)
        .field("counter", &PointsAndDestinations::counter)
        .state("questId", &PointsAndDestinations::questId)
        .state("carriesTo", &PointsAndDestinations::carriesTo)
        .state("player", &PointsAndDestinations::player)
        .op("Action", &PointsAndDestinations::Action)
        .op("showAction", &PointsAndDestinations::showAction)
        .op("reachedDestination", &PointsAndDestinations::reachedDestination)
        .op("pointNext", &PointsAndDestinations::pointNext);
}
MW_REGISTER(PointsAndDestinations)

void PointsAndDestinations::lookUp() {
    auto* qm = world().findObjectOfType<QuestManager>();
    if (!qm) return;
    questId = qm->questId;
    carriesTo = qm->level().carriesTo;
    // A model index outside the players list gives an empty reference, and leave then has nothing
    // to destroy.
    const int i = seagull::modelIndex();
    player = i >= 0 && static_cast<size_t>(i) < qm->players.size() ? qm->players[static_cast<size_t>(i)]
                                                                   : Ref<GameObject>();
}

void PointsAndDestinations::start() {
    lookUp();
}

void PointsAndDestinations::Action() {
    // What start looked up can be out of date, as QuestManager may set its level later.
    lookUp();
    startCoroutine(leave());
}

Routine PointsAndDestinations::leave() {
    co_await wait(1.0f);
    if (player) world().destroy(*player);
    // Level 0 is a valid target; with -1 the player is removed but no scene is loaded.
    if (carriesTo >= 0) {
        Prefs::setInt(prefkeys::kQuest, carriesTo);
        // The ferry skips the map, which would have named the level for the reports.
        Prefs::setInt(prefkeys::kSelectedLvl, AnalyticsManager::GetBeachLevel(carriesTo));
        world().loadScene("Loading");
    }
}

}  // namespace mw

/*
 * Caches the stored total score and announces changes through ScoreUpdate, from one instance that
 * survives scene loads.
 */
#include "flow/ScoreManager.h"

#include "platform/core/Log.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefStore.h"

namespace mw {

void ScoreManager::describe(Describe<ScoreManager>& d) {
    d.op("UpdateScore", &ScoreManager::UpdateScore);
}
MW_REGISTER(ScoreManager)

void ScoreManager::awake() {
    [[maybe_unused]] static const bool reset = classstate::onReset([] { totalScore = 0; });
    keepSingleInstance(instance, *this, {.surviveLoads = true});
}

void ScoreManager::start() {
    // A duplicate that awake() has marked for destruction must not touch the shared total.
    if (gameObject().destroyPending()) return;
    totalScore = Prefs::getInt("TotalScore");
}

void ScoreManager::UpdateScore() {
    logDebug("yes call");
    // With nobody listening, the cached total is not refreshed either.
    if (ScoreUpdate.listenerCount() == 0) return;
    logDebug("call " + std::to_string(Prefs::getInt("TotalScore")));
    totalScore = Prefs::getInt("TotalScore");
    ScoreUpdate.raise();
}

}  // namespace mw

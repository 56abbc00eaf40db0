/*
 * Mirrors the stored wallet in memory and announces changes. start() and UpdateScore() copy it
 * into the shared total and the instance's coins, and the event follows both writes, so listeners
 * see the new amount.
 */
#include "gamecore/ScoreManager.h"

#include "gamecore/Wallet.h"
#include "platform/core/Log.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefStore.h"

namespace mw {

void ScoreManager::describe(Describe<ScoreManager>& d) {
    d.state("coins", &ScoreManager::coins).op("UpdateScore", &ScoreManager::UpdateScore);
}
MW_REGISTER(ScoreManager)

void ScoreManager::awake() {
    // The static initialiser registers the reset once, however many instances awake.
    [[maybe_unused]] static const bool reset = classstate::onReset([] { totalScore = 0; });
    keepSingleInstance(instance, *this, {.surviveLoads = true});
}

void ScoreManager::start() {
    if (gameObject().destroyPending()) return;
    totalScore = wallet::read();
    coins = totalScore;
}

void ScoreManager::UpdateScore() {
    logDebug("yes call");
    // With no listeners the copies keep their old values too.
    if (ScoreUpdate.listenerCount() == 0) return;
    logDebug("call " + std::to_string(wallet::read()));
    totalScore = wallet::read();
    coins = totalScore;
    ScoreUpdate.raise();
}

}  // namespace mw

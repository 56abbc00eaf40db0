#include "flow/AddCoins.h"

#include "ads/MediationManager.h"
#include "gamecore/ScoreManager.h"

namespace mw {

void AddCoins::describe(Describe<AddCoins>& d) {
    d.field("AddScorePanel", &AddCoins::AddScorePanel).op("AddScore", &AddCoins::AddScore);
}
MW_REGISTER(AddCoins)

void AddCoins::start() {
    MediationManager::FreeCoins.subscribe(this, &AddCoins::AddScore);
}

void AddCoins::onDisable() {
    MediationManager::FreeCoins.unsubscribe(this, &AddCoins::AddScore);
}

void AddCoins::AddScore() {
    if (AddScorePanel) AddScorePanel->setActive(true);
    if (ScoreManager::instance) ScoreManager::instance->UpdateScore();
}

}  // namespace mw

/*
 * Answers the FreeCoins event with a panel that tells whether coins were paid. AddScore opens the
 * panel and refreshes the score, then compares the wallet with its earlier balance to choose
 * between the scene's own message and a limit notice with the remaining wait.
 */
#include "flow/AddCoins.h"

#include <chrono>

#include "ads/MediationManager.h"
#include "gamecore/DateText.h"
#include "gamecore/PrefKeys.h"
#include "gamecore/ScoreManager.h"
#include "gamecore/Wallet.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Ui.h"

namespace mw {

void AddCoins::describe(Describe<AddCoins>& d) {
    d.field("AddScorePanel", &AddCoins::AddScorePanel)
        .field("message", &AddCoins::message)
        .op("AddScore", &AddCoins::AddScore);
}
MW_REGISTER(AddCoins)

void AddCoins::start() {
    MediationManager::FreeCoins.subscribe(this, &AddCoins::AddScore);
    if (message) {
        paidText_ = message->text;
        paidSize_ = message->fontSize;
    }
}

void AddCoins::onDisable() {
    MediationManager::FreeCoins.unsubscribe(this, &AddCoins::AddScore);
}

namespace {
// "5 h 7 min" (or "7 min", "under a minute") until the cooldown kept in "Firstdate" ends.
std::string timeToNextGrant() {
    const auto end = parseLocalDateTime(Prefs::getString(prefkeys::kFirstDate));
    if (!end) return "";
    // Cut to whole minutes: 307 left reads "5 h 7 min", while 59 seconds or an end already past
    // reads "under a minute".
    const auto left = std::chrono::duration_cast<std::chrono::minutes>(*end - GameClock::now());
    if (left.count() < 1) return "under a minute";
    const auto h = left.count() / 60, m = left.count() % 60;
    return h > 0 ? std::to_string(h) + " h " + std::to_string(m) + " min" : std::to_string(m) + " min";
}
}  // namespace

void AddCoins::AddScore() {
    // Read before the panel opens and the score updates, so a payment made during either shows as
    // a rise.
    const int before = wallet::read();
    if (AddScorePanel) AddScorePanel->setActive(true);
    if (ScoreManager::instance) ScoreManager::instance->UpdateScore();
    if (!message) return;
    if (wallet::read() > before || Prefs::getInt(prefkeys::kWatchYes) == 1) {
        // Paid (or still to be paid by the next screen that listens).
        message->text = paidText_;
        message->fontSize = paidSize_;
        return;
    }
    const std::string next = timeToNextGrant();
    // Worked out from the saved size, not the current one, so repeated refusals don't shrink the
    // text further; 40 gives 26.
    message->fontSize = paidSize_ * 2 / 3;  // two lines where one stood
    message->text =
        "Daily limit reached: no coins." + (next.empty() ? std::string() : "\nNext coins in " + next + ".");
}

}  // namespace mw

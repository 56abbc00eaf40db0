/*
 * Polls the timed-rewards facility against GameClock::now() on each update, switching the menu
 * mark and, while the panel is open, redrawing its text. A claim takes its index from the
 * facility, looks up that reward, pays coins into the wallet and leaves a line in paid. The redraw
 * puts that line ahead of the ordinary status until Open or Close clears it.
 */
#include "ads/TimedRewardsScreen.h"

#include <chrono>
#include <cstdio>

#include "gamecore/DateText.h"
#include "gamecore/ScoreManager.h"
#include "gamecore/Wallet.h"
#include "platform/core/Log.h"
#include "platform/services/TimedRewards.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace mw {

void TimedRewardsScreen::describe(Describe<TimedRewardsScreen>& d) {
    d.field("Panel", &TimedRewardsScreen::Panel)
        .field("Gift", &TimedRewardsScreen::Gift)
        .field("Status", &TimedRewardsScreen::Status)
        .field("Claim", &TimedRewardsScreen::Claim)
        .field("WalletText", &TimedRewardsScreen::WalletText)
        .field("ReadyMark", &TimedRewardsScreen::ReadyMark)
        .state("paid", &TimedRewardsScreen::paid)
        .op("Open", &TimedRewardsScreen::Open)
        .op("Close", &TimedRewardsScreen::Close)
        .op("ClaimGift", &TimedRewardsScreen::ClaimGift);
}
MW_REGISTER(TimedRewardsScreen)

namespace {
std::string rewardText(const timedrewards::Reward& r) {
    return std::to_string(r.amount) + " " + r.unit;
}

// "3:05:09": the wait of a gift is hours, never days.
std::string waitText(std::chrono::system_clock::duration left) {
    // Rounds up, so 0.4 s left reads "0:00:01" and zero appears only once the wait is truly over.
    // For example, 11109 s gives 3 hours, 5 minutes and 9 seconds: "3:05:09".
    const long long total = std::chrono::ceil<std::chrono::seconds>(left).count();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", total / 3600, (total / 60) % 60, total % 60);
    return buf;
}
}  // namespace

void TimedRewardsScreen::update() {
    // An empty reward list never counts as ready, even with no wait left.
    const bool ready =
        timedrewards::waitLeft(GameClock::now()) == std::chrono::system_clock::duration::zero() &&
        !timedrewards::rewards().empty();
    // The mark is switched only when its state differs, and this runs with the panel closed too.
    if (ReadyMark && ReadyMark->activeSelf() != ready) ReadyMark->setActive(ready);
    if (Panel && Panel->activeSelf()) refresh();
}

void TimedRewardsScreen::refresh() {
    const auto left = timedrewards::waitLeft(GameClock::now());
    const bool ready = left == std::chrono::system_clock::duration::zero();
    auto next = timedrewards::reward(timedrewards::nextIndex());
    // next is empty when there is no reward to show; the conditional then never dereferences it.
    setText(Gift, !next ? "No gifts today" : (ready ? "Your gift: " : "Next gift: ") + rewardText(*next));
    // After a claim of 100 coins with three hours to wait, this reads "+100 coins!  Next gift in
    // 3:00:00".
    if (!next)
        setText(Status, "");
    else if (!paid.empty())
        setText(Status, paid + (ready ? "" : "  Next gift in " + waitText(left)));
    else
        setText(Status, ready ? "Ready! Tap Claim." : "Next gift in " + waitText(left));
    if (Claim) Claim->interactable = next && ready;
    setText(WalletText, "You have " + std::to_string(wallet::read()) + " coins");
}

void TimedRewardsScreen::Open() {
    paid.clear();
    setActive(Panel, true);
    refresh();
}

void TimedRewardsScreen::Close() {
    paid.clear();
    setActive(Panel, false);
}

void TimedRewardsScreen::ClaimGift() {
    // Claiming comes before any payment, so a tap that yields no index leaves the wallet and paid
    // untouched.
    auto index = timedrewards::claimNext(GameClock::now());
    if (!index) return;  // not ready yet: the button says so
    auto r = timedrewards::reward(*index);
    if (!r) return;
    if (r->unit == "coins") {
        wallet::add(r->amount);
        if (ScoreManager::instance) ScoreManager::instance->UpdateScore();
    } else {
        logWarning("TimedRewardsScreen: no purse for a reward in " + r->unit);
    }
    paid = "+" + rewardText(*r) + "!";
    refresh();
}

}  // namespace mw

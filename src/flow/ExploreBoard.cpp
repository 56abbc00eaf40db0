/*
 * Shows the shell count and the state of the daily flight bonus. Enabling the object refreshes
 * both texts at once, and update repeats that about once a second of unscaled time, so the lines
 * also change while the game is paused.
 */
#include "flow/ExploreBoard.h"

#include <string>

#include "gamecore/Exploration.h"
#include "platform/core/World.h"
#include "platform/ui/Ui.h"

namespace mw {

void ExploreBoard::describe(Describe<ExploreBoard>& d) {
    d.field("shellsText", &ExploreBoard::shellsText).field("flightText", &ExploreBoard::flightText);
}
MW_REGISTER(ExploreBoard)

void ExploreBoard::onEnable() {
    refresh();
}

void ExploreBoard::update() {
    // Once a second is enough to turn the day over while the menu stays up.
    if ((nextRefresh_ -= Time::unscaledDeltaTime()) <= 0) refresh();
}

void ExploreBoard::refresh() {
    // Reset here rather than in update, so a refresh from onEnable also starts a full second's
    // wait.
    nextRefresh_ = 1;
    const int n = exploration::foundCount();
    setText(shellsText, n == exploration::kShells
                            ? "All " + std::to_string(n) + " shells found!"
                            : "Shells " + std::to_string(n) + "/" + std::to_string(exploration::kShells));
    setText(flightText, exploration::firstFlightPaidToday()
                            ? std::string("Flight bonus taken today")
                            : "Fly in Free Mode: +" + std::to_string(exploration::kFirstFlightCoins));
}

}  // namespace mw

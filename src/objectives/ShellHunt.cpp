/*
 * Decides once, at start, whether the level is a shell hunt, and from then on turns finds and the
 * first take-off into HUD text and score updates. A find arrives through Shell's static Found
 * event, raised after the shell has been collected, so ShellFound reads the new total from
 * exploration instead of counting for itself. Messages go through say, whose line update later
 * hides.
 */
#include "objectives/ShellHunt.h"

#include "gamecore/Exploration.h"
#include "gamecore/ScoreManager.h"
#include "mission/CLProgress.h"
#include "objectives/Shell.h"
#include "platform/core/World.h"
#include "platform/ui/Ui.h"
#include "seagull/flying.h"

namespace mw {

void ShellHunt::describe(Describe<ShellHunt>& d) {
    d.field("shells", &ShellHunt::shells)
        .field("counterPanel", &ShellHunt::counterPanel)
        .field("counter", &ShellHunt::counter)
        .field("toast", &ShellHunt::toast)
        .field("toastText", &ShellHunt::toastText)
        .field("gull", &ShellHunt::gull)
        .field("toastSeconds", &ShellHunt::toastSeconds)
        .state("hunting", &ShellHunt::hunting_)
        .op("ShellFound", &ShellHunt::ShellFound);
}
MW_REGISTER(ShellHunt)

void ShellHunt::start() {
    hunting_ = CLProgress::freeModeChosen();
    setActive(shells, hunting_);
    setActive(counterPanel, hunting_);
    setActive(toast, false);
    if (!hunting_) return;
    Shell::Found.subscribe(this, &ShellHunt::ShellFound);
    showCount();
}

void ShellHunt::onDisable() {
    Shell::Found.unsubscribe(this, &ShellHunt::ShellFound);
}

void ShellHunt::update() {
    if (!hunting_) return;
    if (!flightChecked_ && gull && gull->flying_status) {
        flightChecked_ = true;  // one look per level: the first take-off
        // A result of zero shows nothing, yet the look is used up all the same.
        if (const int coins = exploration::payFirstFlight(); coins > 0) {
            say("First flight of the day! +" + std::to_string(coins) + " coins");
            if (ScoreManager::instance) ScoreManager::instance->UpdateScore();
        }
    }
    // The line stays up in real time, so a pause does not leave it hanging.
    if (toastLeft_ > 0 && (toastLeft_ -= Time::unscaledDeltaTime()) <= 0) setActive(toast, false);
}

void ShellHunt::ShellFound(int coins) {
    showCount();
    const int n = exploration::foundCount();
    // n already includes the shell just found, so the last find is the one where it equals
    // kShells.
    if (n == exploration::kShells)
        say("All " + std::to_string(n) + " shells found! +" + std::to_string(coins) + " coins");
    else
        say("Shell found! +" + std::to_string(coins) + " coins  (" + std::to_string(n) + "/" +
            std::to_string(exploration::kShells) + ")");
    if (ScoreManager::instance) ScoreManager::instance->UpdateScore();
}

void ShellHunt::showCount() {
    setText(counter, "Shells " + std::to_string(exploration::foundCount()) + "/" +
                         std::to_string(exploration::kShells));
}

// A new line replaces the one showing and restarts its time: with the default 2.5 s, a second find
// 2 s after the first keeps the toast up for 4.5 s in all.
void ShellHunt::say(const std::string& line) {
    setText(toastText, line);
    setActive(toast, true);
    toastLeft_ = toastSeconds;
}

}  // namespace mw

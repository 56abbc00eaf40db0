#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace mw {

// What one level is, read from the level table (content/levels/levels.json). Code asks the
// row (`level().timeLimit`, `level().shows("count")`) instead of testing a level's index;
// what only one level does is a component in that level's zone.
struct LevelRule {
    MW_RECORD(LevelRule)
    int level = -1;        // the level index (the mission manager's questId)
    int number = -1;       // the level number level objects key on; -1 keeps the one set
    float timeLimit = -1;  // seconds on the clock; -1 keeps the time set
    // The HUD groups shown with the controls: "stick", "takeOff", "flight", "weather",
    // "timer", "attack", "count", "steer".
    std::vector<std::string> hud = {"stick", "takeOff", "flight", "weather", "timer"};
    std::string weather;          // "Wind" or "Rain" forced when the level starts
    std::string countTotal;       // the target count the count panel shows
    bool countOnMinimap = false;  // the counted objects show on the minimap
    bool startInFlight = false;
    bool rateBoxFirst = false;         // the rate box opens at the start instead of the controls
    int carriesTo = -1;                // the level a ride inside this one hands the gull on to
    std::vector<std::string> unlocks;  // preference flags set when the next level is asked for
    std::string skipTo = "MainMenu";   // the scene a skip goes to
    std::string analytics;             // the mode in level events; empty: no mode

    bool shows(const std::string& group) const;
};

class LevelTable {
  public:
    MW_RECORD(LevelTable)
    std::vector<LevelRule> levels;

    // The row of a level index; a level the table does not list gets the plain row.
    const LevelRule& row(int level) const;
    static const LevelRule& plain();

    // Refuses unknown HUD groups and weathers, and a level listed twice.
    static std::shared_ptr<LevelTable> load(const std::filesystem::path& file, std::string& error);
};

}  // namespace mw

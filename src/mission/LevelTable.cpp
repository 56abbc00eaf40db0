/*
 * Reads the level table from a record file, checks it, and finds the rule row that belongs to a
 * level index. load fills the table through the names registered in describe and hands it out only
 * when its rows pass the checks. Lookups cannot fail after that: row scans the list and falls back
 * to one shared default row, and shows tests a row's HUD groups by exact name.
 */
#include "mission/LevelTable.h"

#include <algorithm>
#include <set>

#include "platform/scene/Assets.h"

namespace mw {

void LevelRule::describe(Describe<LevelRule>& d) {
    d.field("level", &LevelRule::level)
        .field("number", &LevelRule::number)
        .field("timeLimit", &LevelRule::timeLimit)
        .field("hud", &LevelRule::hud)
        .field("weather", &LevelRule::weather)
        .field("countTotal", &LevelRule::countTotal)
        .field("countOnMinimap", &LevelRule::countOnMinimap)
        .field("startInFlight", &LevelRule::startInFlight)
        .field("rateBoxFirst", &LevelRule::rateBoxFirst)
        .field("carriesTo", &LevelRule::carriesTo)
        .field("unlocks", &LevelRule::unlocks)
        .field("skipTo", &LevelRule::skipTo)
        .field("analytics", &LevelRule::analytics);
}

void LevelTable::describe(Describe<LevelTable>& d) {
    d.field("levels", &LevelTable::levels);
}

bool LevelRule::shows(const std::string& group) const {
    return std::find(hud.begin(), hud.end(), group) != hud.end();
}

const LevelRule& LevelTable::plain() {
    // Built once, on the first call, and kept until the program ends, so row can return it by
    // reference.
    static const LevelRule row;
    return row;
}

const LevelRule& LevelTable::row(int level) const {
    for (const LevelRule& r : levels)
        if (r.level == level) return r;
    return plain();
}

// On failure the result is null and error names the spot: if the third row repeats level 10, it
// reads "/levels/2/level: level 10 is listed twice".
std::shared_ptr<LevelTable> LevelTable::load(const std::filesystem::path& file, std::string& error) {
    auto t = std::make_shared<LevelTable>();
    if (!readRecordFile(file, *t, error)) return nullptr;
    // A new HUD group has to be added here too, or a table that names it is refused.
    static const std::set<std::string> kGroups = {"stick", "takeOff", "flight", "weather",
                                                  "timer", "attack",  "count",  "steer"};
    std::set<int> seen;
    for (size_t i = 0; i < t->levels.size(); ++i) {
        const LevelRule& r = t->levels[i];
        const std::string where = "/levels/" + std::to_string(i);
        if (!seen.insert(r.level).second) {
            error = where + "/level: level " + std::to_string(r.level) + " is listed twice";
            return nullptr;
        }
        for (const std::string& g : r.hud)
            if (!kGroups.count(g)) {
                error = where + "/hud: unknown HUD group \"" + g + "\"";
                return nullptr;
            }
        if (!r.weather.empty() && r.weather != "Wind" && r.weather != "Rain") {
            error = where + "/weather: \"" + r.weather + "\" is neither \"Wind\" nor \"Rain\"";
            return nullptr;
        }
    }
    return t;
}
MW_ASSET_TYPE(LevelTable)

}  // namespace mw

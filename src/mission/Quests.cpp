/*
 * Copies one level's definition out of allQuests into the flat members quest, targets and Amount,
 * which the getters then hand out. Callers run setQuest first and read afterwards.
 */
#include "mission/Quests.h"

#include "platform/core/Log.h"

namespace mw {

void Quests::Kill::describe(Describe<Kill>& d) {
    d.field("name", &Kill::name).field("target", &Kill::target).field("amount", &Kill::amount);
}

void Quests::AllQuests::describe(Describe<AllQuests>& d) {
    d.field("name", &AllQuests::name)
        .field("statement", &AllQuests::statement)
        .field("kill", &AllQuests::kill)
        .field("reach", &AllQuests::reach)
        .field("eat", &AllQuests::eat)
        .field("targets", &AllQuests::targets);
}

void Quests::describe(Describe<Quests>& d) {
    d.field("allQuests", &Quests::allQuests)
        .field("action", &Quests::action)
        .state("targets", &Quests::targets)
        .state("Amount", &Quests::Amount)
        .state("quest", &Quests::quest);
}
MW_REGISTER(Quests)

bool Quests::setQuest(int questId) {
    // With five definitions, ids 0 to 4 pass, while -1 and 5 are refused. The check comes before
    // any change, so a refused id leaves the previous level's values in place.
    if (questId < 0 || static_cast<size_t>(questId) >= allQuests.size()) {
        logDebug("No further quests are added !");
        return false;
    }
    const AllQuests& def = allQuests[static_cast<size_t>(questId)];
    quest = def.statement;
    targets.clear();
    Amount.clear();
    // Both lists grow in the same pass, so targets[i] and Amount[i] belong to the same Kill.
    for (const Kill& k : def.targets) {
        targets.push_back(k.target);
        Amount.push_back(k.amount);
    }
    return true;
}

}  // namespace mw

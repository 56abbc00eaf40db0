/*
 * Keeps the level definitions as nested records, and beside them a flat working copy of the
 * selected one. The getters return references into that copy, so the next successful setQuest
 * changes what an earlier caller sees through them.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace mw {

// The definitions of the career levels: a statement and the named targets with amounts.
class Quests : public Component {
    MW_COMPONENT(Quests)
  public:
    struct Kill {
        MW_RECORD(Kill)
        std::string name = "Target Info";
        std::string target;
        int amount = 0;
    };
    struct AllQuests {
        MW_RECORD(AllQuests)
        std::string name = "Quest";
        std::string statement;
        bool kill = false;
        bool reach = false;
        bool eat = false;
        // Five blank entries by default; setQuest copies blank ones too, as an empty target with
        // amount 0.
        std::vector<Kill> targets = std::vector<Kill>(5);
    };

    std::vector<AllQuests> allQuests = std::vector<AllQuests>(5);
    std::vector<std::string> targets;
    std::vector<int> Amount;
    std::string quest;
    std::string action;

    bool setQuest(int questId);
    const std::vector<std::string>& getQuestTarget() const { return targets; }
    const std::vector<int>& getQuestTargetAmount() const { return Amount; }
    const std::string& getStatement() const { return quest; }
};

}  // namespace mw

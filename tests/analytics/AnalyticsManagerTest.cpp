/*
 * Pins down the texts that level events and menu clicks are reported under. The label tests call
 * the plain functions in levelevents and need no world, while the Analytics fixture loads
 * AnalyticsManager from a small scene and checks what its operations return, store and log.
 * Reports are told apart by these strings, so the comparisons are exact down to the spaces.
 */
#include "analytics/AnalyticsManager.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

using levelevents::Kind;

class Analytics : public WorldTest {};

TEST(AnalyticsLabels, EveryQuestRangeForStartRestartFailedAndSuccess) {
    const char* nest = "_NestMode_Character: ";
    const char* beach = "_BeachMode_Character: ";
    const char* sea = "_SeaMode_Character: ";
    const char* free = "_FreeMode_Character: ";
    // The ranges run from -3 to 30 without a gap. Outside the nest, beach and sea quests a start
    // or restart is labelled free mode, but a failure or success falls back to nest mode.
    struct Range {
        int from, to;
        const char* startLabel;
        const char* endLabel;
    } ranges[] = {{-3, -1, free, nest}, {0, 6, nest, nest}, {7, 9, free, nest},  {10, 17, beach, beach},
                  {18, 19, free, nest}, {20, 23, sea, sea}, {24, 30, free, nest}};
    for (const auto& r : ranges)
        for (int q = r.from; q <= r.to; ++q) {
            SCOPED_TRACE(q);
            EXPECT_STREQ(levelevents::modeLabel(Kind::Start, q), r.startLabel);
            EXPECT_STREQ(levelevents::modeLabel(Kind::Restart, q), r.startLabel);
            EXPECT_STREQ(levelevents::modeLabel(Kind::Failed, q), r.endLabel);
            EXPECT_STREQ(levelevents::modeLabel(Kind::Success, q), r.endLabel);
        }
}

TEST(AnalyticsLabels, PartsAreJoinedWithNothingBetween) {
    // The arguments are the level number, the quest and the character. The quest, 2 here, only
    // picks the mode and does not appear in the text.
    EXPECT_EQ(levelevents::eventName(Kind::Start, 3, 2, 1), "LevelStartNumber: 3_NestMode_Character: 1");
    EXPECT_EQ(levelevents::eventName(Kind::Restart, 1, 12, 5),
              "LevelRestartNumber: 1_BeachMode_Character: 5");
    EXPECT_EQ(levelevents::eventName(Kind::Failed, 1, 24, 1), "LevelFailedNumber: 1_NestMode_Character: 1");
    EXPECT_EQ(levelevents::eventName(Kind::Success, 4, 23, 2), "LevelSuccessNumber: 4_SeaMode_Character: 2");
    EXPECT_EQ(levelevents::eventName(Kind::Start, 1, 24, 1), "LevelStartNumber: 1_FreeMode_Character: 1");
}

TEST_F(Analytics, NamingOperationsGiveAndKeepTheirTexts) {
    load(R"({"objects": [{"name": "A", "components": [{"type": "AnalyticsManager"}]}]})");
    auto& m = *obj("A").getComponent<AnalyticsManager>();
    using M = AnalyticsManager;
    EXPECT_EQ(m.GetModeName(M::LevelModeType::SeaMode), "Sea Mode");
    // Each naming call also leaves its text in a field of the manager, which later code can read.
    EXPECT_EQ(m.modeType, "Sea Mode");
    EXPECT_EQ(m.GetModeName(M::LevelModeType::FreeMode), "Free Mode");
    EXPECT_EQ(m.GetBasicClick(M::ClickButton::MenuExit), "Main Menu Exit Button Click");
    EXPECT_EQ(m.GetBasicClick(M::ClickButton::StartOk), "Start Ok Button Click");
    EXPECT_EQ(m.buttonType, "Start Ok Button Click");
    EXPECT_EQ(m.GetFunModeName(M::FunModeType::inDoor), "Fun Mode In Door Start");
    EXPECT_EQ(m.funModeType, "Fun Mode In Door Start");
    EXPECT_EQ(m.GetPlayerColor(2), "Pink");
    EXPECT_EQ(m.currentPlayerColor, "Pink");
    EXPECT_EQ(static_cast<int>(M::PlayerColors::Brown), 4);

    m.InappPlayerNumber(4);
    // The two spaces before the colour belong to the text.
    EXPECT_TRUE(logged("Inapp Player Selected  Brown"));

    // Beach quests 10 to 17 become levels 1 to 8 and sea quests 20 to 23 become 1 to 4. A number
    // outside the function's own range comes back unchanged, as 18 does from both.
    struct Case {
        int num, beach, sea;
    } cases[] = {{9, 9, 9},    {10, 1, 10}, {17, 8, 17}, {18, 18, 18},
                 {19, 19, 19}, {20, 20, 1}, {23, 23, 4}, {24, 24, 24}};
    for (const auto& c : cases) {
        EXPECT_EQ(M::GetBeachLevel(c.num), c.beach) << c.num;
        EXPECT_EQ(M::GetSeaLevel(c.num), c.sea) << c.num;
    }
}

TEST_F(Analytics, ASecondManagerRemovesItsOwnObject) {
    load(R"({"objects": [{"name": "A", "components": [{"type": "AnalyticsManager"}]},
                        {"name": "B", "components": [{"type": "AnalyticsManager"}]}]})");
    // The duplicate is gone after a frame, together with its whole object, and the first manager
    // stays the instance.
    frames(1);
    EXPECT_EQ(AnalyticsManager::instance.get(), obj("A").getComponent<AnalyticsManager>());
    EXPECT_EQ(world.find("B"), nullptr);
}

}  // namespace
}  // namespace mw::test

/*
 * Checks the texts that level events and button clicks are reported under, and the mapping from
 * overall level numbers to numbers within a mode. Event names are built by free functions from a
 * kind, a level number, a mode and a character, so they are tested without a scene. The naming
 * operations live on a component that also stores the last text it gave, so those tests load one
 * into a world. The exact strings matter, spaces included, because a changed text would be a
 * different event.
 */
#include "analytics/AnalyticsManager.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

using levelevents::Kind;

class Analytics : public WorldTest {};

TEST(AnalyticsLabels, AModeNamesEveryEventAndNoModeReadsAsFreeThenNest) {
    struct Case {
        const char* mode;
        const char* startLabel;
        // Differs from the start label only when the mode is empty: starts and restarts then read
        // as FreeMode, failures and successes as NestMode.
        const char* endLabel;
    } cases[] = {{"NestMode", "_NestMode_Character: ", "_NestMode_Character: "},
                 {"SeaMode", "_SeaMode_Character: ", "_SeaMode_Character: "},
                 {"", "_FreeMode_Character: ", "_NestMode_Character: "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(levelevents::modeLabel(Kind::Start, c.mode), c.startLabel);
        EXPECT_EQ(levelevents::modeLabel(Kind::Restart, c.mode), c.startLabel);
        EXPECT_EQ(levelevents::modeLabel(Kind::Failed, c.mode), c.endLabel);
        EXPECT_EQ(levelevents::modeLabel(Kind::Success, c.mode), c.endLabel);
    }
}

TEST(AnalyticsLabels, PartsAreJoinedWithNothingBetween) {
    // The kind's prefix, the level, the mode label and the character follow one another directly:
    // "LevelStartNumber: " + 3 + "_NestMode_Character: " + 1.
    EXPECT_EQ(levelevents::eventName(Kind::Start, 3, "NestMode", 1),
              "LevelStartNumber: 3_NestMode_Character: 1");
    EXPECT_EQ(levelevents::eventName(Kind::Restart, 1, "BeachMode", 5),
              "LevelRestartNumber: 1_BeachMode_Character: 5");
    EXPECT_EQ(levelevents::eventName(Kind::Failed, 1, "", 1), "LevelFailedNumber: 1_NestMode_Character: 1");
    EXPECT_EQ(levelevents::eventName(Kind::Success, 4, "SeaMode", 2),
              "LevelSuccessNumber: 4_SeaMode_Character: 2");
    EXPECT_EQ(levelevents::eventName(Kind::Start, 1, "", 1), "LevelStartNumber: 1_FreeMode_Character: 1");
}

TEST_F(Analytics, NamingOperationsGiveAndKeepTheirTexts) {
    load(R"({"objects": [{"name": "A", "components": [{"type": "AnalyticsManager"}]}]})");
    auto& m = *obj("A").getComponent<AnalyticsManager>();
    using M = AnalyticsManager;
    // Each operation both returns its text and keeps it in a field, and a later call overwrites
    // the field. That is why `buttonType` below holds the second click's text.
    EXPECT_EQ(m.GetModeName(M::LevelModeType::SeaMode), "Sea Mode");
    EXPECT_EQ(m.modeType, "Sea Mode");
    EXPECT_EQ(m.GetModeName(M::LevelModeType::FreeMode), "Free Mode");
    EXPECT_EQ(m.GetBasicClick(M::ClickButton::MenuExit), "Main Menu Exit Button Click");
    EXPECT_EQ(m.GetBasicClick(M::ClickButton::StartOk), "Start Ok Button Click");
    EXPECT_EQ(m.buttonType, "Start Ok Button Click");
    EXPECT_EQ(m.GetFunModeName(M::FunModeType::inDoor), "Fun Mode In Door Start");
    EXPECT_EQ(m.funModeType, "Fun Mode In Door Start");
    // Colours are chosen by position, so the order of `PlayerColors` matters: 2 is Pink and 4 is
    // Brown.
    EXPECT_EQ(m.GetPlayerColor(2), "Pink");
    EXPECT_EQ(m.currentPlayerColor, "Pink");
    EXPECT_EQ(static_cast<int>(M::PlayerColors::Brown), 4);

    m.InappPlayerNumber(4);
    EXPECT_TRUE(logged("Inapp Player Selected  Brown"));

    // The rows sit on both sides of each range's ends. Beach levels 10 to 17 become 1 to 8 (17 - 9
    // = 8), and sea levels 20 to 23 become 1 to 4 (23 - 19 = 4). A number outside the range comes
    // back unchanged, so 18 stays 18 for both.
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
    // The frame gives the second manager's object time to be removed. The first one stays as
    // `instance`, and B goes as a whole object, not just its component.
    frames(1);
    EXPECT_EQ(AnalyticsManager::instance.get(), obj("A").getComponent<AnalyticsManager>());
    EXPECT_EQ(world.find("B"), nullptr);
}

}  // namespace
}  // namespace mw::test

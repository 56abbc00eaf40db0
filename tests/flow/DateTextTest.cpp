/*
 * Checks the date text that is saved and read back, the countdown text, and the clock that can be
 * pinned for tests. Parsing gives an empty result for text it refuses, so a test looks at the
 * result before using it.
 */
#include <gtest/gtest.h>

#include "gamecore/DateText.h"

namespace mw::test {
namespace {

using namespace std::chrono_literals;

TEST(DateText, WritesAndReadsBackToTheSecond) {
    for (const char* text : {"2030-06-15 12:00:00", "2024-02-29 23:59:59", "1999-12-31 00:00:01"}) {
        auto t = parseLocalDateTime(text);
        ASSERT_TRUE(t) << text;
        EXPECT_EQ(formatLocalDateTime(*t), text);
        // Fractions of a second are dropped, never rounded up to the next second.
        EXPECT_EQ(formatLocalDateTime(*t + 999ms), text);
    }
    // In mid-June, so that 24 hours land on the same time of the next day.
    auto t = *parseLocalDateTime("2030-06-15 12:00:00");
    EXPECT_EQ(formatLocalDateTime(t + 24h), "2030-06-16 12:00:00");
}

TEST(DateText, RejectsTextThatIsNotADateAndTime) {
    for (const char* text :
         {"", "garbage", "2030-06-15", "2030-06-15 12:00", "2030-06-15T12:00:00", "2030-13-01 00:00:00",
          "2030-02-30 10:00:00", "2030-06-15 24:00:00", "2030-06-15 12:60:00", "2030-06-15 12:00:61",
          "2030-06-15 12:00:00 ", "6/15/2030 12:00:00 PM", "2030-06-15 1a:00:00"})
        EXPECT_FALSE(parseLocalDateTime(text)) << '"' << text << '"';
}

// Hours wrap at a day: 26 h and 1 s leave 2 hours, shown as 2:0:1. Parts of a second are cut off,
// so 23:59:59.999 stays 23:59:59.
TEST(DateText, CountdownShowsHoursMinutesSecondsWithoutLeadingZerosOrDays) {
    struct Case {
        std::chrono::system_clock::duration left;
        const char* text;
    } cases[] = {{5h + 7min + 9s, "5:7:9"},
                 {23h + 59min + 59s + 999ms, "23:59:59"},
                 {0s, "0:0:0"},
                 {26h + 1s, "2:0:1"},
                 {10h + 10min + 10s, "10:10:10"}};
    for (const auto& c : cases)
        EXPECT_EQ(countdownText(c.left), c.text);
}

TEST(DateText, ThePinnedClockMovesOnlyWhenTold) {
    auto t = *parseLocalDateTime("2030-06-15 12:00:00");
    GameClock::set(t);
    EXPECT_EQ(GameClock::now(), t);
    GameClock::advance(24h);
    EXPECT_EQ(formatLocalDateTime(GameClock::now()), "2030-06-16 12:00:00");
    // The clock is shared by the whole process, so it must be let go before the next test. The
    // bound below is June 2010, which a normally set machine clock is well past.
    GameClock::useSystem();
    EXPECT_GT(GameClock::now(), t - (24h * 365 * 20));
}

}  // namespace
}  // namespace mw::test

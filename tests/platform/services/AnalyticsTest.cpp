/*
 * Takes the analytics service through one readiness check that succeeds and one that fails, then
 * compares what it kept in memory with what it wrote to disk. Both tests follow the same order:
 * start the check, wait for it to end, and only then read available() or log events that should
 * count. The service's state is global and outlives a fixture, so it is reset before and after
 * each test.
 */
#include <filesystem>

#include "platform/services/Analytics.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

class AnalyticsService : public WorldTest {
  protected:
    AnalyticsService() { analytics::reset(); }
    ~AnalyticsService() override { analytics::reset(); }
};

TEST_F(AnalyticsService, ReadyCheckCreatesTheAppAndEventsAreAppendedInOrder) {
    analytics::logEvent("before");  // not ready yet: dropped
    analytics::startReadinessCheck();
    analytics::waitForCheck();
    ASSERT_TRUE(analytics::available());
    analytics::logEvent("LevelStartNumber: 3_NestMode_Character: 1");
    analytics::logEvent("ad_impression", {{"ad_platform", std::string("admob")},
                                          {"ad_format", std::string("Rewarded")},
                                          {"currency", std::string("USD")},
                                          {"value", int64_t{5'000'000'123}}});
    auto file = dataDir.path / "analytics.jsonl";
    EXPECT_EQ(analytics::eventFile(), file);
    // The in-memory list and the parsed file go through the same checks, so a difference in order,
    // count or type between them shows up as a failure.
    for (const auto& events : {analytics::recorded(), analytics::readEventFile(file)}) {
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].name, "LevelStartNumber: 3_NestMode_Character: 1");
        EXPECT_TRUE(events[0].parameters.empty());
        const auto& p = events[1].parameters;
        ASSERT_EQ(p.size(), 4u);
        EXPECT_EQ(p[0].name, "ad_platform");
        EXPECT_EQ(p[1].name, "ad_format");
        EXPECT_EQ(p[2].name, "currency");
        EXPECT_EQ(p[3].name, "value");
        // std::get throws on the wrong alternative, so the type is asserted first. The value is
        // above the 32-bit limit of 4,294,967,295, so a narrowed integer would not compare equal.
        ASSERT_TRUE(std::holds_alternative<int64_t>(p[3].value));
        EXPECT_EQ(std::get<int64_t>(p[3].value), 5'000'000'123);
    }
    // One line per event; the integer is written as an integer.
    std::ifstream in(file);
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_NE(second.find("\"value\":5000000123"), std::string::npos) << second;
}

TEST_F(AnalyticsService, AFailedCheckLogsItsStatusAndLeavesAnalyticsOff) {
    // The data folder cannot be made below a plain file.
    dataDir.write("blocker", "x");
    // The folder must be set before the check starts, since the check is what tries to create it.
    Application::setDataDir(dataDir.path / "blocker" / "data");
    analytics::startReadinessCheck();
    analytics::waitForCheck();
    EXPECT_FALSE(analytics::available());
    EXPECT_TRUE(logged(std::string(analytics::kCheckFailedLine) + "UnavailableMissing"));
    analytics::logEvent("ignored");
    EXPECT_TRUE(analytics::recorded().empty());
}

}  // namespace
}  // namespace mw::test

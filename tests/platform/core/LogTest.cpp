#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "platform/core/Log.h"

namespace mw::test {
namespace {

// The save writer logs from its own thread while a script waits for a line on the main one:
// looking for it must never read the kept lines while they grow.
TEST(LogSink, FindingALineIsSafeWhileAnotherThreadLogs) {
    logsink::clear();
    logsink::setEcho(false, false, false);
    std::atomic<bool> go{true};
    std::thread writer([&] {
        for (int i = 0; i < 20000 && go; ++i)
            logDebug("line " + std::to_string(i));
        logDebug("the last line");
    });
    size_t cursor = 0;
    bool seen = false;
    while (!seen) {
        if (auto at = logsink::find("the last line", cursor)) {
            seen = true;
            EXPECT_GE(*at, 20000u);
        } else if (auto some = logsink::find("line ", cursor)) {
            cursor = *some + 1;
        }
    }
    go = false;
    writer.join();
    logsink::clear();
    logsink::setEcho(true, true, true);
}

}  // namespace
}  // namespace mw::test

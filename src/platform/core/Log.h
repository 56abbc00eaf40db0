#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mw {

// Debug lines are the game's own tracing: always kept for tests and scripts, printed only
// when asked for (--verbose).
enum class LogLevel { Info, Warning, Error, Debug };

struct LogLine {
    LogLevel level;
    std::string text;
};

void logInfo(std::string_view text);
void logWarning(std::string_view text);
void logError(std::string_view text);
void logDebug(std::string_view text);

// Everything logged is also kept here so tests and scripts can read it back.
namespace logsink {
// The kept lines as they stand: only while no other thread logs (single-threaded tests).
const std::vector<LogLine>& lines();
// A copy of the kept lines, safe while other threads log.
std::vector<LogLine> copy();
// The first line at or after `from` that holds `fragment`, safe while other threads log.
std::optional<size_t> find(std::string_view fragment, size_t from = 0);
bool contains(std::string_view fragment);
size_t count(std::string_view fragment);
void clear();
// stderr echo; on by default, tests turn it down to errors only.
void setEcho(bool info, bool warnings, bool errors);
// Debug lines reach stderr only when this is on; off by default.
void setDebugEcho(bool on);
}  // namespace logsink

}  // namespace mw

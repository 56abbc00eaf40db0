/*
 * Collects log lines in memory and echoes them to stderr, depending on their level. The four log
 * functions all go through write(), which stores the line and prints it under one mutex, so lines
 * from different threads don't mix. The logsink functions search, copy or clear the stored lines
 * and switch the echo.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <mutex>

namespace mw {
namespace {
std::mutex gMutex;
std::vector<LogLine> gLines;
// Indexed by LogLevel: info, warning, error, debug. A level that isn't echoed is still stored.
bool gEcho[4] = {true, true, true, false};

void write(LogLevel level, std::string_view text) {
    std::lock_guard lock(gMutex);
    gLines.push_back({level, std::string(text)});
    if (gEcho[static_cast<int>(level)]) {
        static const char* kPrefix[] = {"", "warning: ", "error: ", "debug: "};
        // A string_view need not end in a zero, hence the explicit length.
        std::fprintf(stderr, "%s%.*s\n", kPrefix[static_cast<int>(level)], static_cast<int>(text.size()),
                     text.data());
    }
}
}  // namespace

void logInfo(std::string_view text) {
    write(LogLevel::Info, text);
}
void logWarning(std::string_view text) {
    write(LogLevel::Warning, text);
}
void logError(std::string_view text) {
    write(LogLevel::Error, text);
}
void logDebug(std::string_view text) {
    write(LogLevel::Debug, text);
}

namespace logsink {
const std::vector<LogLine>& lines() {
    return gLines;
}
// Copied under the lock, so the caller can walk the result while other threads log.
std::vector<LogLine> copy() {
    std::lock_guard lock(gMutex);
    return gLines;
}
// Passing the last result plus one finds the next match.
std::optional<size_t> find(std::string_view fragment, size_t from) {
    std::lock_guard lock(gMutex);
    for (size_t i = from; i < gLines.size(); ++i)
        if (gLines[i].text.find(fragment) != std::string::npos) return i;
    return std::nullopt;
}
bool contains(std::string_view fragment) {
    // Takes no lock itself: count() does, and the mutex isn't recursive.
    return count(fragment) > 0;
}
size_t count(std::string_view fragment) {
    std::lock_guard lock(gMutex);
    size_t n = 0;
    for (const auto& l : gLines)
        if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
}
void clear() {
    std::lock_guard lock(gMutex);
    gLines.clear();
}
void setEcho(bool info, bool warnings, bool errors) {
    std::lock_guard lock(gMutex);
    gEcho[0] = info;
    gEcho[1] = warnings;
    gEcho[2] = errors;
}
void setDebugEcho(bool on) {
    std::lock_guard lock(gMutex);
    gEcho[3] = on;
}
}  // namespace logsink
}  // namespace mw

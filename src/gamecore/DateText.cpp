/*
 * Supplies the game's clock and converts times to and from fixed-width local text. now returns the
 * pinned time when gPinned is set and the system clock otherwise. The formatter and the parser
 * share one 19-character layout, so for four-digit years the parser accepts what the formatter
 * writes.
 */
#include "gamecore/DateText.h"

#include <cstdio>
#include <ctime>

namespace mw {
namespace {
std::optional<LocalTime> gPinned;
}

LocalTime GameClock::now() {
    return gPinned ? *gPinned : std::chrono::system_clock::now();
}
void GameClock::set(LocalTime t) {
    gPinned = t;
}
void GameClock::advance(std::chrono::system_clock::duration d) {
    // If unpinned, this pins the clock at the system time plus d; from then on it stands still
    // until moved again or released.
    gPinned = now() + d;
}
void GameClock::useSystem() {
    gPinned.reset();
}

std::string formatLocalDateTime(LocalTime t) {
    // Whole seconds, rounded down so a fraction never lands on the next second.
    std::time_t secs = std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(t));
    std::tm tm{};
    localtime_r(&secs, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

std::optional<LocalTime> parseLocalDateTime(const std::string& text) {
    if (text.size() != 19) return std::nullopt;
    // Fixed positions: digits everywhere but the separators.
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        bool sep = i == 4 || i == 7 || i == 10 || i == 13 || i == 16;
        if (sep) {
            char want = i == 10 ? ' ' : (i < 10 ? '-' : ':');
            if (c != want) return std::nullopt;
        } else if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    auto num = [&](size_t at, size_t n) {
        int v = 0;
        for (size_t i = 0; i < n; ++i)
            v = v * 10 + (text[at + i] - '0');
        return v;
    };
    int year = num(0, 4), mon = num(5, 2), day = num(8, 2), hour = num(11, 2), min = num(14, 2),
        sec = num(17, 2);
    if (mon < 1 || mon > 12 || day < 1 || hour > 23 || min > 59 || sec > 59) return std::nullopt;
    auto ymd = std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(mon)} /
               std::chrono::day{static_cast<unsigned>(day)};
    // Catches days the month lacks: 2023-02-29 passes the range test above but not this one, and
    // mktime would turn it into March 1.
    if (!ymd.ok()) return std::nullopt;
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = mon - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = min;
    tm.tm_sec = sec;
    tm.tm_isdst = -1;  // let the zone rules decide, as the writer's local time did
    std::time_t secs = std::mktime(&tm);
    // mktime reports failure as -1, which is also the real second just before the epoch, so in
    // these two years it is taken as a time.
    if (secs == static_cast<std::time_t>(-1) && !(year == 1969 || year == 1970)) return std::nullopt;
    return std::chrono::system_clock::from_time_t(secs);
}

std::string countdownText(std::chrono::system_clock::duration left) {
    // Parts truncate toward zero, like the components of a time span.
    auto total = std::chrono::duration_cast<std::chrono::seconds>(left).count();
    // 90061 seconds are 1 day, 1 hour, 1 minute and 1 second, giving 1:1:1; a span of -5 seconds
    // gives 0:0:-5.
    long long h = (total / 3600) % 24, m = (total / 60) % 60, s = total % 60;
    return std::to_string(h) + ":" + std::to_string(m) + ":" + std::to_string(s);
}

}  // namespace mw

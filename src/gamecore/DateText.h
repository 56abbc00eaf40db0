#pragma once

// Local date and time as saved text ("Firstdate"): "YYYY-MM-DD HH:MM:SS", to the second.
// The menu and the wardrobe both write and read it through these two functions.

#include <chrono>
#include <optional>
#include <string>

namespace mw {

using LocalTime = std::chrono::system_clock::time_point;

// The wall clock the game reads. Tests can pin it and move it on.
class GameClock {
  public:
    static LocalTime now();
    static void set(LocalTime t);
    static void advance(std::chrono::system_clock::duration d);
    // Back to the system clock.
    static void useSystem();
};

std::string formatLocalDateTime(LocalTime t);
// Nothing for text that is not a complete date and time in the form above (or out of range).
std::optional<LocalTime> parseLocalDateTime(const std::string& text);

// "H:M:S" of a span, each part a plain number; whole days are left out of the hours.
std::string countdownText(std::chrono::system_clock::duration left);

}  // namespace mw

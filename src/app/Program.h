#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace mw {
// The whole program behind main(): options, headless or window loop, dumps, validation.
// Exit codes: 0 done, 1 failed (a script, a load, a file), 2 bad options, and the two below.
int runProgram(int argc, char** argv);

// Another copy of the game runs on the same data folder; nothing was touched.
inline constexpr int kExitAlreadyRunning = 3;
// The run ended with progress the disk would not take.
inline constexpr int kExitUnsaved = 4;

// "WxH" (e.g. "2340x1080") as a window size, each side from 320 to 8192 pixels; false with the
// reason in `error` otherwise.
bool parseWindowSize(std::string_view text, int& width, int& height, std::string& error);

// The scenes of the build list (content/build.json) in order; empty when it cannot be read.
std::vector<std::string> buildScenes(const std::filesystem::path& content);
}  // namespace mw

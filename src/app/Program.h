#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace mw {
// The whole program behind main(): options, headless or window loop, dumps, validation.
int runProgram(int argc, char** argv);

// "WxH" (e.g. "2340x1080") as a window size, each side from 320 to 8192 pixels; false with the
// reason in `error` otherwise.
bool parseWindowSize(std::string_view text, int& width, int& height, std::string& error);

// The scenes of the build list (content/build.json) in order; empty when it cannot be read.
std::vector<std::string> buildScenes(const std::filesystem::path& content);
}  // namespace mw

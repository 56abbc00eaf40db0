#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace mw {
// Where the game's content was found, or where it was looked for in vain.
struct ContentLookup {
    std::filesystem::path dir;       // empty when nothing fit
    std::vector<std::string> tried;  // each place looked at, with why it did not fit
};

// `--content` wins when given (it must be a folder that can be read). Otherwise the installed
// folder relative to the program (bin/../share/marlowind), then, in a build tree, the source
// tree's content named in the file the build writes beside the program. An automatic
// candidate counts only when it holds build.json, so a stray folder is not taken for it.
ContentLookup findContent(const std::string& given, const std::filesystem::path& programDir);

// One line for the player: where it looked and why none fitted.
std::string describeMissingContent(const ContentLookup& lookup);
}  // namespace mw

#pragma once

// Runs a program as CI and a player do, without a shell between: the arguments go as they are
// (no quoting), and its output, standard error included, comes back as text.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace mw::test {

struct ProgramRun {
    int code = -1;       // the exit status; -1 when it did not exit by itself (a signal)
    std::string output;  // stdout and stderr, interleaved as written
};

// Variables to set (a value) or to take away (nullopt) for the child alone.
using EnvChanges = std::vector<std::pair<std::string, std::optional<std::string>>>;

// `program` is a path, or a name looked up on PATH.
ProgramRun runCommand(const std::string& program, const std::vector<std::string>& args,
                      const EnvChanges& env = {});
// The game's own program, built beside the tests.
ProgramRun runGame(const std::vector<std::string>& args, const EnvChanges& env = {});
// The game headless on the source tree's content, saving into `dataDir`, then `args`.
ProgramRun runGameHeadless(const std::string& dataDir, const std::vector<std::string>& args,
                           const EnvChanges& env = {});

}  // namespace mw::test

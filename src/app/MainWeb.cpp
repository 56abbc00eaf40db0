#include <cstdlib>
#include <string>
#include <vector>

#include "app/Program.h"
#include "app/WebPage.h"

// The page's program: a window on the page's canvas, the save in the browser's storage.
//
// The browser's frame loop keeps the program's state on the stack of runProgram(), which
// stays as it is once the loop starts (the frame loop leaves by an exception that restores
// the stack only where a caller has cleanups). So main() itself holds nothing that needs
// one: its arguments live in static storage.

namespace {

std::vector<std::string> gArgs;
std::vector<char*> gArgv;

void makeArguments() {
    // The content is packed beside the page and mounted at /content before main() runs.
    gArgs = {"marlowind", "--data-dir", mw::web::kDataDir, "--content", "/content"};
    // The page passes extra options (tests: a scene to start in), one per line.
    if (const char* extra = std::getenv("MW_ARGS"); extra && *extra) {
        std::string rest = extra;
        for (size_t at = 0; at < rest.size();) {
            size_t end = rest.find('\n', at);
            if (end == std::string::npos) end = rest.size();
            if (end > at) gArgs.push_back(rest.substr(at, end - at));
            at = end + 1;
        }
    }
    for (auto& a : gArgs)
        gArgv.push_back(a.data());
    gArgv.push_back(nullptr);
}

}  // namespace

int main() {
    setenv("SDL_VIDEODRIVER", "emscripten", 1);
    mw::web::installPageServices();
    makeArguments();
    return mw::runProgram(static_cast<int>(gArgs.size()), gArgv.data());
}

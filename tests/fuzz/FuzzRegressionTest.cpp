#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "fuzz/FuzzTargets.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

namespace fs = std::filesystem;

// Every input a fuzzer once tripped over, replayed through the entry point that found it;
// under the ASan preset any memory or undefined-behaviour fault fails the run.
TEST(FuzzRegressions, EveryKeptInputRunsCleanly) {
    const fs::path root = fs::path(MW_SOURCE_CONTENT_DIR).parent_path() / "tests/fuzz/regressions";
    size_t replayed = 0;
    for (const auto& t : fuzz::targets()) {
        fs::path dir = root / t.name;
        if (!fs::is_directory(dir)) continue;
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.is_regular_file()) files.push_back(e.path());
        std::sort(files.begin(), files.end());
        for (const auto& f : files) {
            SCOPED_TRACE(f.filename().string());
            std::string bytes = readAll(f);
            t.run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            ++replayed;
        }
    }
    logsink::setEcho(true, true, true);
    EXPECT_GT(replayed, 0u) << "no inputs under " << root;
}

}  // namespace
}  // namespace mw::test

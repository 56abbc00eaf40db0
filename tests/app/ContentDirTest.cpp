/*
 * Checks where the program looks for its content folder and what it says when it finds none. A
 * folder given on the command line is taken or refused on its own. Without one, the installed
 * folder beside `bin` is tried, then the folder named in the `source-content` marker file, and
 * both must hold a build.json. Each refused place is noted with its reason, and the message for
 * the user is made from those notes.
 */
#include <gtest/gtest.h>

#include "app/ContentDir.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

// Puts the refused places into one text, so a check can search them all at once and a failure
// prints them.
std::string joined(const ContentLookup& l) {
    std::string s;
    for (auto& t : l.tried)
        s += t + "\n";
    return s;
}

// An installed tree (bin/ beside share/marlowind/) and a build tree's marker, in every mix.
TEST(ContentDir, OrderIsContentOptionThenInstalledThenBuildTree) {
    // `source` lies outside `tree`, so it can be reached only through the marker or the option,
    // not by its position beside `bin`.
    TempDir tree, source;
    const auto bin = tree.path / "bin";
    const auto installed = tree.path / "share/marlowind";
    std::filesystem::create_directories(bin);
    source.write("build.json", R"({"scenes": []})");
    struct Case {
        const char* name;
        bool installedHasBuildList, marker;
        std::string given;
        std::filesystem::path want;  // empty: nothing found
        // Fragments that must appear among the refused places.
        std::vector<std::string> said;
    } cases[] = {
        {"installed first", true, true, "", installed, {}},
        {"build tree when nothing is installed", false, true, "", source.path, {}},
        {"--content wins over both", true, true, source.path.string(), source.path, {}},
        {"--content needs no build list", true, true, bin.string(), bin, {}},
        {"a missing --content is not replaced",
         true,
         true,
         (tree.path / "none").string(),
         {},
         {"none (--content: "}},
        {"neither", false, false, "", {}, {installed.string() + " (no such folder)"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one tree, so whatever the previous one wrote must go. The last case also
        // needs the folder itself gone to get "no such folder".
        std::filesystem::remove_all(installed);
        std::filesystem::remove(bin / "source-content");
        if (c.installedHasBuildList) tree.write("share/marlowind/build.json", "{}");
        // The marker ends in a newline here and has none in the next test. Both must give the
        // plain path.
        if (c.marker) tree.write("bin/source-content", source.path.string() + "\n");
        ContentLookup l = findContent(c.given, bin);
        EXPECT_EQ(l.dir, c.want) << joined(l);
        for (auto& s : c.said)
            EXPECT_NE(joined(l).find(s), std::string::npos) << joined(l);
    }
}

TEST(ContentDir, AFolderWithoutABuildListIsNotTakenAndTheMessageNamesEveryPlace) {
    TempDir tree, stray;
    std::filesystem::create_directories(tree.path / "bin");
    // The installed folder exists and even has a scenes folder, but without build.json it must be
    // passed over. The stray folder named by the marker fails for the same reason.
    std::filesystem::create_directories(tree.path / "share/marlowind/scenes");
    tree.write("bin/source-content", stray.path.string());
    ContentLookup l = findContent("", tree.path / "bin");
    EXPECT_TRUE(l.dir.empty());
    const std::string said = describeMissingContent(l);
    EXPECT_NE(said.find((tree.path / "share/marlowind").string() + " (no readable build.json)"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find(stray.path.string() + " (no readable build.json)"), std::string::npos) << said;
}

}  // namespace
}  // namespace mw::test

// The program as a player or CI runs it.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/core/Reflect.h"
#include "support/RunProgram.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

using Args = std::vector<std::string>;

// The left list is taken by value, so the append works on a copy and the caller's list is
// unchanged; the verbose test relies on this to extend a const list.
Args operator+(Args a, const Args& more) {
    a.insert(a.end(), more.begin(), more.end());
    return a;
}

std::string joined(const Args& a) {
    std::string s;
    for (auto& w : a)
        s += (s.empty() ? "" : " ") + w;
    return s;
}

class Program : public ::testing::Test {
  public:
    // GoogleTest builds a new fixture for each test, so content and saves don't carry over between
    // tests. Runs within one test do share these folders.
    TempDir content, data, out;
    Args common() {
        return {"--headless", "--content", content.path.string(), "--data-dir", data.path.string()};
    }
};

TEST_F(Program, HeadlessRunWritesTheLiveSceneAsJson) {
    // The space in the scene's name checks that it survives both as a file name and as a single
    // command-line argument.
    content.write("scenes/Test Scene.json", R"({"objects": [{"name": "Rock", "tag": "Player",
        "transform": {"position": [1, 2, 3]}, "children": [{"name": "Pebble", "active": false}]}]})");
    auto dump = out.path / "out.json";
    ProgramRun r =
        runGame(common() + Args{"--scene", "Test Scene", "--seconds", "2", "--dump", dump.string()});
    // A failed run may leave no dump, so the test stops here with the program's output instead of
    // failing on the parse below.
    ASSERT_EQ(r.code, 0) << r.output;
    std::ifstream in(dump);
    Json d = Json::parse(in);
    EXPECT_EQ(d["scene"], "Test Scene");
    EXPECT_EQ(d["frame"], 121);  // the loading frame, then two seconds at 60 frames a second
    EXPECT_EQ(d["objects"][0]["name"], "Rock");
    EXPECT_EQ(d["objects"][0]["transform"]["position"][2], 3.0);
    EXPECT_EQ(d["objects"][0]["children"][0]["active"], false);
    // The scene sets no preference, yet the store must exist in the folder given by --data-dir.
    EXPECT_TRUE(std::filesystem::exists(data.path / "prefs.sqlite"));
}

TEST_F(Program, ExitCodesTellWhatWentWrong) {
    content.write("scenes/Good.json", R"({"objects": []})");
    // Kept out of build.json, so only the case that names it with --scene loads it as a scene;
    // --validate must still report it.
    content.write("scenes/Bad.json", R"({"objects": [{"components": [{"type": "NoSuchThing"}]}]})");
    content.write("build.json", R"({"scenes": ["Good"]})");
    struct Case {
        Args args;
        // In these cases 1 means a scene is missing or faulty, and 2 means the command line or
        // content folder is unusable.
        int code;
        // An empty string is found at position 0 in any output, so the successful case checks only
        // its exit code.
        std::string says;
    } cases[] = {
        {common() + Args{"--frames", "3"}, 0, ""},
        {common() + Args{"--scene", "Missing", "--frames", "1"}, 1, "no such scene \"Missing\""},
        {common() + Args{"--scene", "Bad", "--frames", "1"}, 1, "unknown component type \"NoSuchThing\""},
        {common() + Args{"--frames", "x"}, 2, "bad --frames"},
        {common() + Args{"--bogus"}, 2, "unknown option --bogus"},
        {common() + Args{"--window", "100x100", "--frames", "1"}, 2,
         "bad --window 100x100: each side must be from 320"},
        {common() + Args{"--window", "wide", "--frames", "1"}, 2, "bad --window wide: expected WIDTHxHEIGHT"},
        {common() + Args{"--window"}, 2, "--window needs a value"},
        {{"--validate", "--content", content.path.string()},
         1,
         "scenes/Bad.json: /objects/0/components/0/type"},
        {{"--headless", "--frames", "1", "--content", (content.path / "none").string()},
         2,
         "cannot find the game's content; looked in " + (content.path / "none").string()},
        {{"--validate", "--content", (content.path / "none").string()}, 2, "cannot find the game's content"},
    };
    for (auto& c : cases) {
        // Names the failing command line, since the cases share the same assertions and a failed
        // one doesn't stop the rest.
        SCOPED_TRACE(joined(c.args));
        ProgramRun r = runGame(c.args);
        EXPECT_EQ(r.code, c.code) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
}

// The off-screen surface of a headless screenshot takes the window size.
TEST_F(Program, WindowSizeSetsTheScreenshotSize) {
    content.write("scenes/Empty.json", R"({"objects": []})");
    auto shot = out.path / "shot.png";
    // Mesa's software driver keeps allocations LeakSanitizer can't see freed (as for the GL tests).
    ProgramRun r = runGame(common() + Args{"--scene", "Empty", "--frames", "2", "--window", "640x360",
                                           "--screenshot", shot.string()},
                           {{"ASAN_OPTIONS", "detect_leaks=0"}});
    ASSERT_EQ(r.code, 0) << r.output;
    std::string png = readAll(shot);
    // The height occupies bytes 20 to 23, so 24 bytes is the least that both reads below need.
    ASSERT_GE(png.size(), 24u);
    // PNG stores integers high byte first. Each char goes through uint8_t because a signed 0x80
    // would otherwise widen to 0xFFFFFF80. For 640 the bytes are 00 00 02 80, giving 2 * 256 +
    // 128.
    auto be32 = [&](size_t at) {
        return (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
               (uint32_t(uint8_t(png[at + 2])) << 8) | uint32_t(uint8_t(png[at + 3]));
    };
    EXPECT_EQ(be32(16), 640u);  // the header chunk's width and height
    EXPECT_EQ(be32(20), 360u);
}

TEST_F(Program, HelpListsTheOptionsAndTheScenes) {
    // No --content is passed, so the scenes expected below don't come from this fixture's folder.
    ProgramRun r = runGame({"--help"});
    EXPECT_EQ(r.code, 0) << r.output;
    // The newline pins the end of each scene's line, and a name containing a space must appear in
    // quotes.
    for (const char* says :
         {"--window WxH", "--verbose", "--script FILE", "  MainMenu\n", "  \"Class Selection\"\n"})
        EXPECT_NE(r.output.find(says), std::string::npos) << says << " in\n" << r.output;
}

// The game's own debug lines stay off the terminal unless asked for, but a script still sees them.
TEST_F(Program, DebugLinesArePrintedOnlyWhenVerboseButScriptsAlwaysSeeThem) {
    // Clicking Btn invokes UpdateScore on the Score object, which is what should log the line the
    // script waits for.
    content.write("scenes/Menu.json", R"({"objects": [
        {"name": "Score", "components": [{"type": "ScoreManager"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
            {"name": "Btn", "components": [{"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "Image"},
                {"type": "Button", "onClick": [{"target": "Score", "component": "ScoreManager", "op": "UpdateScore"}]}]}]}]})");
    content.write("build.json", R"({"scenes": ["Menu"]})");
    // The script itself fails if the line never reaches it, so a zero exit code from the quiet run
    // proves the line was logged though not printed.
    content.write("play.json", R"([{"click": "Canvas/Btn"}, {"waitLog": "yes call", "timeout": 1},
        {"expectLog": "yes call"}])");
    // Both runs start from this list, so --verbose is the only difference in their arguments.
    const Args run = common() + Args{"--script", (content.path / "play.json").string(), "--seconds", "5"};
    ProgramRun quiet = runGame(run);
    EXPECT_EQ(quiet.code, 0) << quiet.output;
    EXPECT_NE(quiet.output.find("script passed"), std::string::npos) << quiet.output;
    EXPECT_EQ(quiet.output.find("yes call"), std::string::npos) << quiet.output;
    ProgramRun verbose = runGame(run + Args{"--verbose"});
    EXPECT_EQ(verbose.code, 0) << verbose.output;
    EXPECT_NE(verbose.output.find("debug: yes call"), std::string::npos) << verbose.output;
}

}  // namespace
}  // namespace mw::test

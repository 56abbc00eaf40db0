// The program itself, headless with a renderer: a screenshot taken in the fun mode is saved
// at the screen's size, its panel picture is 960x540, and the share copies it into the
// pictures folder and writes one outbox line.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/render/Texture.h"
#include "support/RunProgram.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

const Json* findNode(const Json& objects, const std::string& path) {
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (const Json& o : objects) {
        if (o.value("name", "") != head) continue;
        if (slash == std::string::npos) return &o;
        return o.contains("children") ? findNode(o["children"], path.substr(slash + 1)) : nullptr;
    }
    return nullptr;
}

TEST(PhotoShareRoute, ScreenshotIsSavedAtScreenSizeAndSharedIntoThePictures) {
    TempDir data, out;
    const auto pictures = out.path / "Pictures";
    const std::string dump = (out.path / "dump.json").string();
    const ProgramRun run = runGameHeadless(
        data.path.string(),
        {"--script", std::string(MW_SOURCE_CONTENT_DIR) + "/../tests/e2e/funmode/photo-share.json",
         "--seconds", "30", "--window", "800x450", "--screenshot", (out.path / "last.png").string(), "--dump",
         dump},
        // The GL driver (loaded at run time) keeps allocations LeakSanitizer can't see freed, as
        // in the window tests.
        {{"ASAN_OPTIONS", "detect_leaks=0"}, {"XDG_PICTURES_DIR", pictures.string()}});
    ASSERT_EQ(run.code, 0) << run.output;

    const auto shot = data.path / "SeagullGameScreenShot" / "SeagullScreenShot.png";
    Texture png;
    std::string err;
    ASSERT_TRUE(image::decode(readAll(shot), png, err)) << err;
    EXPECT_EQ(png.width, 800);
    EXPECT_EQ(png.height, 450);

    const Json scene = Json::parse(readAll(dump));
    const Json* extras = findNode(scene["objects"], "FunExtras");
    ASSERT_NE(extras, nullptr);
    bool seen = false;
    for (const Json& c : (*extras)["components"])
        if (c.value("type", "") == "ScreenshotTaker") {
            seen = true;
            EXPECT_EQ(c["panelWidth"], 960) << c.dump();
            EXPECT_EQ(c["panelHeight"], 540);
            EXPECT_EQ(c["latestPath"], shot.string());
        }
    EXPECT_TRUE(seen);

    // One share line carrying the file, and the copy beside the other pictures.
    const std::string outbox = readAll(data.path / "outbox.jsonl");
    ASSERT_EQ(std::count(outbox.begin(), outbox.end(), '\n'), 1) << outbox;
    const Json line = Json::parse(outbox);
    EXPECT_EQ(line["share"], "picture");
    EXPECT_EQ(line["stream"], "file://" + shot.string());
    size_t copies = 0;
    for (auto& e : std::filesystem::directory_iterator(pictures / "Marlowind")) {
        ++copies;
        EXPECT_EQ(readAll(e.path()), readAll(shot));
    }
    EXPECT_EQ(copies, 1u);
}

}  // namespace
}  // namespace mw::test

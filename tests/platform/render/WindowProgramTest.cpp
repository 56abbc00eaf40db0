/*
 * Runs the built game binary as a child process and judges it by its exit code and the PNG it
 * leaves in a temporary folder. One case runs it under a virtual X display, the other passes
 * nullopt for both display variables; each expects a 1280x720 picture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/render/Texture.h"
#include "support/RunProgram.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

bool haveXvfbRun() {
    return runCommand("sh", {"-c", "command -v xvfb-run"}).code == 0;
}

Texture readPng(const std::filesystem::path& p) {
    std::string err;
    // A failed load becomes a default Texture and err is dropped, so a missing picture shows only
    // in the caller's size checks.
    auto t = Texture::load(p, err);
    return t ? *t : Texture{};
}

TEST(WindowProgram, UnderXvfbItDrawsFramesWritesAScreenshotAndQuits) {
    if (!haveXvfbRun()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    auto shot = dir.path / "s.png";
    const ProgramRun run =
        runCommand("xvfb-run",
                   {"-a", "-s", "-screen 0 1600x900x24", MW_BINARY, "--scene", "Demo", "--seconds", "3",
                    "--screenshot", shot.string(), "--data-dir", (dir.path / "data").string()},
                   {{"SDL_VIDEODRIVER", std::nullopt}});
    ASSERT_EQ(run.code, 0) << run.output;
    Texture t = readPng(shot);
    // Fatal, because the pixel reads below need columns up to 640 and rows up to 715 to exist.
    ASSERT_EQ(t.width, 1280);
    ASSERT_EQ(t.height, 720);
    // The demo's sky at the top, its grass at the bottom.
    Color top = t.pixel(640, 4), bottom = t.pixel(640, 715);
    EXPECT_GT(top.b, top.r);
    EXPECT_GT(bottom.g, bottom.b);
}

TEST(WindowProgram, HeadlessScreenshotRendersOffscreenWithoutADisplay) {
    TempDir dir;
    auto shot = dir.path / "h.png";
    const ProgramRun run = runGame({"--headless", "--scene", "Demo", "--frames", "10", "--screenshot",
                                    shot.string(), "--data-dir", (dir.path / "data").string()},
                                   {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}});
    ASSERT_EQ(run.code, 0) << run.output;
    Texture t = readPng(shot);
    EXPECT_EQ(t.width, 1280);
    EXPECT_EQ(t.height, 720);
}

}  // namespace
}  // namespace mw::test

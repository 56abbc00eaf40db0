/*
 * Runs the built program as a child process through the shell and judges it by its exit status and
 * the PNG screenshot it leaves behind. One test gives it a virtual X display, the other takes the
 * display variables away, and both keep their output in a TempDir.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/render/Texture.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

bool haveXvfbRun() {
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

// A failed load drops its message and gives a default Texture, so the callers' size checks are
// what report a missing or unreadable file.
Texture readPng(const std::filesystem::path& p) {
    std::string err;
    auto t = Texture::load(p, err);
    return t ? *t : Texture{};
}

TEST(WindowProgram, UnderXvfbItDrawsFramesWritesAScreenshotAndQuits) {
    if (!haveXvfbRun()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    auto shot = dir.path / "s.png";
    // An inherited SDL_VIDEODRIVER could steer SDL away from the virtual display, so it is unset;
    // -a lets xvfb-run pick a free display number.
    std::string cmd = "env -u SDL_VIDEODRIVER xvfb-run -a -s '-screen 0 1600x900x24' '" MW_BINARY
                      "' --scene Demo --seconds 3 --screenshot '" +
                      shot.string() + "' --data-dir '" + (dir.path / "data").string() + "' 2>'" +
                      (dir.path / "err.txt").string() + "'";
    int rc = std::system(cmd.c_str());
    ASSERT_EQ(rc, 0) << "see " << (dir.path / "err.txt");
    Texture t = readPng(shot);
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
    std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY '" MW_BINARY
                      "' --headless --scene Demo --frames 10 "
                      "--screenshot '" +
                      shot.string() + "' --data-dir '" + (dir.path / "data").string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    Texture t = readPng(shot);
    EXPECT_EQ(t.width, 1280);
    EXPECT_EQ(t.height, 720);
}

}  // namespace
}  // namespace mw::test

// The photo controls played through the program itself, headless with a renderer, each on a
// fresh install: a selfie during a level, the fun mode's album, and a photo of the scene alone.
// The pictures go to a pictures folder of the test's own.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/render/Texture.h"
#include "support/RunProgram.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

const std::string kPhotoScripts = std::string(MW_SOURCE_CONTENT_DIR) + "/../tests/e2e/photos/";

class PhotoRoutes : public ::testing::Test {
  protected:
    TempDir data, out;
    std::filesystem::path pictures() const { return out.path / "Pictures"; }
    std::filesystem::path lastFrame() const { return out.path / "last.png"; }

    void play(const std::string& script) {
        const ProgramRun run = runGameHeadless(
            data.path.string(),
            {"--script", kPhotoScripts + script, "--seconds", "120", "--window", "640x360", "--screenshot",
             lastFrame().string()},
            // The GL driver keeps allocations LeakSanitizer can't see freed, as in the window tests.
            {{"ASAN_OPTIONS", "detect_leaks=0"}, {"XDG_PICTURES_DIR", pictures().string()}});
        ASSERT_EQ(run.code, 0) << script << "\n" << run.output;
        EXPECT_NE(run.output.find("script passed"), std::string::npos) << run.output;
    }
    // The gallery's pictures whose names start with `prefix`, oldest first.
    std::vector<std::filesystem::path> saved(const std::string& prefix) const {
        std::vector<std::filesystem::path> files;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(pictures() / "Marlowind", ec))
            if (e.path().filename().string().rfind(prefix, 0) == 0) files.push_back(e.path());
        std::sort(files.begin(), files.end());
        return files;
    }
    static Texture decoded(const std::filesystem::path& file) {
        Texture t;
        std::string err;
        EXPECT_TRUE(image::decode(readAll(file), t, err)) << file << ": " << err;
        return t;
    }
    size_t mediaScans() const {
        const std::string outbox = readAll(data.path / "outbox.jsonl");
        size_t n = 0;
        for (size_t at = outbox.find("MediaScanFile"); at != std::string::npos;
             at = outbox.find("MediaScanFile", at + 1))
            ++n;
        return n;
    }
};

TEST_F(PhotoRoutes, ASelfieDuringALevelIsSavedToTheGallery) {
    play("level-selfie.json");
    const auto files = saved("Marlowind_Selfie_");
    ASSERT_EQ(files.size(), 1u);
    const Texture shot = decoded(files[0]);
    EXPECT_EQ(shot.width, 640);
    EXPECT_EQ(shot.height, 360);
    EXPECT_EQ(mediaScans(), 1u);
}

TEST_F(PhotoRoutes, TheAlbumKeepsEachNewPicture) {
    play("album-new-picture.json");
    EXPECT_EQ(saved("Marlowind_Album_").size(), 2u);
    EXPECT_EQ(mediaScans(), 2u);
}

TEST_F(PhotoRoutes, TheSavedPhotoHoldsNoBannerExitOrCounter) {
    play("photo-without-ui.json");
    const Texture photo = decoded(data.path / "SeagullGameScreenShot" / "SeagullScreenShot.png");
    const Texture screen = decoded(lastFrame());
    ASSERT_EQ(photo.width, screen.width);
    // The Exit control, top right: red on the screen, the sky behind it in the photo.
    const int x = photo.width * 1170 / 1280, y = photo.height * 53 / 720;
    const Color onScreen = screen.pixel(x, y), inPhoto = photo.pixel(x, y);
    EXPECT_GT(onScreen.r, 0.7f);
    EXPECT_LT(onScreen.b, 0.5f);
    EXPECT_LT(inPhoto.r, inPhoto.b) << "the photo shows Exit";
}

}  // namespace
}  // namespace mw::test

// The desktop share sheet: pictures go to the pictures folder, text to the clipboard, and
// every share is one line of the outbox. Nothing is really opened.

#include <nlohmann/json.hpp>

#include "funmode/DuckFeatures.h"
#include "photos/GallerySaver.h"
#include "photos/ScreenshotTaker.h"
#include "photos/ShareNotice.h"
#include "photos/sharetext.h"
#include "platform/device/LinkOpener.h"
#include "platform/device/ShareSheet.h"
#include "platform/ui/Graphic.h"
#include "support/SmallDisk.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

// Both sharing components point at the same notice, so its text and its Open button tell what the
// last share did. Photo and Notice start inactive, which lets the tests see whether something
// opened them.
const char* kShareScene = R"({"objects": [
  {"name": "Hub", "components": [{"type": "DuckFeatures", "Feature_Buttons": ["Bar"]}]},
  {"name": "Bar"},
  {"name": "Shot", "components": [{"type": "AudioSource"},
    {"type": "ScreenshotTaker", "SelfieTaken": "Photo", "MainCam": "Cam",
     "Notice": {"path": "Notice", "component": "ShareNotice"}},
    {"type": "sharetext", "Notice": {"path": "Notice", "component": "ShareNotice"}}]},
  {"name": "Cam", "components": [{"type": "Camera"}]},
  {"name": "Photo", "active": false},
  {"name": "Notice", "active": false, "components": [{"type": "ShareNotice",
     "Message": {"path": "Notice/Text", "component": "Text"}, "OpenFolderButton": "Notice/Open"}],
   "children": [{"name": "Text", "components": [{"type": "Text"}]}, {"name": "Open"}]}]})";

// Turns the ways out of the program into records: the pictures folder lies in the test's data
// directory, started commands go to spawned and copied text to clipboard. No window is opened, so
// nothing is drawn, and tests that need a capture put its file in place themselves.
class Share : public WorldTest {
  protected:
    void SetUp() override {
        pictures = dataDir.path / "pics";
        setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
        // Returning true tells the caller that the command started, though it was only noted down.
        links::setSpawner([this](const std::vector<std::string>& argv) {
            spawned.push_back(argv);
            return true;
        });
        share::setClipboardWriter([this](const std::string& t) {
            clipboard = t;
            return true;
        });
        load(kShareScene);
        frames(1);
        taker = obj("Shot").getComponent<ScreenshotTaker>();
    }
    void TearDown() override {
        unsetenv("XDG_PICTURES_DIR");
        // Both replacements hold a pointer to this fixture, so they must be taken out before it is
        // destroyed.
        links::resetSpawner();
        share::resetClipboardWriter();
    }
    // Parses one JSON value for each line that ends in a newline: a text of two such lines gives
    // two entries, and a tail without its newline is left out. A malformed line makes parse throw,
    // which fails the test.
    std::vector<nlohmann::json> outbox() {
        std::vector<nlohmann::json> lines;
        std::string text = readAll(dataDir.path / "outbox.jsonl");
        size_t at = 0;
        for (size_t nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1)
            lines.push_back(nlohmann::json::parse(text.substr(at, nl - at)));
        return lines;
    }
    // Reads the text even while the notice is hidden, so whether it is shown has to be checked
    // separately.
    std::string notice() { return obj("Notice/Text").getComponent<Text>()->text; }
    std::filesystem::path pictures;
    std::vector<std::vector<std::string>> spawned;
    std::string clipboard;
    ScreenshotTaker* taker = nullptr;
};

// This is the body that the text share copies, with a title put in front and no space where the
// two meet.
const std::string kPictureText =
    "Play As A seagullPLAY THIS AWESOME GAME. GET IT ON THE PLAYSTORE AT LINK "
    "https://play.google.com/store/apps/details?id=com.marlowind.seagull";

// The share is still written to the outbox when there is no picture; only the copy to the pictures
// folder is left out, and the notice explains why.
TEST_F(Share, PictureShareBeforeAnyCaptureSendsABareFileUriAndSavesNothing) {
    taker->shareScreenshot();
    auto lines = outbox();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["share"], "picture");
    EXPECT_EQ(lines[0]["action"], "ACTION_SEND");
    EXPECT_EQ(lines[0]["type"], "image/png");
    EXPECT_EQ(lines[0]["stream"], "file://");
    EXPECT_EQ(lines[0]["text"], kPictureText);
    EXPECT_EQ(lines[0]["subject"], "Picture Share");
    EXPECT_FALSE(std::filesystem::exists(pictures));
    EXPECT_TRUE(obj("Notice").activeSelf());
    EXPECT_EQ(notice(), "No picture to share yet: take a screenshot first");
    EXPECT_FALSE(obj("Notice/Open").activeSelf());
    EXPECT_TRUE(spawned.empty());
}

TEST_F(Share, GallerySaveWritesThePngThenScansItOrSaysWhyNot) {
    // ".png" is added when missing; two new names in one second do not collide.
    const auto first = share::newPicturePath("Marlowind_Album");
    // The stem drops ".png" from the new name, so the result equals first only if Save adds the
    // ending again.
    const share::Result ok = GallerySaver::Save("png bytes", first.parent_path() / first.stem());
    ASSERT_TRUE(ok.ok) << ok.message;
    EXPECT_EQ(ok.savedTo, first);
    EXPECT_EQ(readAll(first), "png bytes");
    EXPECT_EQ(ok.folder, pictures / "Marlowind");
    EXPECT_EQ(ok.message, "Saved to " + first.string());
    // The first file now exists, so the same prefix must give another name even within the same
    // second.
    EXPECT_NE(share::newPicturePath("Marlowind_Album"), first);
    auto lines = outbox();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["gallery"], "MediaScanFile");
    EXPECT_EQ(lines[0]["path"], first.string());

    // A folder where the file should be: nothing is scanned, and the player is told.
    std::filesystem::create_directories(pictures / "Marlowind" / "Busy.png");
    // Save turns Busy into Busy.png, which is a directory here, so the write has to fail.
    const share::Result bad = GallerySaver::Save("png bytes", (pictures / "Marlowind" / "Busy").string());
    EXPECT_FALSE(bad.ok);
    // rfind with position 0 tests for a beginning; the rest of the message gives the cause and is
    // left open.
    EXPECT_EQ(bad.message.rfind("Could not save the picture", 0), 0u) << bad.message;
    // Still the one line from the good save: a picture that was not written is not announced to
    // the gallery.
    EXPECT_EQ(outbox().size(), 1u);
}

// The controls are hidden at the call itself, before the capture finds that there is nothing to
// read; after that no path is set and no panel opens.
TEST_F(Share, CaptureWithoutAnythingDrawnStopsBeforeThePanel) {
    taker->CaptureScreenshot();
    EXPECT_FALSE(obj("Bar").activeSelf());
    frames(2);
    EXPECT_TRUE(taker->latestPath.empty());
    EXPECT_FALSE(obj("Photo").activeSelf());
    EXPECT_TRUE(logged("screenshot: nothing was drawn"));
    obj("Hub").getComponent<DuckFeatures>()->ControllsOn();
    taker->NotShare();
    EXPECT_TRUE(obj("Bar").activeSelf());
}

TEST_F(Share, SavedPictureIsCopiedUnderATimestampedNameAndTheFolderOpensOnRequest) {
    // What a capture leaves behind.
    const auto shot = dataDir.path / "SeagullGameScreenShot" / "SeagullScreenShot.png";
    std::filesystem::create_directories(shot.parent_path());
    // The temporary stream is closed at the end of this statement, so the bytes are on file before
    // the share copies them.
    std::ofstream(shot) << "png bytes";
    taker->latestPath = shot.string();

    taker->shareScreenshot();
    taker->shareScreenshot();  // twice in the same second: two files, neither overwritten
    std::vector<std::filesystem::path> saved;
    for (auto& e : std::filesystem::directory_iterator(pictures / "Marlowind"))
        saved.push_back(e.path());
    ASSERT_EQ(saved.size(), 2u);
    for (auto& p : saved) {
        EXPECT_EQ(readAll(p), "png bytes");
        EXPECT_EQ(p.filename().string().rfind("Marlowind_", 0), 0u) << p;
        EXPECT_EQ(p.extension(), ".png");
    }
    // Only the fixed part of the message is compared, since the rest of the file name changes with
    // the time.
    EXPECT_EQ(notice().rfind("Saved to " + (pictures / "Marlowind").string() + "/Marlowind_", 0), 0u)
        << notice();
    auto lines = outbox();
    ASSERT_EQ(lines.size(), 2u);
    // The shared address names the capture itself, not the copy made in the pictures folder.
    EXPECT_EQ(lines[1]["stream"], "file://" + shot.string());

    ASSERT_TRUE(obj("Notice/Open").activeSelf());
    obj("Notice").getComponent<ShareNotice>()->OpenFolder();
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0], (std::vector<std::string>{"xdg-open", (pictures / "Marlowind").string()}));
    EXPECT_FALSE(obj("Notice").activeSelf());
    // A relative path is refused before any command is started, so the count below stays at one.
    EXPECT_FALSE(share::openFolder("relative/dir"));
    EXPECT_EQ(spawned.size(), 1u);
}

TEST_F(Share, APicturesFolderThatCannotTakeTheCopyIsSaidPlainlyAndLeavesNoPart) {
    const auto shot = dataDir.path / "shot.png";
    // 200000 bytes cannot fit on a disk of 64 * 1024 = 65536, so the copy breaks off part of the
    // way. The source lies in the data directory, outside the small disk.
    std::ofstream(shot) << std::string(200000, 'p');
    taker->latestPath = shot.string();
    SmallDisk disk(64 * 1024);
    // Where the small disk cannot be mounted the test is skipped with the reason, not failed.
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    setenv("XDG_PICTURES_DIR", disk.path().c_str(), 1);
    // Made while the disk can still be written to; is_empty below would throw if the folder were
    // missing.
    std::filesystem::create_directories(disk.path() / "Marlowind");
    struct Case {
        const char* name;
        const char* said;
    } cases[] = {{"full", "Could not save the picture: there is no room left on the disk"},
                 {"read-only", "Could not save the picture: the pictures folder cannot be written to"}};
    // The order matters: the full disk is tried first, because the read-only state is switched on
    // in the second round and lasts until the loop ends.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) == "read-only") {
            ASSERT_TRUE(disk.setReadOnly(true));
        }
        taker->shareScreenshot();
        EXPECT_EQ(notice(), c.said);
        EXPECT_TRUE(std::filesystem::is_empty(disk.path() / "Marlowind"));  // no half picture
    }
    disk.setReadOnly(false);
}

TEST_F(Share, TextShareGoesToTheClipboardAndTheOutbox) {
    auto* st = obj("Shot").getComponent<sharetext>();
    // The scene sets no subject, so this is the component's default.
    EXPECT_EQ(st->subject, "Marlowind");
    st->shareText();
    EXPECT_EQ(clipboard,
              "PLAY THIS AWESOME GAME. GET IT ON THE PLAYSTORE AT LINK "
              "https://play.google.com/store/apps/details?id=com.marlowind.seagull");
    EXPECT_EQ(notice(), "Copied to the clipboard");
    EXPECT_FALSE(obj("Notice/Open").activeSelf());
    // Without a clipboard the share says so rather than pretending.
    share::resetClipboardWriter();
    // A different body shows that the second outbox line comes from this call, and that it is
    // written even though the clipboard could not be reached.
    st->body = "other";
    st->shareText();
    EXPECT_EQ(notice(), "Could not reach the clipboard");
    auto lines = outbox();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["share"], "text");
    EXPECT_EQ(lines[0]["type"], "text/plain");
    EXPECT_EQ(lines[0]["subject"], "Marlowind");
    EXPECT_EQ(lines[1]["text"], "other");
    // The notice hides itself after a while.
    seconds(6.5);
    EXPECT_FALSE(obj("Notice").activeSelf());
}

// Uses no fixture, so it saves and restores the environment itself. Each step removes or spoils
// one source and expects the next to answer, which also shows that the folder is worked out anew
// at every call.
TEST(PicturesFolder, ComesFromTheEnvironmentThenTheUserDirsFileThenHome) {
    TempDir d;
    d.write("cfg/user-dirs.dirs", "# comment\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    const char* keepHome = std::getenv("HOME");
    // Copied at once, because the pointer from getenv may no longer be valid after setenv; the
    // check covers HOME not being set.
    std::string home = keepHome ? keepHome : "";
    setenv("HOME", (d.path / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (d.path / "cfg").c_str(), 1);
    setenv("XDG_PICTURES_DIR", "/pics", 1);
    EXPECT_EQ(share::picturesFolder(), std::filesystem::path("/pics/Marlowind"));
    // Relative values are invalid by the XDG rule: said, and the next source is used.
    setenv("XDG_PICTURES_DIR", "Pictures", 1);
    // The $HOME written in the user-dirs file is replaced by the test's own HOME.
    EXPECT_EQ(share::picturesFolder(), d.path / "home/Bilder/Marlowind");
    EXPECT_TRUE(logsink::contains("XDG_PICTURES_DIR is not an absolute path, ignored: Pictures"));
    unsetenv("XDG_PICTURES_DIR");
    EXPECT_EQ(share::picturesFolder(), d.path / "home/Bilder/Marlowind");
    // This folder does not exist and so holds no user-dirs file, which leaves Pictures under HOME
    // as the last choice.
    setenv("XDG_CONFIG_HOME", (d.path / "none").c_str(), 1);
    EXPECT_EQ(share::picturesFolder(), d.path / "home/Pictures/Marlowind");
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", home.c_str(), 1);
}

}  // namespace
}  // namespace mw::test

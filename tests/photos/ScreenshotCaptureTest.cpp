// The screenshot drawn for real, off-screen: the saved file has the screen's size and is
// replaced by each capture; the photo panel shows a 960x540 render of the main camera.

#include <gtest/gtest.h>

#include "app/Window.h"
#include "flow/FlowTestScenes.h"
#include "photos/ScreenshotTaker.h"
#include "photos/TakePicAlbum.h"
#include "photos/TakeSelfi.h"
#include "platform/audio/AudioBackend.h"
#include "platform/input/VirtualControls.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Graphic.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

// Sky top, horizon and bottom share one blue whose red is 0x20, 32/255 or about 0.13, and the cube
// is unlit pure red. A centre pixel with red above 0.8 therefore means the cube was drawn, and one
// below 0.3 means it was not. Photo and Picture start inactive, so finding them active later
// proves that the capture opened them.
const char* kCaptureScene = R"({"objects": [
  {"name": "Env", "components": [{"type": "RenderSettings", "skyTop": "#2060E0", "skyHorizon": "#2060E0",
     "skyBottom": "#2060E0", "ambient": [1, 1, 1, 1]}]},
  {"name": "Cam", "transform": {"position": [0, 1, -5]}, "components": [{"type": "Camera"}]},
  {"name": "Cube", "transform": {"position": [0, 1, 0]},
   "components": [{"type": "MeshRenderer", "mesh": "Cube", "material": "materials/Red.json"}]},
  {"name": "Hub", "components": [{"type": "DuckFeatures", "Feature_Buttons": ["Bar"]}]},
  {"name": "Bar"},
  {"name": "Shot", "components": [{"type": "AudioSource"},
    {"type": "ScreenshotTaker", "SelfieTaken": "Canvas/Photo", "MainCam": "Cam",
     "TakePic_Sound": "sounds/shutter.wav"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Photo", "active": false, "children": [{"name": "Frame", "children": [
      {"name": "Picture", "active": false, "components": [{"type": "RawImage"}]}]}]}]}]})";

// Opens a real SDL window on the offscreen driver, so these tests draw and read back true pixels
// without a display. Each test opens the window itself, because the sizes differ.
class ScreenshotCapture : public WorldTest {
  protected:
    void SetUp() override {
        // SDL picks its video driver when video starts, so this has to be set before a test calls
        // window.open.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        content("materials/Red.json", R"({"color": "#FF0000", "unlit": true})");
        writeTone(contentDir, "sounds/shutter.wav", "shutter");
        // The list of played sounds outlives a test, so it is emptied here for the later count of
        // one shutter to hold.
        audio::clearRecorded();
    }
    void TearDown() override {
        // Environment variables belong to the whole process and would otherwise reach the tests
        // that run next, as would the screen size below.
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("XDG_PICTURES_DIR");
        Screen::setSize(1920, 1080);
    }
    // Being a member of the derived fixture, the window outlives TearDown but is destroyed before
    // whatever the WorldTest base holds.
    Window window;
};

// Captures twice through one window: first with the red cube in view, then with it switched off,
// so that the second file can be told from the first by its centre pixel.
TEST_F(ScreenshotCapture, FileHasTheScreenSizeIsReplacedAndThePanelIsHalfTheCaptureSize) {
    Window::Options o;
    o.width = 640;
    o.height = 360;
    o.hidden = true;
    o.vsync = false;
    std::string err;
    ASSERT_TRUE(window.open(o, err)) << err;
    // The renderer must be attached and have drawn frames before a capture; with nothing drawn,
    // the taker gives up and leaves latestPath empty.
    ASSERT_NE(windowmode::attachRenderer(world), nullptr);
    load(kCaptureScene);
    frames(2);
    auto* taker = obj("Shot").getComponent<ScreenshotTaker>();
    const auto file = dataDir.path / "SeagullGameScreenShot" / "SeagullScreenShot.png";

    taker->CaptureScreenshot();
    // The capture finishes in a later frame, not inside the call, so the path and the file are
    // looked at only after this step.
    frames(1);
    EXPECT_EQ(taker->latestPath, file.string());
    Texture first;
    // Fatal on failure, since the pixel reads below need a decoded picture.
    ASSERT_TRUE(image::decode(readAll(file), first, err)) << err;
    EXPECT_EQ(first.width, 640);
    EXPECT_EQ(first.height, 360);
    EXPECT_GT(first.pixel(320, 180).r, 0.8f);  // the red cube in the middle
    EXPECT_TRUE(obj("Canvas/Photo").activeSelf());
    auto* picture = obj("Canvas/Photo/Frame/Picture").getComponent<RawImage>();
    EXPECT_TRUE(picture->gameObject().activeSelf());
    ASSERT_NE(picture->currentTexture(), nullptr);
    // The panel's picture is a render of its own: 960x540 although the window is 640x360, so its
    // centre is (480, 270) and not (320, 180).
    EXPECT_EQ(picture->currentTexture()->width, 960);
    EXPECT_EQ(picture->currentTexture()->height, 540);
    EXPECT_GT(picture->currentTexture()->pixel(480, 270).r, 0.8f);
    EXPECT_EQ(audio::recordedPlays().size(), 1u);
    EXPECT_FALSE(obj("Bar").activeSelf());

    // A second capture of a changed screen replaces the file.
    obj("Cube").setActive(false);
    obj("Canvas/Photo").setActive(false);  // closed by its own control
    taker->CaptureScreenshot();
    frames(1);
    Texture second;
    ASSERT_TRUE(image::decode(readAll(file), second, err)) << err;
    EXPECT_EQ(second.width, 640);
    // With the cube gone the centre shows the sky, red about 0.13. A stale first file would still
    // give more than 0.8.
    EXPECT_LT(second.pixel(320, 180).r, 0.3f);
    size_t files = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(file.parent_path()))
        ++files;
    EXPECT_EQ(files, 1u);
    // The list grows by one entry per capture while the disk keeps a single file; the number
    // ending each name is the entry's index, 0 and then 1.
    EXPECT_EQ(taker->pics.size(), 2u);
    EXPECT_EQ(taker->pics[0].name, "/storage/sdcard0/Quintarre/screen_1920x1080_0.png");
    EXPECT_EQ(taker->pics[1].name, "/storage/sdcard0/Quintarre/screen_1920x1080_1.png");
}

// A green UI panel over the red cube stands for the banner, Exit and the frame counter.
const char* kCoveredScene = R"({"objects": [
  {"name": "Env", "components": [{"type": "RenderSettings", "skyTop": "#2060E0", "skyHorizon": "#2060E0",
     "skyBottom": "#2060E0", "ambient": [1, 1, 1, 1]}]},
  {"name": "Cam", "transform": {"position": [0, 1, -5]}, "components": [{"type": "Camera"}]},
  {"name": "Cube", "transform": {"position": [0, 1, 0]},
   "components": [{"type": "MeshRenderer", "mesh": "Cube", "material": "materials/Red.json"}]},
  {"name": "Hub", "components": [{"type": "DuckFeatures", "Feature_Buttons": ["Bar"]}]},
  {"name": "Bar"},
  {"name": "Shot", "components": [{"type": "AudioSource"},
    {"type": "ScreenshotTaker", "SelfieTaken": "Canvas/Photo", "MainCam": "Cam"},
    {"type": "TakePicAlbum", "SelfieTaken": "Canvas/Album", "Frame_Image": "Canvas/Frame",
     "CameraButton": "Canvas/CamButton"},
    {"type": "TakeSelfi"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Cover", "components": [{"type": "RectTransform", "anchorMin": [0.3, 0.3], "anchorMax": [0.7, 0.7],
       "sizeDelta": [0, 0]}, {"type": "Image", "color": "#00FF00", "raycastTarget": false}]},
    {"name": "Photo", "active": false},
    {"name": "Frame", "active": false}, {"name": "CamButton"},
    {"name": "Album", "active": false, "children": [{"name": "Frame", "children": [
      {"name": "Picture", "components": [{"type": "RawImage"}]}]}]}]}]})";

// Takes a photo in three ways with the green cover over the cube, and after each one checks both
// the picture and the live screen.
TEST_F(ScreenshotCapture, EveryPhotoHoldsTheSceneAloneAndTheUiComesBackAfter) {
    const auto pictures = dataDir.path / "pics";
    setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
    Window::Options o;
    o.width = 320;
    o.height = 180;
    o.hidden = true;
    o.vsync = false;
    std::string err;
    ASSERT_TRUE(window.open(o, err)) << err;
    ASSERT_NE(windowmode::attachRenderer(world), nullptr);
    load(kCoveredScene);
    frames(2);
    // The cover's anchors run from 0.3 to 0.7, on a 320x180 screen x 96 to 224 and y 54 to 126, so
    // the centre (160, 90) lies under it.
    auto centre = [](const Texture& t) { return t.pixel(t.width / 2, t.height / 2); };
    // Red high and green low fits only the cube: the cover has green 1, and the bare sky has red
    // of about 0.13.
    auto sceneOnly = [&](const Texture& t) { return centre(t).r > 0.8f && centre(t).g < 0.3f; };
    auto uiShown = [&] {
        Texture screen;
        return capture::screen(screen) && centre(screen).g > 0.8f && centre(screen).r < 0.3f;
    };
    // A failed decode is reported with EXPECT because ASSERT returns without a value, which a
    // lambda returning a Texture cannot do.
    auto decoded = [&](const std::string& file) {
        Texture t;
        EXPECT_TRUE(image::decode(readAll(file), t, err)) << file << ": " << err;
        return t;
    };
    // Proves that the cover really hides the cube on screen; without this the sceneOnly checks
    // could pass with no UI drawn at all.
    ASSERT_TRUE(uiShown());

    // The fun mode's photo: the saved file.
    obj("Shot").getComponent<ScreenshotTaker>()->CaptureScreenshot();
    frames(1);
    EXPECT_TRUE(sceneOnly(decoded(obj("Shot").getComponent<ScreenshotTaker>()->latestPath)));
    frames(1);
    EXPECT_TRUE(uiShown());

    // The album: its panel's picture and the gallery's file.
    auto* album = obj("Shot").getComponent<TakePicAlbum>();
    album->TakePic();
    // Runs past the one second for which the album flashes its frame.
    seconds(1.1);
    ASSERT_NE(album->photo, nullptr);
    EXPECT_TRUE(sceneOnly(*album->photo));
    // The panel must show the very texture the album holds, which was just checked to be free of
    // UI.
    EXPECT_EQ(obj("Canvas/Album/Frame/Picture").getComponent<RawImage>()->currentTexture(), album->photo);
    EXPECT_EQ(std::filesystem::path(album->lastPicture).parent_path(), pictures / "Marlowind");
    EXPECT_TRUE(sceneOnly(decoded(album->lastPicture)));
    EXPECT_TRUE(uiShown());

    // The selfie's snap, into the gallery too.
    auto* selfie = obj("Shot").getComponent<TakeSelfi>();
    VirtualControls::setButtonDown("Fire3");
    frames(2);
    VirtualControls::setButtonUp("Fire3");
    // The snap comes half a second after the press, so 0.6 s is enough for its file to exist.
    seconds(0.6);
    ASSERT_FALSE(selfie->lastPicture.empty());
    // Both pictures go to the gallery, so equal names would mean that one had overwritten the
    // other.
    EXPECT_NE(selfie->lastPicture, album->lastPicture);
    EXPECT_TRUE(sceneOnly(decoded(selfie->lastPicture)));
    EXPECT_TRUE(uiShown());
}

}  // namespace
}  // namespace mw::test

#include "cutscenes/IntroFilm.h"
#include "cutscenes/PlayVideo.h"
#include "platform/core/ClassState.h"
#include "platform/ui/Canvas.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

const char* kIntro = R"({"objects": [
  {"name": "Intro", "components": [{"type": "PlayVideo", "Video": "Video", "mainCanvas": "Main",
                                    "Exitscreen": "Exit", "MainCam": "Cam"}]},
  {"name": "Video", "active": false}, {"name": "Main"}, {"name": "Exit"}, {"name": "Cam"}]})";

using IntroVideo = WorldTest;

// Each test starts as a fresh run does: the fixture's class-state reset brings the intro back.
TEST_F(IntroVideo, PlaysSixSecondsWhileFirstLaunch) {
    load(kIntro);
    EXPECT_TRUE(obj("Video").activeSelf());
    EXPECT_FALSE(obj("Main").activeSelf());
    EXPECT_FALSE(obj("Cam").activeSelf());
    seconds(5.9);
    EXPECT_TRUE(obj("Video").activeSelf());
    seconds(0.2);
    EXPECT_FALSE(obj("Video").activeSelf());
    EXPECT_TRUE(obj("Main").activeSelf());
    EXPECT_TRUE(obj("Cam").activeSelf());
    EXPECT_FALSE(obj("Exit").activeSelf());
}

TEST_F(IntroVideo, AFreshRunPlaysTheIntroAgain) {
    // The flag is cleared first, since a reset that did nothing would otherwise pass.
    PlayVideo::firstLaunch = false;
    classstate::resetAll();
    EXPECT_TRUE(PlayVideo::firstLaunch);
}

TEST_F(IntroVideo, AfterPlayWasPressedTheMenuIsUsableAtOnce) {
    // Must come before load: the flag is static and outlives scenes, and the component acts on it
    // while the scene loads.
    PlayVideo::firstLaunch = false;
    load(kIntro);
    EXPECT_FALSE(obj("Intro").activeSelf());
    EXPECT_FALSE(obj("Video").activeSelf());
    EXPECT_TRUE(obj("Main").activeSelf());
    EXPECT_TRUE(obj("Cam").activeSelf());
}

// The film plays in the world, under every canvas: while it shows, the canvases it covers fade
// out (one already half faded keeps that), and the whole of each comes back when it ends.
TEST_F(IntroVideo, TheFilmHidesWhatWouldLieOverItForItsSixSeconds) {
    load(R"({"objects": [
      {"name": "Intro", "components": [{"type": "PlayVideo", "Video": "Video", "mainCanvas": "Main",
                                        "Exitscreen": "Exit", "MainCam": "Cam"}]},
      {"name": "Video", "active": false, "components": [{"type": "IntroFilm", "covers": ["Loading", "Policy"]}]},
      {"name": "Loading", "components": [{"type": "Canvas"}]},
      {"name": "Policy", "components": [{"type": "Canvas"}, {"type": "CanvasGroup", "alpha": 0.5}]},
      {"name": "Main"}, {"name": "Exit"}, {"name": "Cam"}]})");
    frames(1);
    ASSERT_NE(obj("Loading").getComponent<CanvasGroup>(), nullptr);
    EXPECT_EQ(obj("Loading").getComponent<CanvasGroup>()->alpha, 0.0f);
    EXPECT_EQ(obj("Policy").getComponent<CanvasGroup>()->alpha, 0.0f);
    EXPECT_TRUE(obj("Loading").activeSelf()) << "faded, not stopped: the loading bar goes on filling";
    seconds(6.1);
    EXPECT_FALSE(obj("Video").activeSelf());
    EXPECT_EQ(obj("Loading").getComponent<CanvasGroup>()->alpha, 1.0f);
    EXPECT_EQ(obj("Policy").getComponent<CanvasGroup>()->alpha, 0.5f);
}

}  // namespace
}  // namespace mw::test

/*
 * Checks that the intro video hides the menu and its camera for six seconds on a first launch and
 * is skipped otherwise, with the static firstLaunch flag as the only switch between the two.
 */
#include "cutscenes/PlayVideo.h"
#include "platform/core/ClassState.h"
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

}  // namespace
}  // namespace mw::test

/*
 * Drives the selfie mode and the photo album through virtual buttons and simulated time, and
 * checks which objects, touch zones, camera values and sounds change at each moment. The selfie
 * tests share one scene and step a lock, seen as the allow flag, that a press closes for two
 * seconds. Waits are therefore chosen to fall just before or just after a limit, and the frames
 * spent holding a button count towards them. The album test loads a smaller scene of its own and
 * follows the one-second frame flash.
 */
#include "flow/FlowTestScenes.h"
#include "funmode/DuckFeatures.h"
#include "photos/TakePicAlbum.h"
#include "photos/TakeSelfi.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioBackend.h"
#include "platform/input/VirtualControls.h"
#include "platform/render/Camera.h"
#include "seagull/Ikscript.h"
#include "seagull/VehicleCamera.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

// The JSON is cut in two so that ClickPic can be left out entirely, which gives a component with
// no shutter clip rather than one with a bad path.
std::string selfieScene(bool withClip) {
    return std::string(R"({"objects": [
  {"name": "Selfie", "components": [{"type": "AudioSource"},
    {"type": "TakeSelfi", "Mobile": ["Gull/Phone"], "SelfiCamera": ["SelfieCam"], "Player": ["Gull"],
     "MainCamera": "Cam", "Cfpp": "HUD/Cfpp", "MiniMap": "HUD/MiniMap", "Pause": "HUD/Pause",
     "Info": "HUD/Info", "Joystick": "HUD/Joystick", "ObjCanvas": "HUD/Obj")") +
           (withClip ? R"(, "ClickPic": "sounds/click.wav")" : "") + R"(}]},
  {"name": "Cam", "components": [{"type": "Camera", "fieldOfView": 50}, {"type": "VehicleCamera", "enabled": false}]},
  {"name": "SelfieCam"},
  {"name": "Gull", "components": [{"type": "Animator"},
     {"type": "Ikscript", "animator": {"path": "Gull", "component": "Animator"}, "rightHandObj": "Gull/Phone",
      "lookObj": "Cam"}],
   "children": [{"name": "Phone", "transform": {"position": [0.3, 1, 0.5]}}]},
  {"name": "HUD", "children": [{"name": "Cfpp"}, {"name": "MiniMap"}, {"name": "Pause"}, {"name": "Info"},
                               {"name": "Joystick"}, {"name": "Obj"}]}]})";
}

// Writes the click sound before any scene names it, and leaves loading to the tests, because they
// differ in the clip and one of them loads twice.
class Selfie : public WorldTest {
  protected:
    void SetUp() override {
        writeTone(contentDir, "sounds/click.wav", "click");
        audio::clearRecorded();
    }
    // Looks up the component again after every load, so a test that calls this twice works with
    // the scene just loaded.
    void open(bool withClip = true) {
        load(selfieScene(withClip));
        frames(1);
        s = obj("Selfie").getComponent<TakeSelfi>();
    }
    // Counts the shown elements and also demands all or none: with 4 of 6 on, the test fails and
    // the result is false. A test that hides some elements itself has to check them one by one.
    bool hudOn() {
        int on = 0;
        for (const char* n : {"Cfpp", "MiniMap", "Pause", "Info", "Joystick", "Obj"})
            on += obj(std::string("HUD/") + n).activeSelf();
        EXPECT_TRUE(on == 0 || on == 6) << on << " of the HUD elements shown";
        return on == 6;
    }
    // Counts every sound played since the last clearRecorded, whatever its clip.
    size_t clicks() { return audio::recordedPlays().size(); }
    Camera& cam() { return *obj("Cam").getComponent<Camera>(); }
    Animator& anim() { return *obj("Gull").getComponent<Animator>(); }
    TakeSelfi* s = nullptr;
};

TEST_F(Selfie, PoseOnAndOffChangeViewPhoneZonesAndIk) {
    open();
    // The scene text leaves the phone and the selfie camera active, so it is the component that
    // has put them away by the first frame.
    EXPECT_FALSE(obj("Gull/Phone").activeSelf());
    EXPECT_FALSE(obj("SelfieCam").activeSelf());
    EXPECT_TRUE(VirtualControls::isZoneShown(0));
    EXPECT_FALSE(VirtualControls::isZoneShown(1));
    EXPECT_FALSE(VirtualControls::isZoneShown(7));

    VirtualControls::setButtonDown("Fire1");
    frames(2);
    VirtualControls::setButtonUp("Fire1");
    EXPECT_TRUE(s->SelfiMode);
    EXPECT_FALSE(s->allow);
    EXPECT_EQ(cam().fieldOfView, 75);
    EXPECT_EQ(obj("Cam").getComponent<VehicleCamera>()->Switch, 1);
    EXPECT_TRUE(obj("Gull/Phone").activeSelf());
    EXPECT_FALSE(VirtualControls::isZoneShown(0));
    EXPECT_TRUE(VirtualControls::isZoneShown(1));
    EXPECT_TRUE(VirtualControls::isZoneShown(7));
    // The IK pass bends the hand to the phone and the gaze to the camera.
    EXPECT_EQ(anim().lookAtWeight(), 1);
    EXPECT_EQ(anim().getIKPositionWeight(IKGoal::RightHand), 1);
    EXPECT_EQ(anim().getIKRotationWeight(IKGoal::RightHand), 1);
    // The gull has no transform of its own in the scene and stands at the origin, so the phone's
    // local position is also its world position.
    EXPECT_EQ(anim().getIKPosition(IKGoal::RightHand), Vec3(0.3f, 1, 0.5f));

    // "Fire2" is refused until the lock opens at 2 s.
    VirtualControls::setButtonDown("Fire2");
    // Fire2 stays down from here on. Together with the two frames above, the lock has run about
    // 1.53 s, so the press is still refused.
    seconds(1.5);
    EXPECT_TRUE(s->SelfiMode);
    // Now about 2.13 s have passed, and the button still held is accepted without a new press.
    seconds(0.6);
    VirtualControls::setButtonUp("Fire2");
    frames(1);
    EXPECT_FALSE(s->SelfiMode);
    EXPECT_EQ(cam().fieldOfView, 50);
    EXPECT_EQ(obj("Cam").getComponent<VehicleCamera>()->Switch, 0);
    EXPECT_FALSE(obj("Gull/Phone").activeSelf());
    EXPECT_TRUE(VirtualControls::isZoneShown(0));
    EXPECT_FALSE(VirtualControls::isZoneShown(1));
    EXPECT_EQ(anim().lookAtWeight(), 0);
    EXPECT_EQ(anim().getIKPositionWeight(IKGoal::RightHand), 0);
    EXPECT_TRUE(hudOn());
}

TEST_F(Selfie, HeldPoseButtonIsTakenAgainEveryTwoSeconds) {
    open();
    VirtualControls::setButtonDown("Fire1");
    int accepted = 0;
    bool wasAllowed = true;
    for (int f = 0; f < 60 * 5; ++f) {  // 5 s held
        frames(1);
        // A press is accepted in the frame where allow goes from true to false, so only that
        // change is counted, not every locked frame. Starting wasAllowed at true makes the first
        // press count.
        if (wasAllowed && !s->allow) ++accepted;
        wasAllowed = s->allow;
    }
    VirtualControls::setButtonUp("Fire1");
    EXPECT_EQ(accepted, 3);  // at 0, 2 and 4 s
    EXPECT_TRUE(s->SelfiMode);
    EXPECT_TRUE(obj("Gull/Phone").activeSelf());
}

// The second pass, without a clip, shows that the HUD timing does not depend on a sound being
// there.
TEST_F(Selfie, SnapClearsTheHudFromHalfASecondToTwoWithTheShutter) {
    for (bool withClip : {true, false}) {
        SCOPED_TRACE(withClip ? "with a shutter clip" : "without one");
        audio::clearRecorded();
        open(withClip);
        VirtualControls::setButtonDown("Fire1");
        frames(2);
        VirtualControls::setButtonUp("Fire1");
        // Waits out the lock left by the pose, since a snap pressed under it would be refused.
        seconds(2.1);
        ASSERT_TRUE(s->allow);

        VirtualControls::setButtonDown("Fire3");
        frames(2);
        VirtualControls::setButtonUp("Fire3");
        EXPECT_TRUE(hudOn());
        // At 60 frames a second the two frames held are 0.033 s, so the checks fall at about 0.48,
        // 0.58, 1.98 and 2.03 s, on either side of the limits at 0.5 and 2 s.
        seconds(0.45);
        EXPECT_TRUE(hudOn());
        EXPECT_EQ(clicks(), 0u);
        seconds(0.1);
        EXPECT_FALSE(hudOn());
        EXPECT_EQ(clicks(), withClip ? 1u : 0u);
        EXPECT_FALSE(s->allow);
        seconds(1.4);  // 1.98 s after the press
        EXPECT_FALSE(hudOn());
        seconds(0.05);
        EXPECT_TRUE(hudOn());
        EXPECT_TRUE(s->allow);
        EXPECT_TRUE(s->SelfiMode);  // the pose stays
        EXPECT_TRUE(obj("Gull/Phone").activeSelf());
    }
}

TEST_F(Selfie, SnapAndPoseBringBackOnlyWhatTheyCleared) {
    // What the level hid itself (the pause under a box, the stick in a steering level) stays
    // hidden when the snap's two seconds are up, and a pose change switches nothing on.
    open();
    // Hidden after open, so these two are off before the pose and before the snap clears the rest.
    obj("HUD/Pause").setActive(false);
    obj("HUD/Info").setActive(false);
    VirtualControls::setButtonDown("Fire1");
    frames(2);
    VirtualControls::setButtonUp("Fire1");
    seconds(2.1);
    EXPECT_FALSE(obj("HUD/Pause").activeSelf());
    EXPECT_FALSE(obj("HUD/Info").activeSelf());

    VirtualControls::setButtonDown("Fire3");
    frames(2);
    VirtualControls::setButtonUp("Fire3");
    seconds(1.0);
    // About 1.03 s after the press, inside the cleared span. hudOn cannot be used here, because
    // with two elements kept hidden its all-or-none check would fail.
    for (const char* n : {"Cfpp", "MiniMap", "Joystick", "Obj"})
        EXPECT_FALSE(obj(std::string("HUD/") + n).activeSelf()) << n;
    seconds(1.1);
    for (const char* n : {"Cfpp", "MiniMap", "Joystick", "Obj"})
        EXPECT_TRUE(obj(std::string("HUD/") + n).activeSelf()) << n << " came back";
    EXPECT_FALSE(obj("HUD/Pause").activeSelf());
    EXPECT_FALSE(obj("HUD/Info").activeSelf());
}

TEST_F(Selfie, CommandsWaitWhileTheTouchControllerIsOffTheScreen) {
    open();
    obj("HUD/Cfpp").setActive(false);  // a box or a cutscene is up
    VirtualControls::setButtonDown("Fire1");
    frames(3);
    EXPECT_FALSE(s->SelfiMode);
    // A press that is ignored must not start the two-second lock either; the button still held is
    // then taken as soon as Cfpp is back.
    EXPECT_TRUE(s->allow);
    obj("HUD/Cfpp").setActive(true);
    frames(2);
    VirtualControls::setButtonUp("Fire1");
    EXPECT_TRUE(s->SelfiMode);
}

TEST_F(Selfie, AlbumFlashesTheFrameOneSecondThenGivesTheControlsBack) {
    writeTone(contentDir, "sounds/shutter.wav", "shutter");
    load(R"({"objects": [
      {"name": "Hub", "components": [{"type": "DuckFeatures", "Feature_Buttons": ["Bar"]}]},
      {"name": "Bar"},
      {"name": "Album", "components": [{"type": "AudioSource"},
        {"type": "TakePicAlbum", "SelfieTaken": "Photo", "TakePic_Sound": "sounds/shutter.wav",
         "Frame_Image": "Frame", "CameraButton": "CamButton"}]},
      {"name": "Photo"}, {"name": "Frame", "active": false}, {"name": "CamButton"}]})");
    frames(1);
    EXPECT_FALSE(obj("Bar").activeSelf());  // the hub starts off
    auto* album = obj("Album").getComponent<TakePicAlbum>();
    album->TakePic();
    frames(1);
    EXPECT_TRUE(obj("Frame").activeSelf());
    EXPECT_FALSE(obj("CamButton").activeSelf());
    EXPECT_EQ(clicks(), 1u);
    // One frame and 0.9 s make about 0.92 s, still inside the flash; the 0.15 s further on makes
    // 1.07 s, past it.
    seconds(0.9);
    EXPECT_TRUE(obj("Frame").activeSelf());
    EXPECT_FALSE(obj("Bar").activeSelf());
    seconds(0.15);
    EXPECT_FALSE(obj("Frame").activeSelf());
    EXPECT_TRUE(obj("CamButton").activeSelf());
    // Bar was off before the picture, so the end of the flash switches the hub's buttons on rather
    // than restoring how they were.
    EXPECT_TRUE(obj("Bar").activeSelf());

    // A new picture: the panel goes, with the shutter, and stays gone.
    album->TakeNewPic();
    EXPECT_FALSE(obj("Photo").activeSelf());
    EXPECT_EQ(clicks(), 2u);
    // The panel is shown again by hand and must be off once more 1.6 s later, so a single switch
    // at the moment of the call would not pass.
    obj("Photo").setActive(true);
    seconds(1.6);
    EXPECT_FALSE(obj("Photo").activeSelf());
}

}  // namespace
}  // namespace mw::test

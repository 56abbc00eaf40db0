/*
 * Runs the camera behind a target and checks its distance, pitch and yaw, how a wall pulls it in,
 * and how it changes between following and fixed views. Each test starts from a freshly loaded
 * scene, sets a field or injects input, lets frames pass and reads the camera's transform or its
 * Switch value. Switch 0 means following; 1 and up pick an entry from the view list on the
 * target's CameraScript.
 */
#include "seagull/VehicleCamera.h"

#include "platform/input/Gamepad.h"
#include "seagull/DesktopKeys.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

// A target with two fixed views on its CameraScript, and a wall on layer 3 between the
// target and where the camera trails.
const char* const kCameraScene = R"({"objects": [
  {"name": "Target", "transform": {"position": [0, 0, 0]},
   "components": [{"type": "CameraScript", "cameraSwitchView": ["View1", "View2"]}]},
  {"name": "View1", "transform": {"position": [10, 5, 0], "rotation": [30, 90, 0]}},
  {"name": "View2", "transform": {"position": [-10, 5, 0], "rotation": [30, -90, 0]}},
  {"name": "Wall", "layer": 3, "transform": {"position": [0, 1.5, -2], "scale": [6, 6, 0.2]},
   "components": [{"type": "BoxCollider"}]},
  {"name": "Cam", "components": [{"type": "VehicleCamera", "target": "Target", "Hero": "Target"}]}
]})";

class FollowCamera : public WorldTest {
  public:
    void SetUp() override {
        load(kCameraScene);
        // The component belongs to the loaded scene; the fixture only borrows it.
        cam = obj("Cam").getComponent<VehicleCamera>();
    }
    Vec3 camPos() { return obj("Cam").transform().position(); }
    VehicleCamera* cam = nullptr;
};

TEST_F(FollowCamera, CamSwitchCyclesThroughTheViewsAndBackToFollowing) {
    // With two views the third call wraps to following. The fourth leaves view 1 chosen for the
    // position check below.
    const int expected[] = {1, 2, 0, 1};
    for (int e : expected) {
        cam->CamSwitch();
        EXPECT_EQ(cam->Switch, e);
    }
    // One frame is enough for an exact match: a fixed view is taken at once, without the smoothing
    // that following uses.
    frames(1);
    EXPECT_EQ(camPos(), obj("View1").transform().position());
}

TEST_F(FollowCamera, TrailsAtDistanceWithAFixedPitchWhenNothingBlocks) {
    obj("Target").transform().setEulerAngles(Vec3(40, 0, 0));  // a pitched target
    seconds(2);
    // The camera circles a point at its height setting above the target's origin, so distance is
    // measured from there and not from the target's position.
    const Vec3 look(0, cam->height, 0);
    EXPECT_NEAR(glm::length(camPos() - look), cam->distance, 1e-3);  // the wall's layer is not in the mask
    EXPECT_NEAR(obj("Cam").transform().eulerAngles().x, cam->Angle, 0.01);
    EXPECT_LT(camPos().z, 0);       // behind
    EXPECT_GT(camPos().y, look.y);  // and above
}

TEST_F(FollowCamera, AnObstacleOnTheMaskPullsTheCameraIn) {
    // Bit 3 stands for layer 3, the wall's.
    cam->lineOfSightMask = 1 << 3;
    seconds(1);
    const float d = glm::length(camPos() - Vec3(0, cam->height, 0));
    EXPECT_LT(d, 2.5f);
    // Just short of the wall's near face, so the lens does not cut into it.
    EXPECT_GT(camPos().z, -1.9f);
    // The wall is centred at z = -2 and 0.2 thick, so its near face is at -1.9. The camera must
    // stop in front of that, but by no more than 0.35.
    EXPECT_LT(camPos().z, -1.55f);
}

TEST_F(FollowCamera, YawFollowsTheTargetSmoothly) {
    obj("Target").transform().setEulerAngles(Vec3(0, 90, 0));
    frames(1);
    // After one frame the yaw must have started towards 90 without getting halfway, which rules
    // out both a jump and a camera that does not turn.
    const float early = obj("Cam").transform().eulerAngles().y;
    EXPECT_GT(early, 0.5f);
    EXPECT_LT(early, 45);
    seconds(3);
    EXPECT_NEAR(obj("Cam").transform().eulerAngles().y, 90, 0.5);
    // A target turned by 90 degrees faces +x, so the camera trails on the negative side, at the
    // horizontal share of its pitched distance.
    EXPECT_NEAR(camPos().x, -cam->distance * std::cos(glm::radians(cam->Angle)), 0.05);
}

TEST_F(FollowCamera, AViewSetOutOfRangeFallsBackToFollowing) {
    cam->Switch = 7;  // written by another screen
    // The list has two views, so 7 points past its end and is reset in the next frame.
    frames(1);
    EXPECT_EQ(cam->Switch, 0);
}

TEST_F(FollowCamera, KeyCSwitchesTheView) {
    Input::injectKey("c", true);
    frames(1);
    Input::injectKey("c", false);
    frames(1);
    EXPECT_EQ(cam->Switch, 1);
}

TEST_F(FollowCamera, TheCameraKeyCanBeReboundAndThePadsBackSwitchesToo) {
    ASSERT_EQ(DesktopKeys::rebind("camera", "v"), "");
    // The old key is tried first. If it still worked, both presses together would bring Switch to
    // 2.
    for (const char* key : {"c", "v"}) {
        Input::injectKey(key, true);
        frames(1);
        Input::injectKey(key, false);
        frames(1);
    }
    EXPECT_EQ(cam->Switch, 1) << "only the new key";
    Gamepad::attachVirtual();
    Gamepad::setVirtualButton(PadButton::Back, true);
    frames(1);
    Gamepad::setVirtualButton(PadButton::Back, false);
    frames(1);
    EXPECT_EQ(cam->Switch, 2);
}

TEST_F(FollowCamera, TheRightStickSwingsTheViewAndLettingGoBringsItBehind) {
    Gamepad::attachVirtual();
    Gamepad::setVirtualAxis(PadAxis::RightX, 1);
    seconds(1);
    const float swung = obj("Cam").transform().eulerAngles().y;
    EXPECT_GT(swung, 30);
    EXPECT_LT(swung, 130);
    Gamepad::setVirtualAxis(PadAxis::RightX, 0);
    seconds(3);
    // Measured as a wrapped difference, so a yaw of 359.5 counts as half a degree from 0 and not
    // as nearly a full turn.
    EXPECT_NEAR(deltaAngle(obj("Cam").transform().eulerAngles().y, 0), 0, 1.0f);
}

}  // namespace
}  // namespace mw::test

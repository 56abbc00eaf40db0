// The three in-place activities of the fun-mode gull, each as a timeline: controls off, each
// step at its time, controls on; with the props shown, the animator state and the sounds.

#include <algorithm>

#include "flow/FlowTestScenes.h"
#include "funmode/CameraShake.h"
#include "funmode/DuckFeatures.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioBackend.h"
#include "seagull/CFPPRotate.h"
#include "seagull/TouchScreen.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

// shown() reports the active props in this order, so the expected lists in the timelines must keep
// it too: "Mate" before "Hearts".
const char* const kActivityProps[] = {"Worm", "Mate", "Splash", "Hearts"};

// Loads the gull with all three activities, their props and a hub, and reads back what a player
// would notice: controls, props, animator and sounds.
class InPlaceActivity : public WorldTest {
  protected:
    // A fresh set for each activity.
    void open() {
        // At 0.8 s the clip outlasts the activity: it starts about 3.2 s in, so the state is still
        // "eat" when the controls are back at 3.55 s.
        content("anims/eat.json", R"({"name": "eat", "length": 0.8})");
        for (const char* c : {"eat", "duck", "dance"})
            writeTone(contentDir, std::string("sounds/") + c + ".wav", c);
        load(R"({"objects": [
          {"name": "Hub", "components": [{"type": "DuckFeatures", "Hero": "Gull", "Feature_Buttons": ["Bar"]}]},
          {"name": "Bar"},
          {"name": "Cam", "transform": {"position": [0, 1.2, -3]},
           "components": [{"type": "CameraShake", "enabled": false}]},
          {"name": "Worm", "active": false}, {"name": "Mate", "active": false},
          {"name": "Splash", "active": false}, {"name": "Hearts", "active": false},
          {"name": "WormSpot", "transform": {"position": [0.5, 0, 1], "rotation": [0, 45, 0]}},
          {"name": "MateSpot", "transform": {"position": [-1, 0, 0], "rotation": [0, 90, 0]}},
          {"name": "Gull", "components": [
            {"type": "Animator", "defaultState": "idle"}, {"type": "AudioSource"},
            {"type": "TouchScreen"}, {"type": "CFPPRotate"},
            {"type": "EatFeature", "Worm_Model": "Worm", "Worm_Position": "WormSpot",
             "Anim": {"path": "Gull", "component": "Animator"}, "EatAnimation": "anims/eat.json",
             "MainCam": "Cam", "EatSound": "sounds/eat.wav"},
            {"type": "WaterFeature", "WaterParticle": "Splash",
             "Anim": {"path": "Gull", "component": "Animator"}, "Duck_Sound": "sounds/duck.wav"},
            {"type": "MateDance", "Mate_Model": "Mate", "Mate_Position": "MateSpot",
             "Anim": {"path": "Gull", "component": "Animator"}, "HeartParticles": "Hearts",
             "DanceSound": "sounds/dance.wav"}]}]})");
        frames(1);
        // The hub starts with the controls off, so they are switched on first; otherwise an
        // activity taking them away would not show.
        obj("Hub").getComponent<DuckFeatures>()->ControllsOn();
        // The record of plays is shared by the runs, so it is emptied here to let each activity's
        // sound list start from nothing.
        audio::clearRecorded();
    }
    // Checks that swipe, rotation and the hub's button agree before returning one of them, so a
    // half-done switch fails even where the returned value is the expected one.
    bool controlsOn() {
        auto* g = obj("Gull").getComponent<TouchScreen>();
        auto* r = obj("Gull").getComponent<CFPPRotate>();
        EXPECT_EQ(g->allowSwipe, r->IsRotate);
        EXPECT_EQ(g->allowSwipe, obj("Bar").activeSelf());
        return g->allowSwipe;
    }
    std::vector<std::string> shown() {
        std::vector<std::string> out;
        for (const char* p : kActivityProps)
            if (obj(p).activeSelf()) out.push_back(p);
        return out;
    }
    Animator& anim() { return *obj("Gull").getComponent<Animator>(); }
    std::vector<std::string> sounds() {
        std::vector<std::string> out;
        for (const AudioPlay& p : audio::recordedPlays())
            out.push_back(p.clip);
        return out;
    }
};

// One moment of a timeline, looked at between two steps.
struct ActivityMoment {
    // Seconds since the activity was started, not since the moment before.
    double at;
    bool controls;
    std::vector<std::string> shown;
    // The animator's "Dance" flag, kept apart from the state because in these timelines the state
    // stays "idle" while the flag is set.
    bool dance;
    const char* state;
    std::vector<std::string> sounds;  // played so far
};

// Component and operation are given by name, so one loop can run activities of different types.
struct ActivityTimeline {
    const char* component;
    const char* op;
    std::vector<ActivityMoment> moments;
};

TEST_F(InPlaceActivity, EachStepAtItsTime) {
    // Moments sit just before and just after a step to pin its time: the bite falls between 3.15
    // s, still "idle" and silent, and 3.25 s, with "eat" and its sound.
    const ActivityTimeline timelines[] = {
        {"EatFeature",
         "Eat_Feature",
         {{0.05, false, {"Worm"}, false, "idle", {}},
          {3.15, false, {"Worm"}, false, "idle", {}},
          {3.25, false, {"Worm"}, false, "eat", {"sounds/eat.wav"}},
          {3.55, true, {}, false, "eat", {"sounds/eat.wav"}}}},
        {"WaterFeature",
         "Water_Feature",
         {{0.05, false, {"Splash"}, false, "idle", {}},
          {1.05, false, {"Splash"}, true, "idle", {}},
          {3.05, false, {}, true, "idle", {"sounds/duck.wav"}},
          {3.45, false, {}, true, "idle", {"sounds/duck.wav"}},
          {3.55, true, {}, false, "idle", {"sounds/duck.wav"}}}},
        {"MateDance",
         "Dance_Feature",
         {{0.05, false, {"Mate"}, true, "idle", {}},
          {1.05, false, {"Mate", "Hearts"}, true, "idle", {"sounds/dance.wav"}},
          {3.05, false, {"Mate"}, true, "idle", {"sounds/dance.wav"}},
          {3.95, false, {"Mate"}, true, "idle", {"sounds/dance.wav"}},
          {4.05, true, {}, false, "idle", {"sounds/dance.wav"}}}},
    };
    for (const ActivityTimeline& t : timelines) {
        SCOPED_TRACE(t.component);
        open();
        ASSERT_TRUE(controlsOn());
        obj("Gull").getComponent(t.component)->callOp(t.op);
        double now = 0;
        for (const ActivityMoment& m : t.moments) {
            SCOPED_TRACE(m.at);
            // Steps only the difference, for example 3.15 - 0.05 = 3.1 s, so the moments of a
            // timeline must be in rising order.
            seconds(m.at - now);
            now = m.at;
            EXPECT_EQ(controlsOn(), m.controls);
            EXPECT_EQ(shown(), m.shown);
            EXPECT_EQ(anim().getBool("Dance"), m.dance);
            EXPECT_EQ(anim().currentState(), m.state);
            EXPECT_EQ(sounds(), m.sounds);
        }
        // The props of the first moment tell which activity ran. The worm is hidden again by now,
        // but its transform still shows where it was put, including the 45 degree turn of its
        // marker.
        if (t.moments.front().shown == std::vector<std::string>{"Worm"}) {
            EXPECT_EQ(obj("Worm").transform().position(), obj("WormSpot").transform().position());
            EXPECT_NEAR(obj("Worm").transform().eulerAngles().y, 45, 0.01);
        }
        if (t.moments.front().shown == std::vector<std::string>{"Mate"}) {
            EXPECT_EQ(obj("Mate").transform().position(), obj("MateSpot").transform().position());
        }
    }
}

// The bite jolts the camera for 0.1 s, then holds it exactly where it was until the shake is
// switched off 0.3 s after the bite.
TEST_F(InPlaceActivity, TheEatShakeRestsWhereTheCameraWas) {
    open();
    // Taken before the activity starts, as the shake must come back to exactly this position.
    const Vec3 rest = obj("Cam").transform().localPosition();
    auto* shake = obj("Cam").getComponent<CameraShake>();
    obj("Gull").getComponent("EatFeature")->callOp("Eat_Feature");
    // Just after the bite at about 3.2 s, so still inside the 0.1 s jolt.
    seconds(3.21);
    EXPECT_TRUE(shake->enabled());
    EXPECT_NE(obj("Cam").transform().localPosition(), rest);
    // The jolt stays within 0.7 of the resting place; the small extra allows for float rounding.
    EXPECT_LE(glm::length(obj("Cam").transform().localPosition() - rest), 0.7f + 1e-4f);
    // Now at 3.36 s: the jolt ended at about 3.3 s, but the component stays enabled until about
    // 3.5 s.
    seconds(0.15);
    EXPECT_TRUE(shake->enabled());
    EXPECT_EQ(shake->shakeDuration, 0);
    EXPECT_EQ(obj("Cam").transform().localPosition(), rest);
    // Moves the camera away by hand; an enabled shake must put it back on the next frame even with
    // no duration left.
    obj("Cam").transform().setLocalPosition(rest + Vec3(1, 0, 0));  // held while at rest
    frames(1);
    EXPECT_EQ(obj("Cam").transform().localPosition(), rest);
    // Goes past 3.5 s, where the shake is switched off and must leave the camera at rest.
    seconds(0.2);
    EXPECT_FALSE(shake->enabled());
    EXPECT_EQ(obj("Cam").transform().localPosition(), rest);
}

}  // namespace
}  // namespace mw::test

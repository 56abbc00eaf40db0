/*
 * Checks the animator's parameters, triggers, layers, named states and IK calls, without any model
 * to pose. Two small helper components take part in the frame loop: one notes what it can read
 * during an IK call, the other sets a trigger or reads it on each update. The tests load a scene
 * from text, step frames or seconds and compare the animator's answers or the helpers' notes.
 * Order matters in them, because components update in scene order and a value set late in a frame
 * reaches an earlier reader only on the next one.
 */
#include <fstream>
#include <sstream>

#include "platform/anim/Animator.h"
#include "support/TestWorld.h"

namespace mw::test {

// Records each IK call with the goals it could read at that moment.
class IKRecorder : public Component {
    MW_COMPONENT(IKRecorder)
  public:
    // Goals are copied at the time of the call, so a test can tell what was readable during the
    // pass from what was set later.
    struct Call {
        int64_t frame;
        int layer;
        Vec3 hand;
        float handWeight;
        Vec3 lookAt;
        float lookWeight;
    };
    std::vector<Call> calls;
    // Called by the animator once per weighted layer. It reads the Animator on its own object, so
    // the two have to sit together.
    void onAnimatorIK(int layer) override {
        auto* a = getComponent<Animator>();
        calls.push_back({world().frameCount(), layer, a->getIKPosition(IKGoal::RightHand),
                         a->getIKPositionWeight(IKGoal::RightHand), a->lookAtPosition(), a->lookAtWeight()});
    }
};
void IKRecorder::describe(Describe<IKRecorder>&) {}
MW_REGISTER(IKRecorder)

// Sets trigger "attack" on one frame, or reads it every frame (taking it when consume is set).
class TriggerWatcher : public Component {
    MW_COMPONENT(TriggerWatcher)
  public:
    bool consume = false;
    // A negative value makes this a reader. From 0 up it is a setter that acts on that one frame
    // and records nothing on the others.
    int setOnFrame = -1;
    std::vector<bool> seen;
    void update() override {
        auto* a = getComponent<Animator>();
        if (setOnFrame == world().frameCount()) {
            a->setTrigger("attack");
            return;
        }
        // Peeking leaves the trigger set for others, while consuming clears it, so the two modes
        // give different records once a trigger is set.
        if (setOnFrame < 0) seen.push_back(consume ? a->consumeTrigger("attack") : a->getTrigger("attack"));
    }
};
void TriggerWatcher::describe(Describe<TriggerWatcher>& d) {
    // Naming the fields here lets the scene text set them, as the trigger test does.
    d.field("consume", &TriggerWatcher::consume).field("setOnFrame", &TriggerWatcher::setOnFrame);
}
MW_REGISTER(TriggerWatcher)

namespace {

class AnimatorTests : public WorldTest {
  public:
    Animator& animatorOn(const std::string& path) {
        auto* a = obj(path).getComponent<Animator>();
        EXPECT_NE(a, nullptr);
        return *a;
    }
};

TEST_F(AnimatorTests, ParametersRoundTripAndUnknownOnesReadAsZero) {
    load(R"({"objects": [{"name": "Gull", "components": [{"type": "Animator"}]}]})");
    Animator& a = animatorOn("Gull");
    a.setBool("Fly", true);
    a.setInteger("mode", -3);
    a.setFloat("speed", 0.35f);
    frames(3);
    EXPECT_TRUE(a.getBool("Fly"));
    EXPECT_EQ(a.getInteger("mode"), -3);
    EXPECT_EQ(a.getFloat("speed"), 0.35f);
    a.setBool("Fly", false);
    EXPECT_FALSE(a.getBool("Fly"));
    EXPECT_FALSE(a.getBool("never"));
    EXPECT_EQ(a.getInteger("never"), 0);
    EXPECT_EQ(a.getFloat("never"), 0.0f);
}

TEST_F(AnimatorTests, TriggerFiresExactlyOnce) {
    // Reader first in scene order, so it only sees the trigger on the frame after it was set.
    load(R"({"objects": [{"name": "Gull", "components": [
        {"type": "TriggerWatcher", "consume": true},
        {"type": "Animator"},
        {"type": "TriggerWatcher", "setOnFrame": 3}]}]})");
    auto watchers = obj("Gull").getComponents<TriggerWatcher>();
    frames(8);
    // Frames count from 1, so entry 3 is frame 4. The setter acts on frame 3 after the reader has
    // already run; the reader takes the trigger on frame 4 and finds nothing from frame 5 on.
    EXPECT_EQ(watchers[0]->seen, (std::vector<bool>{false, false, false, true, false, false, false, false}));

    // Nobody takes it: it stays through the next frame, then lapses.
    watchers[0]->consume = false;
    watchers[0]->seen.clear();
    // Eight frames have run, so the trigger is set on frame 10. The five entries are frames 9 to
    // 13: frame 10 reads too early, frame 11 sees the trigger, and by frame 12 it has lapsed.
    watchers[1]->setOnFrame = world.frameCount() + 2;
    frames(5);
    EXPECT_EQ(watchers[0]->seen, (std::vector<bool>{false, false, true, false, false}));
}

TEST_F(AnimatorTests, TriggerCanBePeekedResetAndSetFromAScene) {
    load(R"({"objects": [{"name": "Gull", "components": [{"type": "Animator"}]}]})");
    Animator& a = animatorOn("Gull");
    a.setTrigger("attack");
    EXPECT_TRUE(a.getTrigger("attack"));  // peeking leaves it set
    EXPECT_TRUE(a.consumeTrigger("attack"));
    EXPECT_FALSE(a.consumeTrigger("attack"));
    EXPECT_FALSE(a.getTrigger("attack"));

    a.setTrigger("jump");
    a.resetTrigger("jump");
    EXPECT_FALSE(a.consumeTrigger("jump"));

    // Scene data reaches the trigger through this named operation, which takes the trigger's name
    // as its argument.
    ASSERT_TRUE(a.callOp("SetTrigger", std::string("land")));
    EXPECT_TRUE(a.consumeTrigger("land"));
}

TEST_F(AnimatorTests, LayerWeightsReadBackExactlyAsWritten) {
    load(R"({"objects": [{"name": "Gull", "components": [{"type": "Animator", "layerCount": 3}]}]})");
    Animator& a = animatorOn("Gull");
    // The base layer starts at full weight and the others at 0.
    EXPECT_EQ(a.getLayerWeight(0), 1.0f);
    EXPECT_EQ(a.getLayerWeight(1), 0.0f);
    for (float w : {1.0f, 0.35f, 0.0f, 0.999f}) {
        a.setLayerWeight(1, w);
        frames(2);
        // An exact comparison on purpose: the weight must not be smoothed or rounded on its way
        // through the frames.
        EXPECT_EQ(a.getLayerWeight(1), w);
    }
    a.setLayerWeight(2, 0.5f);
    EXPECT_EQ(a.getLayerWeight(2), 0.5f);
    logsink::clear();
    // With layerCount 3 the valid layers are 0 to 2. Writing to layer 3 is logged and changes
    // nothing, and reading it gives 0.
    a.setLayerWeight(3, 1.0f);  // beyond layerCount
    EXPECT_TRUE(logged("layer 3"));
    EXPECT_EQ(a.getLayerWeight(3), 0.0f);
}

TEST_F(AnimatorTests, PlayByNameSetsTheStatePerLayerAndRespectsTheClipLength) {
    content("anims/eat.json", R"({"name": "eat", "length": 1.2, "loop": false})");
    content("anims/fly.json", R"({"length": 0.5, "loop": true})");
    load(R"({"objects": [{"name": "Gull", "components": [{"type": "Animator", "defaultState": "idle",
             "clips": ["anims/eat.json", "anims/fly.json"]}]}]})");
    Animator& a = animatorOn("Gull");
    EXPECT_EQ(a.currentState(0), "idle");
    EXPECT_TRUE(a.isPlaying("idle"));

    a.play("eat");
    // The whole number 1 is the layer here. A float in this place is a fade time, as in the model
    // clip tests, so writing 1.0f would change the meaning.
    a.play("fly", 1);  // the clip's name comes from its file
    EXPECT_EQ(a.currentState(0), "eat");
    EXPECT_EQ(a.currentState(1), "fly");
    EXPECT_FALSE(a.isPlaying("idle"));
    EXPECT_FLOAT_EQ(a.stateLength(0), 1.2f);

    seconds(0.6);
    // 0.6 s of a 1.2 s clip is 0.5.
    EXPECT_NEAR(a.normalizedTime(0), 0.5f, 1e-3f);
    EXPECT_TRUE(a.isPlaying("eat"));
    EXPECT_FALSE(a.stateEnded(0));
    seconds(0.7);
    // A non-looping state holds at its end.
    EXPECT_EQ(a.currentState(0), "eat");
    // 1.3 s have passed, but the time stops at the clip's length of 1.2 s.
    EXPECT_FLOAT_EQ(a.stateTime(0), 1.2f);
    EXPECT_FLOAT_EQ(a.normalizedTime(0), 1.0f);
    EXPECT_TRUE(a.stateEnded(0));
    EXPECT_FALSE(a.isPlaying("eat"));
    // The looping one counts on.
    EXPECT_GT(a.normalizedTime(1), 2.0f);
    EXPECT_TRUE(a.isPlaying("fly"));

    // Replaying starts over; speed scales animator time.
    a.speed = 2;
    a.play("eat");
    seconds(0.3);
    // 0.3 s at speed 2 is 0.6 s of animator time, counted from the restart.
    EXPECT_NEAR(a.stateTime(0), 0.6f, 1e-3f);

    logsink::clear();
    a.play("eat", 5);
    EXPECT_TRUE(logged("layer 5"));
}

// A bool's state comes and goes with it; a state played by name in the frame the bool drops
// (a walker stops and throws) plays to its end before the resting state returns.
TEST_F(AnimatorTests, BoolStatesFollowTheirBoolButYieldToAStatePlayedInTheSameFrame) {
    content("anims/throw.json", R"({"name": "throw", "length": 1.0, "loop": false})");
    load(R"({"objects": [{"name": "Man", "components": [{"type": "Animator", "defaultState": "idle",
             "clips": ["anims/throw.json"], "boolStates": [{"bool": "Run", "state": "walk"}]}]}]})");
    Animator& a = animatorOn("Man");
    a.setBool("Run", true);
    frames(1);
    EXPECT_EQ(a.currentState(), "walk");
    a.setBool("Run", false);
    frames(1);
    EXPECT_EQ(a.currentState(), "idle");
    a.setBool("Run", true);
    frames(1);
    a.setBool("Run", false);
    // No frame runs between the dropped bool and this call, so the animator meets both in the same
    // step and must not let the return to idle replace the throw.
    a.play("throw");
    seconds(0.5);
    EXPECT_EQ(a.currentState(), "throw");
    // 1.1 s in all, past the 1.0 s clip, so the resting state is back.
    seconds(0.6);
    EXPECT_EQ(a.currentState(), "idle");
}

TEST_F(AnimatorTests, BrokenClipFileStopsTheLoad) {
    content("anims/bad.json", R"({"name": "bad", "length": -1})");
    // The misspelt key is intended: an unknown field must fail the load instead of being ignored,
    // and the message has to quote it as written.
    content("anims/typo.json", R"({"name": "typo", "lenght": 1})");
    logsink::clear();
    EXPECT_FALSE(world.loadSceneFromText(
        R"({"objects": [{"name": "G", "components": [{"type": "Animator", "clips": ["anims/bad.json"]}]}]})"));
    EXPECT_TRUE(logged("/length: must be zero or more seconds"));
    EXPECT_FALSE(world.loadSceneFromText(
        R"({"objects": [{"name": "G", "components": [{"type": "Animator", "clips": ["anims/typo.json"]}]}]})"));
    EXPECT_TRUE(logged("unknown field \"lenght\""));
}

TEST_F(AnimatorTests, IKPassReachesEveryComponentOncePerFramePerWeightedLayer) {
    load(R"({"objects": [{"name": "Boy", "components": [{"type": "Animator"}, {"type": "IKRecorder"}]},
                         {"name": "Off", "active": false,
                          "components": [{"type": "Animator"}, {"type": "IKRecorder"}]}]})");
    Animator& a = animatorOn("Boy");
    auto& rec = *obj("Boy").getComponent<IKRecorder>();
    // The goals are set once, before any frame, and must be in place when the first IK call comes.
    a.setIKPosition(IKGoal::RightHand, {1, 2, 3});
    a.setIKPositionWeight(IKGoal::RightHand, 0.8f);
    a.setIKRotation(IKGoal::RightHand, eulerToQuat({0, 90, 0}));
    a.setIKRotationWeight(IKGoal::RightHand, 0.5f);
    a.setLookAtPosition({0, 1, 5});
    a.setLookAtWeight(1);
    // A turn of 90 degrees about y carries the forward axis onto +x, so the x part comes out near
    // 1.
    EXPECT_NEAR((a.getIKRotation(IKGoal::RightHand) * kVec3Forward).x, 1.0f, 1e-5f);
    EXPECT_EQ(a.getIKRotationWeight(IKGoal::RightHand), 0.5f);
    EXPECT_EQ(a.getIKPositionWeight(IKGoal::LeftHand), 0.0f);

    frames(3);  // layer 1 weighs 0: only the base layer
    ASSERT_EQ(rec.calls.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rec.calls[i].frame, i + 1);
        EXPECT_EQ(rec.calls[i].layer, 0);
    }
    EXPECT_EQ(rec.calls[0].hand, Vec3(1, 2, 3));
    EXPECT_EQ(rec.calls[0].handWeight, 0.8f);
    EXPECT_EQ(rec.calls[0].lookAt, Vec3(0, 1, 5));
    EXPECT_EQ(rec.calls[0].lookWeight, 1.0f);

    rec.calls.clear();
    // Any weight above 0 tested here is enough for a call of its own: 0.35 adds layer 1, called
    // after the base layer in the same frame.
    a.setLayerWeight(1, 0.35f);
    frames(1);
    ASSERT_EQ(rec.calls.size(), 2u);
    EXPECT_EQ(rec.calls[0].layer, 0);
    EXPECT_EQ(rec.calls[1].layer, 1);

    rec.calls.clear();
    // The animator keeps running; only the disabled receiver is passed over. The object that was
    // inactive from the start has had no call in any of the frames.
    rec.setEnabled(false);
    frames(1);
    EXPECT_TRUE(rec.calls.empty());
    EXPECT_TRUE(obj("Off").getComponent<IKRecorder>()->calls.empty());
}

}  // namespace
}  // namespace mw::test

/*
 * Checks tweens declared in scene text: when they start, what value they hold at a given time, and
 * when they finish. Each test loads a scene, steps an exact number of frames or seconds, and
 * compares transforms, a tint or a Probe's hit count with values worked out from duration and
 * ease. The frame in which a tween starts shows its from value, so durations are counted from that
 * frame. The ease functions are also tested by themselves, without a world.
 */
#include "platform/anim/Tween.h"
#include "platform/core/TestComponents.h"
#include "support/TestWorld.h"

namespace mw::test {

// Something with a colour, as images and renderers are.
class Tinted : public Component, public Colorable {
    MW_COMPONENT(Tinted)
  public:
    Color tint = Color::white;
    Color color() const override { return tint; }
    void setColor(Color c) override { tint = c; }
};
// Describing the field is what gives it a name in scene data; the Fade object below leaves it at
// its white default.
void Tinted::describe(Describe<Tinted>& d) {
    d.field("tint", &Tinted::tint);
}
MW_REGISTER(Tinted)

namespace {

class Tweening : public WorldTest {};

TEST_F(Tweening, MoveFromAFileFollowsItsEaseAndEndsAtItsDuration) {
    load(R"({"objects": [
      {"name": "Done", "components": [{"type": "Probe"}]},
      {"name": "Gull", "transform": {"position": [5, 5, 5]}, "components": [
        {"type": "Tween", "id": "one", "kind": "Move", "from": [0, 0, 0], "to": [4, 0, -2],
         "duration": 0.5, "ease": "InQuad", "playOnStart": true,
         "onComplete": [{"target": "Done", "component": "Probe", "op": "Ping"}]}]}]})");
    Transform& t = obj("Gull").transform();
    auto* done = obj("Done").getComponent<Probe>();
    frames(1);  // started: at its from value
    EXPECT_EQ(t.localPosition(), Vec3(0, 0, 0));
    // Fifteen frames are 0.25 s of a 0.5 s tween, so progress is 0.5 and InQuad gives 0.5 * 0.5 =
    // 0.25 of the way: x = 1, z = -0.5.
    frames(15);  // a quarter of a second in
    EXPECT_NEAR(t.localPosition().x, 4 * 0.25f, 1e-3f);
    EXPECT_NEAR(t.localPosition().z, -2 * 0.25f, 1e-3f);
    // That makes 29 frames since the start, one short of the 30 that fill 0.5 s, so neither the
    // end value nor the completion call may have appeared yet.
    frames(14);
    EXPECT_LT(t.localPosition().x, 4.0f);
    EXPECT_EQ(done->hits, 0);
    frames(1);  // 0.5 s after the frame it started in
    EXPECT_EQ(t.localPosition(), Vec3(4, 0, -2));
    EXPECT_EQ(done->hits, 1);
    // A finished tween must neither run again nor repeat its completion call.
    frames(30);
    EXPECT_EQ(done->hits, 1);
    EXPECT_EQ(t.localPosition(), Vec3(4, 0, -2));
}

TEST_F(Tweening, PlayByIdStartsOnlyThatTweenOnThatObject) {
    load(R"({"objects": [
      {"name": "Gull", "children": [{"name": "Model", "components": [
        {"type": "Tween", "id": "one", "kind": "Move", "to": [0, 2, 0], "duration": 0.5},
        {"type": "Tween", "id": "two", "kind": "Scale", "from": [1, 1, 1], "to": [3, 3, 3], "duration": 0.5},
        {"type": "Tween", "id": "one", "kind": "Rotate", "to": [0, 90, 0], "duration": 0.5}]}]},
      {"name": "Other", "components": [
        {"type": "Tween", "id": "one", "kind": "Move", "to": [0, 9, 0], "duration": 0.5}]}]})");
    frames(10);  // none plays on its own
    EXPECT_EQ(obj("Gull/Model").transform().localPosition(), Vec3(0));

    GameObject& model = obj("Gull/Model");
    // Two tweens on Model share the id, a Move and a Rotate, and both start; the return value
    // counts them. The Scale has another id and Other is another object, so both must stay as they
    // were.
    EXPECT_EQ(Tweens::play(model, "one"), 2);
    seconds(1);
    EXPECT_EQ(model.transform().localPosition(), Vec3(0, 2, 0));
    EXPECT_NEAR(model.transform().localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(model.transform().localScale(), Vec3(1));
    EXPECT_EQ(obj("Other").transform().localPosition(), Vec3(0));

    // From a scene event, and stopped halfway.
    ASSERT_TRUE(model.getComponents<Tween>()[0]->callOp("PlayById", std::string("two")));
    // Half of the 0.5 s duration puts a scale going from 1 to 3 near 2, hence the bounds of 1.5
    // and 2.5.
    seconds(0.25);
    EXPECT_EQ(Tweens::stop(model, "two"), 1);
    Vec3 held = model.transform().localScale();
    EXPECT_GT(held.x, 1.5f);
    EXPECT_LT(held.x, 2.5f);
    // Stopping leaves the value where it was: it neither jumps to an end nor goes on.
    seconds(1);
    EXPECT_EQ(model.transform().localScale(), held);

    logsink::clear();
    // An unknown id is not fatal: nothing starts, the count is 0 and a message names the id.
    EXPECT_EQ(Tweens::play(model, "three"), 0);
    EXPECT_TRUE(logged("no tween \"three\""));
}

TEST_F(Tweening, DelayTimeScaleLoopsAndColour) {
    load(R"({"objects": [
      {"name": "Late", "components": [{"type": "Tween", "to": [1, 0, 0], "duration": 0.5, "delay": 0.5,
                                       "playOnStart": true}]},
      {"name": "Real", "components": [{"type": "Tween", "to": [1, 0, 0], "duration": 0.5,
                                       "ignoreTimeScale": true, "playOnStart": true}]},
      {"name": "Swing", "components": [{"type": "Tween", "to": [2, 0, 0], "duration": 0.5,
                                        "loop": "PingPong", "playOnStart": true}]},
      {"name": "Fade", "components": [{"type": "Tinted"},
        {"type": "Tween", "kind": "Color", "fromColor": [1, 1, 1, 1], "toColor": [1, 0, 0, 0],
         "duration": 0.5, "playOnStart": true}]}]})");
    world.setTimeScale(0.5f);
    frames(1);
    // Half a second at scale 0.5 is 0.25 s of game time. Real ignores the scale and is done, Late
    // is still inside its 0.5 s delay, and Swing is halfway through its first leg, at 1 of 2.
    seconds(0.5);
    EXPECT_EQ(obj("Real").transform().localPosition().x, 1.0f);
    EXPECT_EQ(obj("Late").transform().localPosition().x, 0.0f);  // a quarter second of game time
    EXPECT_NEAR(obj("Swing").transform().localPosition().x, 1.0f, 1e-2f);
    world.setTimeScale(1);
    // Adding 0.75 s at full speed brings game time to 1.0: Late has used 0.5 s of delay and 0.5 s
    // of motion, and Swing has gone out and back, one leg per duration.
    seconds(0.75);  // game time 1.0
    EXPECT_EQ(obj("Late").transform().localPosition().x, 1.0f);
    EXPECT_NEAR(obj("Swing").transform().localPosition().x, 0.0f, 1e-2f);  // back again
    Color c = obj("Fade").getComponent<Tinted>()->tint;
    EXPECT_EQ(c.g, 0.0f);
    EXPECT_EQ(c.a, 0.0f);
    // A ping-pong loop has no end of its own, so it still counts as playing after a full round
    // trip.
    EXPECT_TRUE(obj("Swing").getComponent<Tween>()->isPlaying());
}

TEST(Eases, EveryEaseStartsAtZeroAndEndsAtOne) {
    // The bound comes from the enum's name list, so a new ease is covered without touching the
    // test. The cast relies on the values running from 0 without gaps.
    for (size_t i = 0; i < mwEnumNames(Ease{}).size(); ++i) {
        auto e = static_cast<Ease>(i);
        EXPECT_NEAR(evaluateEase(e, 0), 0.0f, 1e-6f) << enumName(e);
        EXPECT_NEAR(evaluateEase(e, 1), 1.0f, 1e-6f) << enumName(e);
    }
    EXPECT_FLOAT_EQ(evaluateEase(Ease::InOutSine, 0.5f), 0.5f);
    // OutQuad is 1 - (1 - t)^2, so 0.5 gives 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(evaluateEase(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_GT(evaluateEase(Ease::OutBack, 0.8f), 1.0f);  // overshoots
}

}  // namespace
}  // namespace mw::test

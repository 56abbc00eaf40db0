/*
 * Steps rigid bodies through simulated frames and compares their motion with hand-worked
 * mechanics. One frame is one 0.02 s step, so 50 frames make a second. The link between body and
 * transform is tested both ways: a simulated body writes its result to the transform, and a
 * position set from code is taken over by the body at the next step.
 */
#include "PhysicsProbes.h"

namespace mw::test {
namespace {

const char* kBall = R"({"objects": [
  {"name": "Ball", "transform": {"position": [0, 5, 0]},
   "components": [{"type": "SphereCollider"}, {"type": "Rigidbody", "mass": 2, "useGravity": false}]}]})";

TEST_F(PhysicsTest, ForceModesGiveTheExpectedVelocityAfterOneStep) {
    struct Case {
        ForceMode mode;
        float push;
        float expected;  // on mass 2 over one 0.02 s step
    };
    const Case cases[] = {
        {ForceMode::Impulse, 3, 1.5f},
        {ForceMode::Force, 3, 3 * 0.02f / 2},
        {ForceMode::VelocityChange, 3, 3},
        {ForceMode::Acceleration, 3, 3 * 0.02f},
    };
    // Each mode gets a freshly loaded ball, so no speed carries over. Impulse and Force divide by
    // the mass, 3 / 2 = 1.5 and 3 * 0.02 / 2 = 0.03; the other two ignore it.
    for (const Case& c : cases) {
        SCOPED_TRACE(enumName(c.mode));
        load(kBall);
        auto* rb = obj("Ball").getComponent<Rigidbody>();
        rb->addForce(Vec3(c.push, 0, 0), c.mode);
        frames(1);
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-5);
        // The step updates the velocity first and then moves by the new one: 1.5 * 0.02 = 0.03 for
        // the impulse.
        EXPECT_NEAR(obj("Ball").transform().position().x, c.expected * 0.02f, 1e-5);
        frames(1);  // a force lasts one step
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-5);
    }
}

TEST_F(PhysicsTest, GravityPullsAFreeBodyAndFreezeAllHoldsIt) {
    load(R"({"objects": [
      {"name": "Free", "transform": {"position": [0, 10, 0]},
       "components": [{"type": "BoxCollider"}, {"type": "Rigidbody"}]},
      {"name": "Held", "transform": {"position": [5, 10, 0], "rotation": [0, 30, 0]},
       "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "constraints": "FreezeAll"}]}]})");
    auto* held = obj("Held").getComponent<Rigidbody>();
    held->addTorque(Vec3(0, 5, 0), ForceMode::Impulse);
    frames(50);
    EXPECT_NEAR(obj("Free").getComponent<Rigidbody>()->velocity().y, -9.81f, 1e-3);
    // The formula gives 5.095 after one second. Moving by the updated velocity at each step falls
    // about 0.1 farther, which the 0.15 allows for.
    EXPECT_NEAR(obj("Free").transform().position().y, 10 - 0.5f * 9.81f, 0.15);
    EXPECT_EQ(obj("Held").transform().position(), Vec3(5, 10, 0));
    EXPECT_NEAR(obj("Held").transform().eulerAngles().y, 30, 1e-3);
    EXPECT_EQ(held->velocity(), Vec3(0.0f));
}

TEST_F(PhysicsTest, BodyRestsOnAFloorAndFollowsATransformSetFromCode) {
    load(R"({"objects": [
      {"name": "Floor", "transform": {"position": [0, -0.5, 0]},
       "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
      {"name": "Ball", "transform": {"position": [0, 3, 0]},
       "components": [{"type": "Rigidbody"}, {"type": "SphereCollider", "radius": 0.5, "center": [0, 0.5, 0]}]}]})");
    // The ball's centre offset equals its radius, so its underside is at the transform's origin
    // and rests at the floor's top, -0.5 + 0.5 = 0.
    frames(150);
    EXPECT_NEAR(obj("Ball").transform().position().y, 0, 0.03);  // the sphere sits on its offset centre

    // Asleep by now; taking the floor away lets it fall.
    obj("Floor").getComponent<BoxCollider>()->setEnabled(false);
    frames(10);
    EXPECT_LT(obj("Ball").transform().position().y, -0.1f);

    obj("Ball").transform().setPosition(Vec3(3, 6, 0));
    frames(1);
    EXPECT_NEAR(obj("Ball").transform().position().x, 3, 1e-4);
    // Even if it keeps the speed of 0.2 s of falling, about 2, one step takes off only about 0.04.
    EXPECT_GT(obj("Ball").transform().position().y, 5.9f);
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndIgnoresForces) {
    load(R"({"objects": [
      {"name": "Lift", "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "isKinematic": true}]}]})");
    auto* rb = obj("Lift").getComponent<Rigidbody>();
    rb->addForce(Vec3(100, 0, 0), ForceMode::Impulse);
    frames(5);
    EXPECT_EQ(obj("Lift").transform().position(), Vec3(0.0f));
    obj("Lift").transform().setPosition(Vec3(0, 2, 0));
    frames(1);
    EXPECT_EQ(obj("Lift").transform().position(), Vec3(0, 2, 0));

    // Once dynamic, the body is under gravity and drops about 0.2 in ten steps.
    rb->setKinematic(false);
    frames(10);
    EXPECT_LT(obj("Lift").transform().position().y, 2);
}

}  // namespace
}  // namespace mw::test

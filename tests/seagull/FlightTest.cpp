/*
 * Flies a gull over flat ground and checks take-off, climb, descent, landing, side drift and
 * sprint through the public fields of the components involved. The flying component works on
 * several others at once: it sets the joystick's speeds, the motor's gravity and enabled state,
 * the animator's second layer and the flight buttons, and touchdown has to put these back. Two
 * flags tell the phases apart: Nofly is a pending request to land, while flying_status stays true
 * until the ground is reached. Each test starts standing on the ground in level 1 with the
 * tutorial finished.
 */
#include "kits/CharacterMotorC.h"
#include "mission/QuestManager.h"
#include "platform/anim/Animator.h"
#include "platform/input/MovementJoystick.h"
#include "seagull/Sprint.h"
#include "seagull/flying.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

// A gull standing on flat ground at y = 0 (its capsule's centre at 0.6), the four flight
// buttons, a joystick, the mission manager (its own start-up switched off) and two drift limits.
const char* const kFlightScene = R"({"objects": [
  {"name": "Ground", "transform": {"position": [0, -0.5, 0], "scale": [400, 1, 400]},
   "components": [{"type": "BoxCollider"}]},
  {"name": "Manager", "components": [{"type": "QuestManager", "enabled": false, "levels": "levels.json"},
                                     {"type": "Tutorials"}]},
  {"name": "Joystick", "components": [{"type": "MovementJoystick"}]},
  {"name": "FlyOn"}, {"name": "FlyOff", "active": false}, {"name": "Up", "active": false}, {"name": "Down", "active": false},
  {"name": "LeftLimit", "transform": {"position": [-20, 10, 0]}},
  {"name": "RightLimit", "transform": {"position": [20, 10, 0]}},
  {"name": "Gull", "transform": {"position": [0, 0.7, 0]},
   "components": [
     {"type": "CharacterMover", "radius": 0.35, "height": 1.2},
     {"type": "CharacterMotorC", "movement": {"gravity": 30}},
     {"type": "Sprint", "joystick": {"path": "Joystick", "component": "MovementJoystick"}},
     {"type": "flying", "btn_flyin": "FlyOn", "btn_flyout": "FlyOff", "btn_up": "Up", "btn_down": "Down",
      "Questmanager": "Manager", "Hero": "Gull", "leftLimit": "LeftLimit", "rightLimit": "RightLimit"}],
   "children": [{"name": "Model", "components": [{"type": "Animator"}]}]}
]})";

class Flight : public WorldTest {
  public:
    void SetUp() override {
        // A value of 1 marks the tutorial as finished. It is written before the scene loads, so
        // that the flight buttons behave normally from the start.
        Prefs::setInt("Tutorial", 1);
        // Level 10 is the steering level: its hud list has no flight buttons. The file has to
        // exist before the load, since the manager in the scene names it.
        content("levels.json", R"({"levels": [{"level": 10, "hud": ["steer", "timer"]}]})");
        load(kFlightScene);
        seconds(0.5);  // settle on the ground
        setLevel(1);   // a level that is flown (level 0 is played on foot)
        fly = obj("Gull").getComponent<flying>();
        stick = obj("Joystick").getComponent<MovementJoystick>();
        anim = obj("Gull/Model").getComponent<Animator>();
    }
    float y() { return obj("Gull").transform().position().y; }
    bool shown(const char* name) { return obj(name).activeSelf(); }
    CharacterMotorC* motor() { return obj("Gull").getComponent<CharacterMotorC>(); }
    void setLevel(int id) { obj("Manager").getComponent<QuestManager>()->questId = id; }
    // Climbs frame by frame and ends at the given height or just above it. Reaching the height is
    // the loop's only exit, so the gull must already be flying.
    void climbTo(float height) {
        fly->ups();
        while (y() < height)
            frames(1);
        fly->stop();
    }

    flying* fly = nullptr;
    MovementJoystick* stick = nullptr;
    Animator* anim = nullptr;
};

TEST_F(Flight, TakeOffLiftsTheGullAndPutsEverythingInFlight) {
    const float ground = y();
    EXPECT_FALSE(fly->flying_status);
    EXPECT_EQ(stick->yAxisSpeed, 4);

    fly->flyingin();
    // The lift of one unit happens inside the call, before any frame has run.
    EXPECT_NEAR(y(), ground + 1, 1e-3);
    EXPECT_TRUE(fly->flying_status);
    EXPECT_TRUE(fly->Flying);
    EXPECT_EQ(anim->getLayerWeight(1), 1.0f);
    EXPECT_FALSE(motor()->enabled());
    EXPECT_EQ(motor()->movement.gravity, 0);
    EXPECT_EQ(stick->xAxisSpeed, 80);
    EXPECT_EQ(stick->yAxisSpeed, 10);
    EXPECT_FALSE(shown("FlyOn"));
    EXPECT_TRUE(shown("FlyOff") && shown("Up") && shown("Down"));

    // Held in the air: no gravity, no ground contact.
    seconds(2);
    EXPECT_NEAR(y(), ground + 1, 1e-3);
    EXPECT_TRUE(fly->flying_status);
}

TEST_F(Flight, LandingRequestDescendsAtFiveAndTouchdownRestoresWalking) {
    fly->flyingin();
    // From 12 down to about 0.6 at 5 a second takes some 2.3 seconds. The gull is thus still in
    // the air at the check after one second and has landed by the one after four.
    climbTo(12);
    fly->FlyOFF();
    EXPECT_TRUE(fly->Nofly);
    EXPECT_FALSE(fly->Flying);
    EXPECT_EQ(motor()->movement.gravity, 30);
    EXPECT_FALSE(motor()->enabled());  // the descent is the fixed rate alone
    EXPECT_EQ(stick->yAxisSpeed, 4);
    EXPECT_FALSE(shown("FlyOff") || shown("Up") || shown("Down"));

    const float before = y();
    seconds(1);
    EXPECT_NEAR(before - y(), 5, 0.1);
    // Asking to land cleared Flying at once, but this flag changes only at touchdown.
    EXPECT_TRUE(fly->flying_status);

    seconds(3);
    EXPECT_FALSE(fly->flying_status);
    EXPECT_FALSE(fly->Nofly);
    EXPECT_TRUE(shown("FlyOn"));
    EXPECT_TRUE(motor()->enabled());
    EXPECT_EQ(anim->getLayerWeight(1), 0.0f);
    EXPECT_TRUE(logged("grounded"));
}

TEST_F(Flight, RatesOfClimbAndDescent) {
    struct Case {
        const char* what;
        bool down, landing;
        float perSecond;  // negative: downwards
    };
    // The two downward rates add up: 5 from the descend button and 5 from the landing make 10.
    const Case cases[] = {
        {"climb", false, false, 5},
        {"descend", true, false, -5},
        {"descend while landing", true, true, -10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fly->flyingin();
        // High enough for the fastest row, which loses 5 units in its half second, to stay clear
        // of the ground.
        climbTo(20);
        if (c.down)
            fly->dows();
        else
            fly->ups();
        // The flag is set directly, because FlyOFF would also change the speeds and buttons.
        if (c.landing) fly->Nofly = true;
        const float before = y();
        seconds(0.5);
        EXPECT_NEAR((y() - before) / 0.5f, c.perSecond, 0.2);
        // Clears the movement and the request and gives the gull time to come down, so that the
        // next row takes off from a fresh state.
        fly->stop();
        fly->Nofly = false;
        fly->flyingout();
        seconds(3);
    }
}

TEST_F(Flight, TouchingGroundWithoutARequestLandsAtOnce) {
    fly->flyingin();
    // Take-off leaves the gull one unit up, so at 5 a second it touches down after about 0.2
    // seconds, with FlyOFF never called.
    fly->dows();
    seconds(1);
    EXPECT_FALSE(fly->flying_status);
    EXPECT_FALSE(fly->down);
    EXPECT_TRUE(shown("FlyOn"));
    EXPECT_EQ(anim->getLayerWeight(1), 0.0f);
}

TEST_F(Flight, ForcedLandingBringsTheTakeOffButtonBackExceptInASteeringLevel) {
    for (int level : {10, 3}) {
        SCOPED_TRACE(level);
        setLevel(level);
        // The steering level leaves this button hidden after landing, so it is shown again before
        // each round.
        obj("FlyOn").setActive(true);
        fly->flyingin();
        EXPECT_EQ(shown("Up"), level != 10);  // steering flies without climb, descend or land
        EXPECT_EQ(shown("FlyOff"), level != 10);
        // Raising the flag alone starts the descent. After landing, the take-off button may return
        // only in level 3, because a steering level has no use for it.
        fly->Nofly = true;  // a hit handler
        seconds(2);
        EXPECT_FALSE(fly->flying_status);
        EXPECT_EQ(shown("FlyOn"), level != 10);
    }
}

TEST_F(Flight, TutorialHooksAdvanceTheTutorialAndLeaveTheButtons) {
    // The tutorial running in this level: the key not yet written and the manager in its steps.
    auto rearm = [&] {
        Prefs::setInt("Tutorial", 0);
        obj("Manager").getComponent<QuestManager>()->tutorial = true;
    };
    rearm();
    fly->flyingin();
    EXPECT_FALSE(shown("FlyOff") || shown("Up") || shown("Down"));
    // Take-off itself does not write the key; the tutorial does so in the frames that follow.
    EXPECT_EQ(Prefs::getInt("Tutorial"), 0);
    frames(2);
    // Tutorials without a panel finishes on its first step.
    EXPECT_EQ(Prefs::getInt("Tutorial"), 1);

    // Each of the two calls must count as a tutorial step by itself, so the tutorial is re-armed
    // every time. FlyOFF comes last because it starts the descent that the touchdown check below
    // relies on.
    for (const char* step : {"stop", "FlyOFF"}) {
        SCOPED_TRACE(step);
        rearm();
        ASSERT_TRUE(fly->callOp(step));
        frames(2);
        EXPECT_EQ(Prefs::getInt("Tutorial"), 1);
    }

    // Touchdown during the tutorial changes no button.
    rearm();
    // Hidden beforehand, so that a touchdown which brought the button back would be noticed.
    obj("FlyOn").setActive(false);
    seconds(2);
    EXPECT_FALSE(fly->flying_status);
    EXPECT_FALSE(shown("FlyOn"));
    EXPECT_TRUE(logged("Out"));

    // Skipped in this level (the key stays 0 for the next one), a take-off is no step.
    Prefs::setInt("Tutorial", 0);
    obj("Manager").getComponent<QuestManager>()->tutorial = false;
    fly->flyingin();
    frames(2);
    EXPECT_EQ(Prefs::getInt("Tutorial"), 0);
}

TEST_F(Flight, SideDriftStopsShortOfTheLimit) {
    fly->flyingin();
    // The limit stands at y = 10 and the gap is measured in all three axes, so the gull first
    // climbs level with it to leave mainly the sideways distance.
    climbTo(10);
    fly->Left();  // toward rightLimit along the gull's own right
    // The drift runs at 5 a second and the limit is 20 away, so the gull would pass it after 4
    // seconds if nothing stopped it.
    seconds(6);
    const float x = obj("Gull").transform().position().x;
    const float gap =
        glm::length(obj("RightLimit").transform().position() - obj("Gull").transform().position());
    // The stop comes in the first frame that finds the gap too small, so the gull ends slightly
    // inside the limit, here by less than 0.2.
    EXPECT_LT(gap, flying::kLimitGap);
    EXPECT_GT(gap, flying::kLimitGap - 0.2f);
    seconds(1);
    EXPECT_FLOAT_EQ(obj("Gull").transform().position().x, x);  // stays stopped

    fly->LeftUp();
    fly->Right();  // away again: moves
    seconds(0.5);
    // Half a second at 5 a second is 2.5 units. The stop must block only movement towards the
    // limit, not away from it.
    EXPECT_NEAR(obj("Gull").transform().position().x, x - 2.5f, 0.1);
}

TEST_F(Flight, TouchdownAfterAFatalHitLeavesTheFlightLayer) {
    fly->flyingin();
    fly->IsDead = true;
    fly->Nofly = true;
    anim->setLayerWeight(1, 0.5f);  // what the hit handler left
    seconds(2);
    EXPECT_FALSE(fly->flying_status);
    // A normal landing sets this weight to 0. With IsDead set the hit handler's value has to
    // survive the touchdown.
    EXPECT_EQ(anim->getLayerWeight(1), 0.5f);
}

TEST_F(Flight, LandingRequestOnTheGroundDoesNotHoldTheNextTakeOffDown) {
    fly->FlyOFF();
    frames(3);
    // The request is dropped while the gull stands on the ground. If it stayed, the next take-off
    // would sink at the landing rate straight away.
    EXPECT_FALSE(fly->Nofly);
    fly->flyingin();
    const float before = y();
    seconds(1);
    EXPECT_NEAR(y(), before, 1e-3);
    EXPECT_TRUE(fly->flying_status);
}

TEST_F(Flight, SprintSpeeds) {
    Sprint* s = obj("Gull").getComponent<Sprint>();
    s->Sprinting();
    EXPECT_EQ(stick->yAxisSpeed, 9);
    // A second call sets the same 9 again: the speed is assigned and does not build up.
    s->Sprinting();
    EXPECT_EQ(stick->yAxisSpeed, 9);
    EXPECT_FALSE(s->SprintOnOff);
    s->OnSprint();
    EXPECT_EQ(stick->yAxisSpeed, 10);
    s->OffSprint();
    // Ending the sprint goes back to the walking speed of 4, not to the 9 that was set before it.
    EXPECT_EQ(stick->yAxisSpeed, 4);
    EXPECT_EQ(stick->xAxisSpeed, 80);
}

}  // namespace
}  // namespace mw::test

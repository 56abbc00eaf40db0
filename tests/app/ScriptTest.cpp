/*
 * Runs JSON scripts that play the game by themselves and checks that each step does its work or
 * fails with a message naming the step. A script is parsed as a whole first, and then ticked once
 * before each frame until it reports Done or Failed. Small components stand in for the game: one
 * counts clicks in a preference, the other flies on its buttons' operations. The tests read
 * results from preferences, the log and object positions, the same things the script steps look
 * at.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "app/Script.h"
#include "platform/input/MovementJoystick.h"
#include "platform/ui/Ui.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

// Leaves two traces of each click, a counter in the preferences and a log line, so both
// `expectPref` and `waitLog` have something to find.
class PrefWriter : public Component {
    MW_COMPONENT(PrefWriter)
  public:
    void Write() {
        Prefs::setInt("Clicked", Prefs::getInt("Clicked") + 1);
        logInfo("clicked!");
    }
};
void PrefWriter::describe(Describe<PrefWriter>& d) {
    // Scenes name operations by text, so the button's "op": "Write" works only while this name
    // matches.
    d.op("Write", &PrefWriter::Write);
}
MW_REGISTER(PrefWriter)

// A stand-in for the gull's flight: take-off shows the climb controls, which move it up or down.
class FakeFlight : public Component {
    MW_COMPONENT(FakeFlight)
  public:
    // Filled from the object paths given in the scene.
    Ref<GameObject> up, down, takeOff;
    int climb = 0;
    int takeOffs = 0;
    // Swaps the take-off button for the two climb buttons and hops up one unit. The counter lets
    // tests notice a second take-off.
    void TakeOff() {
        ++takeOffs;
        takeOff->setActive(false);
        up->setActive(true);
        down->setActive(true);
        transform().setPosition(transform().position() + kVec3Up);
    }
    void Up() { climb = 1; }
    void Down() { climb = -1; }
    void Stop() { climb = 0; }
    // Moves 5 units a second in the direction of `climb`, and holds its height when that is 0. A
    // climb button that is not released therefore keeps the gull moving.
    void update() override {
        transform().setPosition(transform().position() + kVec3Up * (5.0f * climb * Time::deltaTime()));
    }
};
void FakeFlight::describe(Describe<FakeFlight>& d) {
    d.field("up", &FakeFlight::up)
        .field("down", &FakeFlight::down)
        .field("takeOff", &FakeFlight::takeOff)
        .op("TakeOff", &FakeFlight::TakeOff)
        .op("Up", &FakeFlight::Up)
        .op("Down", &FakeFlight::Down)
        .op("Stop", &FakeFlight::Stop);
}
MW_REGISTER(FakeFlight)

class Scripts : public WorldTest {
  public:
    // The button has no position of its own, so it sits where a tap at [960, 540] lands on it.
    Scripts() {
        load(R"({"objects": [
            {"name": "Writer", "components": [{"type": "PrefWriter"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
                {"name": "Btn", "components": [{"type": "RectTransform", "sizeDelta": [200, 100]},
                    {"type": "Image"},
                    {"type": "Button", "onClick": [{"target": "Writer", "component": "PrefWriter", "op": "Write"}]}]}]}]})");
    }
    // Plays a script the way the program does: a tick before each frame.
    Script::Status play(const std::string& json, std::string& error, int maxFrames = 600) {
        auto s = Script::parse(json, "test.json", error);
        // A script that doesn't parse counts as Failed, with the parser's message already in
        // `error`.
        if (!s) return Script::Status::Failed;
        for (int i = 0; i < maxFrames; ++i) {
            // The status is taken before the frame but acted on after it, so the effects of the
            // last step still get one frame to run.
            Script::Status st = s->tick(world);
            frames(1);
            if (st != Script::Status::Running) {
                error = s->error();
                return st;
            }
        }
        error = "still running";
        return Script::Status::Running;
    }
};

TEST_F(Scripts, ClickWaitForALogLineAndCheckAPreference) {
    std::string err;
    // The named click makes the counter 1 and the tap at a screen position makes it 2, so both
    // ways must reach the same button.
    EXPECT_EQ(play(R"([{"wait": 0.5}, {"click": "Canvas/Btn"}, {"waitLog": "clicked!", "timeout": 2},
                       {"expectPref": "Clicked", "int": 1}, {"tap": [960, 540]}, {"wait": 0.1},
                       {"expectPref": "Clicked", "int": 2}])",
                   err),
              Script::Status::Done)
        << err;
}

TEST_F(Scripts, ABrokenStepFailsNamingThatStep) {
    std::string err;
    EXPECT_EQ(
        play(R"([{"click": "Canvas/Btn"}, {"expectPref": "Clicked", "int": 5}, {"click": "Canvas/Btn"}])",
             err),
        Script::Status::Failed);
    // Steps are counted from 1, and the message repeats the step as compact JSON, followed by the
    // value that was found.
    EXPECT_EQ(err, R"(test.json: step 2 {"expectPref":"Clicked","int":5}: "Clicked" is 1)");
    EXPECT_EQ(Prefs::getInt("Clicked"), 1);  // the steps after it never ran
    EXPECT_TRUE(logged("script failed: test.json: step 2"));
}

TEST_F(Scripts, AnAbsentPreferenceIsReportedAsAbsentAndCanBeExpected) {
    struct Case {
        const char* script;
        const char* error;  // "" when the script passes
    } cases[] = {
        {R"([{"expectPref": "music", "float": 0}])", R"("music" is absent)"},
        {R"([{"expectPref": "music", "int": 0}])", R"("music" is absent)"},
        {R"([{"expectPref": "music", "string": ""}])", R"("music" is absent)"},
        {R"([{"expectPref": "music", "absent": true}])", ""},
        {R"([{"click": "Canvas/Btn"}, {"expectPref": "Clicked", "absent": true}])",
         R"("Clicked" is present, expected absent)"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.script);
        // The cases share one preference store, so nothing may be left over from the one before.
        Prefs::deleteAll();
        std::string err;
        EXPECT_EQ(play(c.script, err), *c.error ? Script::Status::Failed : Script::Status::Done);
        if (*c.error) {
            EXPECT_THAT(err, ::testing::HasSubstr(c.error));
        }
    }
    std::string err;
    // "absent" with false is refused at parsing, rather than read as "present".
    EXPECT_FALSE(Script::parse(R"([{"expectPref": "music", "absent": false}])", "test.json", err));
    EXPECT_THAT(err, ::testing::HasSubstr(R"("absent" takes true)"));
}

TEST_F(Scripts, WaitsTimeOutAndMissingControlsFail) {
    // These scripts all parse; they fail while running, because what they wait for or act on isn't
    // in the scene.
    struct Case {
        const char* script;
        const char* error;
    } cases[] = {
        {R"([{"waitLog": "never said", "timeout": 0.2}])",
         R"(test.json: step 1 {"timeout":0.2,"waitLog":"never said"}: no log line with "never said" within)"},
        {R"([{"waitScene": "Elsewhere", "timeout": 0.2}])", R"(scene "Elsewhere" not loaded within)"},
        {R"([{"click": "Canvas/Nope"}])", R"(cannot click "Canvas/Nope")"},
        {R"([{"joystick": [0, 1]}])", "no movement joystick in the scene"},
        {R"([{"levelClock": 1, "from": 120}])", "no level running (no QuestManager)"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.script);
        std::string err;
        EXPECT_EQ(play(c.script, err), Script::Status::Failed);
        EXPECT_THAT(err, ::testing::HasSubstr(c.error));
    }
}

TEST_F(Scripts, ScriptsThatCannotBeReadAreRefusedBeforeAnythingRuns) {
    // Each fault must be found by parsing alone. Where the bad step comes second, a good click
    // stands before it, and the check after the loop shows that the click didn't run. Numbers are
    // strict: "nan" and "inf" are refused, 1.5 is not cut to an int, and 1e400 is too large for a
    // double.
    struct Case {
        const char* script;
        const char* error;
    } cases[] = {
        {R"({"click": "x"})", "test.json: a script is a JSON list of steps"},
        {R"([{"click": "Canvas/Btn"}, {"fly": 3}])", R"(test.json: step 2 {"fly":3}: unknown step)"},
        {R"([{"hold": "Fire1"}])", R"(test.json: step 1 {"hold":"Fire1"}: missing "seconds")"},
        {R"([{"expectPref": "Clicked", "number": 1}])", R"(give the value as "int", "float" or "string")"},
        {R"([{"tap": [1]}])", "expected [x, y]"},
        {R"([{"waitLog": "x", "timeout": "nan"}])", R"(bad number "nan")"},
        {R"([{"wait": "inf"}])", R"(bad number "inf")"},
        {R"([{"wait": -1}])", "a time cannot be negative"},
        {R"([{"click": "Canvas/Btn"}, {"axis": "Horizontal", "value": "fast"}])", R"(step 2 {"axis")"},
        {R"([{"expectPref": "Clicked", "int": 1.5}])", R"(bad int "1.5")"},
        {R"([{"expectActive": "Canvas", "active": "yes"}])", "expected true or false"},
        {R"([{"wait": 1e400}])", "not valid JSON"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.script);
        std::string err;
        EXPECT_FALSE(Script::parse(c.script, "test.json", err));
        EXPECT_THAT(err, ::testing::HasSubstr(c.error));
    }
    EXPECT_FALSE(Prefs::hasKey("Clicked"));

    std::string err;
    // A list nested 100,000 deep could exhaust the stack of a recursive parser, so the depth has
    // to be limited.
    std::string deep = R"([{"tap": )" + std::string(100000, '[') + std::string(100000, ']') + "}]";
    EXPECT_FALSE(Script::parse(deep, "test.json", err));
    EXPECT_THAT(err, ::testing::HasSubstr("nested deeper than"));
    // Endless input is refused by size while reading, not after.
    EXPECT_FALSE(Script::load("/dev/zero", err));
    EXPECT_EQ(err, "/dev/zero: script too large");
}

// A scene with a gull that is steered by a joystick and the flight buttons, for the steps that
// travel to a goal.
class Steering : public Scripts {
  public:
    Steering() {
        // Replaces the scene loaded by the base class. The climb buttons start hidden and
        // `TakeOff` shows them. Goal starts inactive, yet it can still be flown to: a hidden
        // object has a position.
        load(R"({"objects": [
            {"name": "Gull", "components": [{"type": "FakeFlight", "up": "Canvas/FlyUpButton",
                "down": "Canvas/FlyDownButton", "takeOff": "Canvas/FlyonButton"}]},
            {"name": "Goal", "active": false, "transform": {"position": [-12, 6, 18]}},
            {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
                {"name": "Joystick", "components": [{"type": "MovementJoystick", "xAxisSpeed": 80,
                    "yAxisSpeed": 10, "xAxisTarget": "Gull", "yAxisTarget": "Gull"}]},
                {"name": "FlyonButton", "components": [{"type": "RectTransform", "sizeDelta": [200, 100]},
                    {"type": "Image"},
                    {"type": "Button", "onClick": [{"target": "Gull", "component": "FakeFlight", "op": "TakeOff"}]}]},
                {"name": "FlyUpButton", "active": false, "components": [{"type": "VirtualButton", "buttonName": "FlyUpButton",
                    "onPress": [{"target": "Gull", "component": "FakeFlight", "op": "Up"}],
                    "onRelease": [{"target": "Gull", "component": "FakeFlight", "op": "Stop"}]}]},
                {"name": "FlyDownButton", "active": false, "components": [{"type": "VirtualButton", "buttonName": "FlyDownButton",
                    "onPress": [{"target": "Gull", "component": "FakeFlight", "op": "Down"}],
                    "onRelease": [{"target": "Gull", "component": "FakeFlight", "op": "Stop"}]}]}]}]})");
    }
    GameObject& gull() { return *world.find("Gull"); }
    FakeFlight& flight() { return *gull().getComponent<FakeFlight>(); }

    // Plays like Scripts::play, and fails if the gull ever moves faster than it can fly.
    Script::Status steer(const std::string& json, std::string& error, int maxFrames = 1800) {
        auto s = Script::parse(json, "test.json", error);
        if (!s) return Script::Status::Failed;
        Vec3 last = gull().transform().position();
        for (int i = 0; i < maxFrames; ++i) {
            Script::Status st = s->tick(world);
            frames(1);
            // Forward and vertical speed are at right angles, so together they give sqrt(100 +
            // 25), about 11.18 units a second, or 0.187 in one frame. The take-off hop is allowed
            // only within the first three frames.
            const Vec3 now = gull().transform().position();
            // 10 m/s forward, 5 m/s up or down, the one-unit hop of a take-off.
            EXPECT_LE(glm::length(now - last), 11.2f / 60.0f + (flight().takeOffs && i < 3 ? 1.0f : 0.0f))
                << i;
            last = now;
            if (st != Script::Status::Running) {
                error = s->error();
                return st;
            }
        }
        error = "still running";
        return Script::Status::Running;
    }
};

TEST_F(Steering, FlyToTakesOffClimbsAndStopsWithinReachOfAnObjectOrAPlace) {
    std::string err;
    ASSERT_EQ(steer(R"([{"flyTo": "Goal", "timeout": 20}, {"wait": 0.2}])", err), Script::Status::Done)
        << err;
    const Vec3 at = gull().transform().position();
    // Distance to the goal at (-12, 6, 18) is measured on the ground plane, with a small margin
    // for the last frame's movement. Height has its own, looser tolerance below.
    EXPECT_LE(glm::length(Vec2(at.x + 12, at.z - 18)), Script::kDefaultReach + 0.05);
    EXPECT_NEAR(at.y, 6.0f, 1.5f);
    EXPECT_EQ(flight().takeOffs, 1);
    EXPECT_EQ(flight().climb, 0);  // the climb control is let go of
    // A place, lower down: it holds its height, then glides down onto it.
    ASSERT_EQ(steer(R"([{"flyTo": [10, 2, -5], "reach": 0.5}])", err), Script::Status::Done) << err;
    EXPECT_LE(glm::length(Vec2(gull().transform().position().x - 10, gull().transform().position().z + 5)),
              0.55);
    EXPECT_NEAR(gull().transform().position().y, 2.0f, 1.5f);
    // Already in the air, so the second flight must not take off again.
    EXPECT_EQ(flight().takeOffs, 1);
}

TEST_F(Steering, WalkToStaysOnTheGroundAndATimeOutFailsSayingWhereTheGullIs) {
    std::string err;
    // The height of 9 is ignored when walking: only x and z have to be reached.
    ASSERT_EQ(steer(R"([{"walkTo": [0, 9, -6]}])", err), Script::Status::Done) << err;
    EXPECT_EQ(flight().takeOffs, 0);
    EXPECT_FLOAT_EQ(gull().transform().position().y, 0.0f);

    // At 10 units a second the gull covers about 20 in the 2 seconds, so a goal 300 away must run
    // out of time.
    EXPECT_EQ(steer(R"([{"flyTo": [300, 0, 0], "timeout": 2}])", err), Script::Status::Failed);
    EXPECT_THAT(err, ::testing::HasSubstr(R"(did not reach "[300,0,0]" within 2.0 s (at )"));
    // A step that fails must let go of the climb control too.
    EXPECT_EQ(flight().climb, 0);
    // A goal taken on the way (a coin, a home zone) or hidden (a bike hopped on) is reached;
    // one that never was there is an error.
    for (bool destroy : {false, true}) {
        // The goal has to be seen active first, since only an object that disappears during the
        // step counts as reached. The loop hides it before it destroys it, because a destroyed
        // goal couldn't be used for another pass.
        world.find("Goal")->setActive(true);
        auto s = Script::parse(R"([{"flyTo": "Goal"}])", "test.json", err);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->tick(world), Script::Status::Running);
        frames(10);
        if (destroy)
            world.destroy(*world.find("Goal"));
        else
            world.find("Goal")->setActive(false);
        // Lets the removal take effect before the script looks for the goal again.
        frames(1);
        EXPECT_EQ(s->tick(world), Script::Status::Done) << destroy << s->error();
    }
    EXPECT_EQ(steer(R"([{"flyTo": "Nowhere"}])", err), Script::Status::Failed);
    EXPECT_THAT(err, ::testing::HasSubstr(R"(no object "Nowhere")"));
    for (const char* bad : {R"([{"flyTo": [1, 2]}])", R"([{"walkTo": 3}])", R"([{"flyTo": ""}])",
                            R"([{"flyTo": "Goal", "speed": 3}])", R"([{"flyTo": "Goal", "timeout": -1}])"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Script::parse(bad, "test.json", err));
    }
}

TEST_F(Steering, HoldPressesAShownOnScreenButtonOfThatNameAsAFingerWould) {
    std::string err;
    // Hidden before take-off: nothing to press.
    ASSERT_EQ(steer(R"([{"hold": "FlyUpButton", "seconds": 0.5}, {"wait": 0.1}])", err), Script::Status::Done)
        << err;
    EXPECT_FLOAT_EQ(gull().transform().position().y, 0.0f);
    // The click takes off and shows the climb buttons, so the same hold that did nothing before
    // now has a button to press.
    ASSERT_EQ(steer(R"([{"click": "Canvas/FlyonButton"}, {"hold": "FlyUpButton", "seconds": 0.5},
                        {"expectActive": "Canvas/FlyUpButton", "active": true}, {"wait": 0.2},
                        {"press": "FlyDownButton"}, {"wait": 0.2}])",
                    err),
              Script::Status::Done)
        << err;
    EXPECT_EQ(flight().takeOffs, 1);
    // The hop, then about 0.5 s up at 5 m/s and a frame or so down; let go of after each.
    EXPECT_NEAR(gull().transform().position().y, 1.0f + 2.5f, 0.3f);
    // Tighter than the check above: 3.5 plus one extra frame of climbing is 3.58 and passes, while
    // two extra frames give 3.67 and fail.
    EXPECT_LT(gull().transform().position().y, 3.6f);
    EXPECT_EQ(flight().climb, 0);
}

TEST_F(Scripts, IncludesSpliceTheirStepsAndNameTheirOwnFileWhenAStepFails) {
    TempDir dir;
    // Makes the parent folder first, since an output stream can't create a file in a missing one.
    auto write = [&](const std::string& name, const std::string& text) {
        std::filesystem::create_directories((dir.path / name).parent_path());
        std::ofstream(dir.path / name) << text;
    };
    // The inner include is found relative to the file that contains it, so twice.json is looked up
    // in common/, not beside main.json.
    write("common/click.json", R"([{"click": "Canvas/Btn"}, {"include": "twice.json"}])");
    write("common/twice.json", R"([{"click": "Canvas/Btn"}])");
    write("common/bad.json", R"([{"wait": 0}, {"expectPref": "Clicked", "int": 9}])");
    write("common/loop.json", R"([{"include": "../main.json"}])");
    write("main.json", R"([{"include": "common/loop.json"}])");

    // Given to the parser as the script's own name. Include paths start from its folder, though
    // the steps parsed below are given as text and not read from main.json.
    const std::string main = (dir.path / "main.json").string();
    std::string err;
    auto s = Script::parse(R"([{"include": "common/click.json"}, {"expectPref": "Clicked", "int": 2}])", main,
                           err);
    ASSERT_TRUE(s) << err;
    // Steps that have nothing to wait for run in one tick: two clicks, one from each included
    // file, and then the check.
    EXPECT_EQ(s->tick(world), Script::Status::Done) << s->error();

    s = Script::parse(R"([{"include": "common/bad.json"}])", main, err);
    ASSERT_TRUE(s) << err;
    EXPECT_EQ(s->tick(world), Script::Status::Failed);
    // The failing step is counted within its own file, not within the spliced list.
    EXPECT_THAT(s->error(), ::testing::HasSubstr("common/bad.json: step 2"));

    struct Case {
        const char* script;
        const char* error;
    } cases[] = {
        {R"([{"include": "common/missing.json"}])", "cannot open"},
        {R"([{"include": "common/loop.json"}])", "the include includes itself"},
        {R"([{"include": 3}])", "an include is"},
        {R"([{"include": "common/click.json", "wait": 1}])", "an include is"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_FALSE(Script::parse(c.script, main, err));
        EXPECT_THAT(err, ::testing::HasSubstr(c.error));
    }
}

}  // namespace
}  // namespace mw::test

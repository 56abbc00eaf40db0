#include <gmock/gmock.h>

#include "app/Script.h"
#include "platform/ui/Ui.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

class PrefWriter : public Component {
    MW_COMPONENT(PrefWriter)
  public:
    void Write() {
        Prefs::setInt("Clicked", Prefs::getInt("Clicked") + 1);
        logInfo("clicked!");
    }
};
void PrefWriter::describe(Describe<PrefWriter>& d) {
    d.op("Write", &PrefWriter::Write);
}
MW_REGISTER(PrefWriter)

class Scripts : public WorldTest {
  public:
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
        if (!s) return Script::Status::Failed;
        for (int i = 0; i < maxFrames; ++i) {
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
    EXPECT_EQ(err, R"(test.json: step 2 {"expectPref":"Clicked","int":5}: "Clicked" is 1)");
    EXPECT_EQ(Prefs::getInt("Clicked"), 1);  // the steps after it never ran
    EXPECT_TRUE(logged("script failed: test.json: step 2"));
}

TEST_F(Scripts, WaitsTimeOutAndMissingControlsFail) {
    struct Case {
        const char* script;
        const char* error;
    } cases[] = {
        {R"([{"waitLog": "never said", "timeout": 0.2}])",
         R"(test.json: step 1 {"timeout":0.2,"waitLog":"never said"}: no log line with "never said" within)"},
        {R"([{"waitScene": "Elsewhere", "timeout": 0.2}])", R"(scene "Elsewhere" not loaded within)"},
        {R"([{"click": "Canvas/Nope"}])", R"(cannot click "Canvas/Nope")"},
        {R"([{"joystick": [0, 1]}])", "no movement joystick in the scene"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.script);
        std::string err;
        EXPECT_EQ(play(c.script, err), Script::Status::Failed);
        EXPECT_THAT(err, ::testing::HasSubstr(c.error));
    }
}

TEST_F(Scripts, ScriptsThatCannotBeReadAreRefusedBeforeAnythingRuns) {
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
    std::string deep = R"([{"tap": )" + std::string(100000, '[') + std::string(100000, ']') + "}]";
    EXPECT_FALSE(Script::parse(deep, "test.json", err));
    EXPECT_THAT(err, ::testing::HasSubstr("nested deeper than"));
    // Endless input is refused by size while reading, not after.
    EXPECT_FALSE(Script::load("/dev/zero", err));
    EXPECT_EQ(err, "/dev/zero: script too large");
}

}  // namespace
}  // namespace mw::test

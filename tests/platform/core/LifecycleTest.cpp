/*
 * Pins down the order in which components get their hooks, and when activation, destruction, scene
 * changes and time steps take effect. Probe components write a line such as "A.update" to a shared
 * trace, and steps() clears that trace before each action, so every bracket in an expected string
 * holds what one action caused. The table kCases runs through the parameterised HookOrder test,
 * which compares whole strings, so an extra, missing or swapped hook fails. The tests after it
 * cover large scenes, time, references and lookups.
 */
#include <functional>

#include "platform/core/TestComponents.h"
#include "support/TestWorld.h"

namespace mw::test {

// Switches the object at `path` on in its update.
class SwitchOnInUpdate : public Component {
    MW_COMPONENT(SwitchOnInUpdate)
  public:
    std::string path;
    void update() override {
        // The lookup has to find inactive objects as well, since that is the state its target is
        // in. A path that matches nothing is ignored.
        if (GameObject* g = world().find(path)) g->setActive(true);
    }
};
void SwitchOnInUpdate::describe(Describe<SwitchOnInUpdate>& d) {
    d.field("path", &SwitchOnInUpdate::path);
}
MW_REGISTER(SwitchOnInUpdate)

namespace {

class Lifecycle : public WorldTest {};

// One row of the table: run drives the world and returns the bracketed trace, which must equal
// expected to the letter.
struct HookCase {
    const char* name;
    std::function<std::string(Lifecycle&)> run;  // "|" separates the steps
    const char* expected;
};

// Runs the steps in order and returns what each traced, in brackets, so steps read apart.
std::string steps(std::initializer_list<std::function<void()>> fs) {
    std::string out;
    for (auto& f : fs) {
        // Drops whatever earlier steps or the setup traced; an action that triggers nothing then
        // shows as "[]".
        trace().clear();
        f();
        out += "[" + traceText() + "]";
    }
    return out;
}

const char* kTwoLevels = R"({"objects": [
  {"name": "A", "components": [{"type": "Probe"}],
   "children": [{"name": "B", "components": [{"type": "Probe"}]}]}]})";

const char* kOneInactive =
    R"({"objects": [{"name": "A", "active": false, "components": [{"type": "Probe"}]}]})";
const char* kOneDisabled =
    R"({"objects": [{"name": "A", "components": [{"type": "Probe", "enabled": false}]}]})";

const HookCase kCases[] = {
    {"create active",
     [](Lifecycle& t) {
         // Loading wakes and enables each object, parent before child, but start waits for the
         // first frame, where all starts come before any update.
         return steps({[&] { t.load(kTwoLevels); }, [&] { t.frames(1); }});
     },
     "[A.awake A.onEnable B.awake B.onEnable][A.start B.start A.update B.update A.late B.late]"},
    {"create inactive, then activate",
     [](Lifecycle& t) {
         // An inactive object gets no hook at all, not even awake. The first setActive(true) runs
         // awake and onEnable at once, and start follows in the next frame.
         return steps({[&] { t.load(kOneInactive); }, [&] { t.frames(1); },
                       [&] { t.obj("A").setActive(true); }, [&] { t.frames(1); }});
     },
     "[][][A.awake A.onEnable][A.start A.update A.late]"},
    {"disable and enable a component",
     [](Lifecycle& t) {
         t.load(kTwoLevels);
         t.frames(1);
         auto* p = t.obj("A").getComponent<Probe>();
         // Start ran in the setup frame and is not repeated: switching back on brings only
         // onEnable and then updates.
         return steps({[&] { p->setEnabled(false); }, [&] { t.frames(1); }, [&] { p->setEnabled(true); },
                       [&] { t.frames(1); }});
     },
     "[A.onDisable][B.update B.late][A.onEnable][A.update B.update A.late B.late]"},
    {"component disabled in the file wakes but neither enables nor starts",
     [](Lifecycle& t) {
         return steps({[&] { t.load(kOneDisabled); }, [&] { t.frames(1); },
                       [&] { t.obj("A").getComponent<Probe>()->setEnabled(true); }, [&] { t.frames(1); }});
     },
     "[A.awake][][A.onEnable][A.start A.update A.late]"},
    {"deactivate a parent",
     [](Lifecycle& t) {
         t.load(kTwoLevels);
         t.frames(1);
         // The child follows its parent both ways although only A's own flag is touched, and
         // neither wakes or starts a second time.
         return steps({[&] { t.obj("A").setActive(false); }, [&] { t.frames(1); },
                       [&] { t.obj("A").setActive(true); }, [&] { t.frames(1); }});
     },
     "[A.onDisable B.onDisable][][A.onEnable B.onEnable][A.update B.update A.late B.late]"},
    {"destroy takes effect at the end of the frame",
     [](Lifecycle& t) {
         t.load(kTwoLevels);
         t.frames(1);
         // destroy itself traces nothing. Both objects live through the whole next frame, then
         // every onDisable comes before the first onDestroy.
         return steps({[&] { t.world.destroy(t.obj("A")); }, [&] { t.frames(1); }, [&] { t.frames(1); }});
     },
     "[][A.update B.update A.late B.late A.onDisable B.onDisable A.onDestroy B.onDestroy][]"},
    {"load a new scene with a surviving object",
     [](Lifecycle& t) {
         t.content("scenes/Next.json", R"({"objects": [{"name": "C", "components": [{"type": "Probe"}]}]})");
         t.load(R"({"objects": [{"name": "A", "components": [{"type": "Probe"}]},
                                {"name": "B", "components": [{"type": "Probe"}]}]})");
         t.frames(1);
         t.world.dontDestroyOnLoad(t.obj("A"));
         // Only asks for the change. The old scene still gets a full frame, then B is torn down
         // and C wakes within that same step; C starts in the following one, and the survivor A
         // updates ahead of it.
         t.world.loadScene("Next");
         return steps({[&] { t.frames(1); }, [&] { t.frames(1); }});
     },
     "[A.update B.update A.late B.late B.onDisable B.onDestroy C.awake C.onEnable]"
     "[C.start A.update C.update A.late C.late]"},
    {"hooks a component leaves alone are skipped, the rest keep scene order",
     [](Lifecycle& t) {
         // LateOnly shows up in the trace only through its late hook. C carries it beside a Probe,
         // hence two C.late entries.
         t.load(R"({"objects": [{"name": "A", "components": [{"type": "LateOnly"}]},
                                {"name": "B", "components": [{"type": "Probe"}]},
                                {"name": "C", "components": [{"type": "LateOnly"}, {"type": "Probe"}]}]})");
         return steps({[&] { t.frames(1); }, [&] { t.frames(1); },
                       [&] {
                           t.obj("A").getComponent<LateOnly>()->setEnabled(false);
                           // A's entry disappears and C gains a third one, so the list of late
                           // hooks must follow both removals and additions made between frames.
                           t.obj("C").addComponent<LateOnly>();
                           t.frames(1);
                       }});
     },
     "[B.start C.start B.update C.update A.late B.late C.late C.late]"
     "[B.update C.update A.late B.late C.late C.late]"
     "[B.update C.update B.late C.late C.late C.late]"},
    {"an object switched on in an update gets its own update later in that frame",
     [](Lifecycle& t) {
         // The switch is disabled in the file so that it cannot act during the setup frames. B
         // starts in the first of them, which is why its return shows onEnable and update but no
         // start.
         t.load(R"({"objects": [{"name": "A", "components": [{"type": "SwitchOnInUpdate", "path": "B",
                                                              "enabled": false}]},
                                {"name": "B", "components": [{"type": "Probe"}]},
                                {"name": "C", "active": false, "components": [{"type": "Probe"}]}]})");
         t.frames(1);
         t.obj("B").setActive(false);
         t.frames(1);
         t.obj("A").getComponent<SwitchOnInUpdate>()->setEnabled(true);
         return steps({[&] { t.frames(1); }, [&] { t.obj("C").setActive(true); }, [&] { t.frames(1); }});
     },
     "[B.onEnable B.update B.late][C.awake C.onEnable][C.start B.update C.update B.late C.late]"},
};

// Deriving from Lifecycle lets the test hand itself to a case's run as the fixture.
class HookOrder : public Lifecycle, public ::testing::WithParamInterface<HookCase> {};

TEST_P(HookOrder, IsExact) {
    EXPECT_EQ(GetParam().run(*this), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Lifecycle, HookOrder, ::testing::ValuesIn(kCases), [](const auto& p) {
    // GoogleTest takes only letters, digits and underscores in these names, so "create active"
    // becomes "create_active".
    std::string n = p.param.name;
    for (auto& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

// Large scenes unload in file order too, survivors keeping their places ahead of the new scene.
TEST_F(Lifecycle, SceneOfManyRootsUnloadsFirstToLastKeepingSurvivorsInOrder) {
    const int n = 2000;
    std::string objects, expected;
    for (int i = 0; i < n; ++i) {
        std::string name = "R" + std::to_string(i);
        objects += (i ? ", " : "") + std::string(R"({"name": ")") + name +
                   R"(", "components": [{"type": "Probe"}]})";
        // R0 and R1000 will survive, so they must not appear among the torn-down objects. Each
        // root is disabled and destroyed before the next one's turn.
        if (i != 0 && i != 1000) expected += name + ".onDisable " + name + ".onDestroy ";
    }
    content("scenes/Next.json", R"({"objects": [{"name": "N", "components": [{"type": "Probe"}]}]})");
    load(R"({"objects": [)" + objects + "]}");
    frames(1);
    // Marked in reverse on purpose: the final "R0 R1000 N" shows that survivors keep their scene
    // order, not the order of these calls.
    world.dontDestroyOnLoad(obj("R1000"));
    world.dontDestroyOnLoad(obj("R0"));
    world.loadScene("Next");
    trace().clear();
    world.stepFrames(1);
    std::string got;
    // The old scene's last frame also traces 2000 updates and late updates; only the hooks of the
    // changeover are compared.
    for (auto& t : trace())
        if (t.find("update") == std::string::npos && t.find("late") == std::string::npos) got += t + " ";
    EXPECT_EQ(got, expected + "N.awake N.onEnable ");
    std::string roots;
    for (auto& r : world.roots())
        roots += r->name + " ";
    EXPECT_EQ(roots, "R0 R1000 N ");
}

TEST_F(Lifecycle, FixedStepsFollowScaledTime) {
    load(R"({"objects": [{"name": "A", "components": [{"type": "Probe", "recordFixed": true}]}]})");
    trace().clear();
    world.stepSeconds(1.0);
    // 50 fixed steps in one second of game time, so one every 0.02 s. At time scale 0 no game time
    // passes and none run.
    EXPECT_EQ(std::count(trace().begin(), trace().end(), "A.fixed"), 50);
    trace().clear();
    world.setTimeScale(0);
    world.stepSeconds(1.0);
    EXPECT_EQ(std::count(trace().begin(), trace().end(), "A.fixed"), 0);
    EXPECT_EQ(world.deltaTime(), 0.0f);
}

TEST_F(Lifecycle, DeltaTimeIsCappedAndScaled) {
    world.setTimeScale(0.5f);
    world.step(2.0f);
    // The cap of a third of a second applies before the scale: 2 s becomes 1/3, then half of that.
    // Scaling first would give 1 s, capped to 1/3. The unscaled time keeps the full 2 s.
    EXPECT_FLOAT_EQ(world.deltaTime(), 0.5f / 3.0f);
    EXPECT_FLOAT_EQ(world.unscaledDeltaTime(), 2.0f);
    EXPECT_EQ(world.frameCount(), 1);
}

TEST_F(Lifecycle, RefEmptiesWhenDestructionTakesEffect) {
    load(R"({"objects": [{"name": "A", "components": [{"type": "Probe"}]}, {"name": "Keeper"}]})");
    Ref<GameObject> ref(&obj("A"));
    Ref<Probe> pref(obj("A").getComponent<Probe>());
    // Only marks the object, so both references stay usable until the frame ends; then the
    // component's empties along with its owner's.
    world.destroy(obj("A"));
    EXPECT_TRUE(ref);
    EXPECT_TRUE(pref);
    EXPECT_TRUE(obj("A").destroyPending());
    frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(pref);
    EXPECT_EQ(world.find("A"), nullptr);
}

TEST_F(Lifecycle, DelayedDestroyWaitsInGameTime) {
    load(R"({"objects": [{"name": "A"}]})");
    Ref<GameObject> ref(&obj("A"));
    world.destroy(obj("A"), 1.0f);
    // 0.9 s is short of the 1 s delay, and 0.2 s more passes it.
    seconds(0.9);
    EXPECT_TRUE(ref);
    seconds(0.2);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, FindsInSceneOrderAndSkipsInactive) {
    load(R"({"objects": [
        {"name": "Off", "active": false, "tag": "Player", "components": [{"type": "Probe", "label": "off"}]},
        {"name": "P", "children": [{"name": "Q", "tag": "Player", "components": [{"type": "Probe", "label": "q"}]}]},
        {"name": "R", "tag": "Player", "components": [{"type": "Probe", "label": "r"}]}]})");
    ASSERT_NE(world.findObjectOfType<Probe>(), nullptr);
    // "off" comes first in the file but is inactive, so the first hit is "q", a child found before
    // the later root R. Passing true below counts the inactive one as well.
    EXPECT_EQ(world.findObjectOfType<Probe>()->label, "q");
    EXPECT_EQ(world.findObjectsOfType<Probe>().size(), 2u);
    EXPECT_EQ(world.findObjectsOfType<Probe>(true).size(), 3u);
    EXPECT_EQ(world.findGameObjectsWithTag("Player").size(), 2u);
    // The name is looked up relative to P, while path() gives the full way from the root.
    EXPECT_EQ(obj("P").transform().find("Q")->gameObject().path(), "P/Q");
    EXPECT_EQ(obj("P").transform().child(0)->gameObject().name, "Q");
    EXPECT_EQ(obj("P").getComponentInChildren<Probe>()->label, "q");
}

}  // namespace
}  // namespace mw::test

/*
 * Checks how JSON text becomes a live scene, and what is logged when it can't. A test writes
 * scenes, prefabs and assets into the content folder, loads them as text, by name or
 * asynchronously, then inspects the resulting objects or the captured log. Further cases follow
 * the same data onward: copying live objects, dumping the world back to JSON, and validating a
 * whole content folder without running it. The log is shared state, so a test that counts lines
 * clears it after its setup and just before the step it measures. A failed load must leave the
 * running scene as it was.
 */
#include <gmock/gmock.h>
#include "platform/core/TestComponents.h"

#include "platform/scene/Assets.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

// Adds nothing to WorldTest; BrokenFiles derives from it so that the table rows get the same world
// and content folder.
class SceneFiles : public WorldTest {};

TEST_F(SceneFiles, EveryFieldKindReadsFromAFile) {
    content("texts/note.txt", "hello");
    content("prefabs/Crate.json", R"({"name": "Crate"})");
    // Holder refers to Target, declared before it, and its second route entry refers to Holder
    // itself, so a reference may name the very object being described.
    load(R"({
      // comments are allowed
      "objects": [
        {"name": "Target", "components": [{"type": "Probe", "label": "p"}]},
        {"name": "Holder", "tag": "Player", "layer": 8,
         "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
         "components": [{"type": "Kinds",
            "flag": true, "count": -7, "big": 5000000000, "speed": 2.5, "precise": 0.125, "text": "hi",
            "offset": [1, 0, -1], "turn": [0, -90, 0], "tint": "#FF000080", "mood": "Stormy",
            "target": "Target", "probe": {"path": "Target", "component": "Probe"},
            "notes": "texts/note.txt", "spawn": "prefabs/Crate.json",
            "home": {"label": "nest", "at": [0, 1, 0], "marker": "Target"},
            "route": [{"label": "a"}, {"label": "b", "marker": "Holder"}],
            "numbers": [1, 2, 3], "friends": ["Target", "Holder"],
            "onTap": [{"target": "Target", "component": "Probe", "op": "Add", "arg": 5}]}]}]})");
    GameObject& h = obj("Holder");
    auto* k = h.getComponent<Kinds>();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(h.tag, "Player");
    EXPECT_EQ(h.layer, 8);
    // File rotations are in degrees. A yaw of 90 must point forward along +X, and the turn field's
    // -90 along -X further down, so a flipped sign or axis shows up.
    EXPECT_NEAR(h.transform().forward().x, 1.0f, 1e-5f);
    EXPECT_TRUE(k->flag);
    EXPECT_EQ(k->count, -7);
    // 5000000000 is above the 32-bit maximum of 2147483647, so any narrowing on the way from the
    // file would change it.
    EXPECT_EQ(k->big, 5000000000LL);
    EXPECT_FLOAT_EQ(k->speed, 2.5f);
    EXPECT_EQ(k->text, "hi");
    EXPECT_NEAR((k->turn * kVec3Forward).x, -1.0f, 1e-5f);
    // The last two hex digits of the tint are alpha: 0x80 is 128, giving 128/255, about 0.502.
    EXPECT_NEAR(k->tint.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(k->mood, Mood::Stormy);
    EXPECT_EQ(k->target.get(), &obj("Target"));
    // The file names the path and the component here; the same field also takes a bare path
    // string, as the Instantiate test below does.
    EXPECT_EQ(k->probe.get(), obj("Target").getComponent<Probe>());
    EXPECT_EQ(k->notes->text, "hello");
    EXPECT_EQ(k->spawn->definition["name"], "Crate");
    EXPECT_EQ(k->home.marker.get(), &obj("Target"));
    ASSERT_EQ(k->route.size(), 2u);
    EXPECT_EQ(k->route[1].marker.get(), &h);
    EXPECT_EQ(k->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(k->friends[1].get(), &h);
    // Events from a file are bound by operation name. This one calls Add with the file's argument
    // 5 on Target's Probe, which starts with no hits.
    k->onTap.invoke();
    EXPECT_EQ(obj("Target").getComponent<Probe>()->hits, 5);
}

// One row of the table below: a scene that must not load, and the log text it must produce.
struct Broken {
    // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores, as GoogleTest requires.
    const char* name;
    const char* scene;
    const char* message;  // the whole message, file and JSON path included
};

// Joins the world fixture with a table row, which the test body reads through GetParam().
class BrokenFiles : public SceneFiles, public ::testing::WithParamInterface<Broken> {};

TEST_P(BrokenFiles, StopTheLoadWithOneClearMessage) {
    // Loop and Loop2 instance each other. Together with Bad they serve the cyclic_prefab and
    // fault_inside_a_prefab rows; the other rows don't refer to them.
    content("prefabs/Loop.json", R"({"name": "Loop", "children": [{"prefab": "Loop2"}]})");
    content("prefabs/Loop2.json", R"({"name": "Loop2", "children": [{"prefab": "Loop"}]})");
    content("prefabs/Bad.json", R"({"name": "Bad", "components": [{"type": "Probe", "hits": "many"}]})");
    load(R"({"objects": [{"name": "Current"}]})");
    // Cleared after the good load, so the count of one below covers the broken load alone.
    logsink::clear();
    EXPECT_FALSE(world.loadSceneFromText(GetParam().scene, "broken"));
    ASSERT_FALSE(logsink::lines().empty());
    // Compared as a prefix, so further text after the row's message does not fail the case.
    EXPECT_THAT(logsink::lines().back().text, ::testing::StartsWith(GetParam().message));
    EXPECT_EQ(logsink::lines().size(), 1u);
    // The running scene is untouched.
    EXPECT_NE(world.find("Current"), nullptr);
    // Current is still the one root: the objects of the failed scene were not added beside it.
    EXPECT_EQ(world.roots().size(), 1u);
}

// A message starts with the source name and a path with zero-based indices. A fault inside a
// prefab names that prefab's file and counts from its root, so the cycle is reported in Loop2,
// where Loop comes up again. The number rows sit past different limits: 1e400 exceeds a double and
// fails in parsing, 1e39 fits a double but not a float (about 3.4e38), 9223372036854775808 is
// 2^63, one more than an int64 holds, and 3e9 exceeds an int32.
const Broken kBroken[] = {
    {"unknown_component_type", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
     "broken: /objects/0/components/0/type: unknown component type \"Nope\""},
    {"unknown_field", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "bogus": 1}]}]})",
     "broken: /objects/0/components/0/bogus: unknown field \"bogus\" of Probe"},
    {"wrong_value_type", R"({"objects": [{"components": [{"type": "Probe", "label": 3}]}]})",
     "broken: /objects/0/components/0/label: expected a string, found number"},
    {"fraction_for_an_int", R"({"objects": [{"components": [{"type": "Probe", "hits": 1.5}]}]})",
     "broken: /objects/0/components/0/hits: expected an integer"},
    {"run_time_state_in_a_file", R"({"objects": [{"components": [{"type": "Probe", "lastArg": 2}]}]})",
     "broken: /objects/0/components/0/lastArg: run-time state, not a setting"},
    {"unknown_enum_member", R"({"objects": [{"components": [{"type": "Kinds", "mood": "Sunny"}]}]})",
     "broken: /objects/0/components/0/mood: unknown enumeration member \"Sunny\""},
    {"unknown_record_field",
     R"({"objects": [{"components": [{"type": "Kinds", "route": [{"label": "a"}, {"lable": "b"}]}]}]})",
     "broken: /objects/0/components/0/route/1/lable: unknown field \"lable\" of Waypoint"},
    {"unresolved_reference",
     R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Kinds", "target": "A/C"}]}]}]})",
     "broken: /objects/0/children/0/components/0/target: unresolved reference \"A/C\""},
    {"reference_to_a_missing_component",
     R"({"objects": [{"name": "A", "components": [{"type": "Kinds", "probe": "A"}]}]})",
     "broken: /objects/0/components/0/probe: object \"A\" has no component Probe"},
    {"missing_asset", R"({"objects": [{"components": [{"type": "Kinds", "notes": "texts/none.txt"}]}]})",
     "broken: /objects/0/components/0/notes: missing asset \"texts/none.txt\""},
    {"asset_outside_content",
     R"({"objects": [{"components": [{"type": "Kinds", "notes": "../secret.txt"}]}]})",
     "broken: /objects/0/components/0/notes: asset path \"../secret.txt\" leaves content/"},
    {"missing_prefab", R"({"objects": [{"prefab": "Ghost"}]})",
     "broken: /objects/0/prefab: missing prefab \"Ghost\""},
    {"cyclic_prefab", R"({"objects": [{"prefab": "Loop"}]})",
     "prefabs/Loop2.json: /children/0/prefab: cyclic prefab \"Loop\" (Loop -> Loop2 -> Loop)"},
    {"fault_inside_a_prefab", R"({"objects": [{"prefab": "Bad"}]})",
     "prefabs/Bad.json: /components/0/hits: expected a number, found string"},
    {"unbound_event_operation",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe"},
        {"type": "Kinds", "onTap": [{"target": "A", "component": "Probe", "op": "Nope"}]}]}]})",
     "broken: /objects/0/components/1/onTap/0: Probe has no operation \"Nope\""},
    {"event_argument_of_the_wrong_type",
     R"({"objects": [{"name": "A", "components": [{"type": "Probe"},
        {"type": "Kinds", "onTap": [{"target": "A", "component": "Probe", "op": "Add", "arg": "x"}]}]}]})",
     "broken: /objects/0/components/1/onTap/0: Probe.Add takes an int, the call gives string"},
    {"event_target_without_the_component",
     R"({"objects": [{"name": "A", "components": [
        {"type": "Kinds", "onTap": [{"target": "A", "component": "Probe", "op": "Ping"}]}]}]})",
     "broken: /objects/0/components/0/onTap/0: object \"A\" has no component Probe"},
    {"not_json", R"({"objects": [)", "broken: /: not valid JSON"},
    {"number_too_large_for_a_double", R"({"objects": [{"transform": {"position": [1e400, 0, 0]}}]})",
     "broken: /objects/0/transform/position/0: not valid JSON"},
    {"position_past_the_float_range", R"({"objects": [{"transform": {"position": [1e39, 0, 0]}}]})",
     "broken: /objects/0/transform/position: a number of a position is out of range"},
    {"float_field_past_its_range", R"({"objects": [{"components": [{"type": "Kinds", "speed": -1e300}]}]})",
     "broken: /objects/0/components/0/speed: number out of range"},
    {"integer_past_int64", R"({"objects": [{"components": [{"type": "Kinds", "big": 9.3e18}]}]})",
     "broken: /objects/0/components/0/big: integer out of range"},
    {"integer_at_two_to_the_63",
     R"({"objects": [{"components": [{"type": "Kinds", "big": 9223372036854775808}]}]})",
     "broken: /objects/0/components/0/big: integer out of range"},
    {"integer_past_int32", R"({"objects": [{"components": [{"type": "Probe", "hits": 3e9}]}]})",
     "broken: /objects/0/components/0/hits: integer out of range"},
};

// Names each case after its row, so a single row can be picked with a test filter, for example one
// ending in /cyclic_prefab.
INSTANTIATE_TEST_SUITE_P(SceneFiles, BrokenFiles, ::testing::ValuesIn(kBroken),
                         [](const auto& p) { return std::string(p.param.name); });

// Small files that would build without end, or nest past any stack: each stops with one
// message naming the file and where in it.
TEST_F(SceneFiles, BombsStopWithAClearMessage) {
    // Takes the full path through the world and expects one log line. The message is matched
    // anywhere in that line, and the fatal assert leaves only this lambda, so the test goes on
    // with the next bomb.
    auto fails = [&](const std::string& scene, const std::string& message) {
        logsink::clear();
        EXPECT_FALSE(world.loadSceneFromText(scene, "bomb"));
        ASSERT_EQ(logsink::lines().size(), 1u) << message;
        EXPECT_THAT(logsink::lines().back().text, ::testing::HasSubstr(message));
    };
    // The same through a builder with small limits, so the test stays quick under sanitizers.
    auto failsSmall = [&](const std::string& scene, const std::string& message) {
        // Drives the builder by hand instead of through the world, so the limits can be lowered
        // before the first step. The error is then read from the builder, not from the log.
        SceneBuilder b(world, readSceneSourceFromText(contentDir.path, scene, "bomb"));
        b.limits.objects = 5000;
        b.limits.work = 100000;
        // buildStep returns true when there is nothing more to do, which includes having failed;
        // finish is what tells the two apart.
        while (!b.buildStep(1000)) {
        }
        EXPECT_FALSE(b.finish()) << message;
        EXPECT_THAT(b.error(), ::testing::HasSubstr(message));
    };
    load(R"({"objects": [{"name": "Current"}]})");

    // 50000 opening brackets and as many closing ones: a text of about 100 KB that would exhaust
    // the stack of a reader recursing without a limit.
    std::string deepArrays = R"({"objects": [{"components": [{"type": "Kinds", "numbers": )" +
                             std::string(50000, '[') + std::string(50000, ']') + "}]}]}";
    // The same scene runs twice because fails takes one fragment at a time: first where the path
    // begins, then the reason.
    fails(deepArrays, "bomb: /objects/0/components/0/numbers/0/0/0/");
    fails(deepArrays, "nested deeper than 128 levels");

    // Each child adds two levels of JSON, its object and its children array. With the outer object
    // and array, 70 children make 2 + 2 * 70 = 142 levels, past the 128 allowed, so the depth of
    // the text is reported and not the depth of the objects.
    std::string deepChildren = R"({"objects": [)";
    for (int i = 0; i < 70; ++i)
        deepChildren += R"({"name": "C", "children": [)";
    for (int i = 0; i < 70; ++i)
        deepChildren += "]}";
    deepChildren += "]}";
    fails(deepChildren, "nested deeper than 128 levels");

    // Each file is shallow by itself and no name repeats, so neither the JSON depth limit nor the
    // cycle check applies; only the count of nested objects can stop it. Chain199 refers to a
    // Chain200 that is never written, so the build has to stop before it gets there.
    for (int i = 0; i < 200; ++i)
        content("prefabs/Chain" + std::to_string(i) + ".json",
                R"({"name": "L", "children": [{"prefab": "Chain)" + std::to_string(i + 1) + R"("}]})");
    fails(R"({"objects": [{"prefab": "Chain0"}]})", "objects nested deeper than 64 levels");

    // Eight files, each instancing the next ten times: 10^8 objects.
    for (int i = 0; i < 8; ++i) {
        std::string kids;
        for (int k = 0; k < 10; ++k)
            kids += std::string(k ? "," : "") + R"({"prefab": "Ten)" + std::to_string(i + 1) + R"("})";
        // Ten7 is a leaf and ends the chain, so no file Ten8 is needed.
        content("prefabs/Ten" + std::to_string(i) + ".json",
                i == 7 ? R"({"name": "Leaf"})" : R"({"name": "T", "children": [)" + kids + "]}");
    }
    // The limit of 5000 is the one set in failsSmall; it has to stop the build long before the
    // tree is complete.
    failsSmall(R"({"objects": [{"prefab": "Ten0"}]})", "more than 5000 objects in one scene");

    // Few objects, but each with a hundred components.
    std::string comps;
    for (int k = 0; k < 100; ++k)
        comps += std::string(k ? "," : "") + R"({"type": "Probe", "label": "x"})";
    content("prefabs/Heavy.json", R"({"name": "H", "components": [)" + comps + "]}");
    std::string many;
    for (int k = 0; k < 10; ++k)
        many += std::string(k ? "," : "") + R"({"prefab": "Heavy"})";
    content("prefabs/Heavies.json", R"({"name": "Hs", "children": [)" + many + "]}");
    // 100 Heavies, each holding 10 Heavy, make 100 + 1000 = 1100 objects, well under the 5000
    // allowed. Their components come to 1000 * 100 = 100000, so it is the work limit that must
    // stop this scene.
    std::string heavyScene = R"({"objects": [)";
    for (int k = 0; k < 100; ++k)
        heavyScene += std::string(k ? "," : "") + R"({"prefab": "Heavies"})";
    failsSmall(heavyScene + "]}", "steps to build");

    // The text is a legal JSON string and nests nowhere; its length alone breaks the limit, 70000
    // bytes against 65536.
    fails(
        R"({"objects": [{"components": [{"type": "Kinds", "text": ")" + std::string(70000, 'a') + R"("}]}]})",
        "bomb: /objects/0/components/0/text: a text of 70000 bytes is longer than the 65536 allowed");

    // The running scene is untouched by all of it.
    EXPECT_NE(world.find("Current"), nullptr);
}

// Works on the cache of parsed prefabs directly, then through a scene load, to show that both see
// the changed file.
TEST_F(SceneFiles, PrefabSourcesAreParsedOnceAndAgainWhenTheFileChanges) {
    content("prefabs/Rock.json", R"({"name": "Rock"})");
    std::string err;
    auto file = contentDir.path / "prefabs/Rock.json";
    auto first = assets::prefabSource(file, err);
    ASSERT_TRUE(first) << err;
    // The pointers are compared, not the contents: the second call must hand back the parse it
    // already has.
    EXPECT_EQ(first, assets::prefabSource(file, err));
    load(R"({"objects": [{"prefab": "Rock"}]})");
    EXPECT_NE(world.find("Rock"), nullptr);
    // The new name is two bytes longer, so the file's size changes even if both writes get the
    // same time stamp.
    content("prefabs/Rock.json", R"({"name": "Stone!"})");
    auto second = assets::prefabSource(file, err);
    ASSERT_TRUE(second) << err;
    // first still owns the old parse, so its address can't be reused and different pointers do
    // mean a new parse.
    EXPECT_NE(first, second);
    load(R"({"objects": [{"prefab": "Rock"}]})");
    EXPECT_NE(world.find("Stone!"), nullptr);
}

// A scene once built keeps no parsed prefab text: the next switch lets it go (a level's
// prefabs parse to megabytes).
TEST_F(SceneFiles, APrefabsParsedTextGoesOnceTheSceneIsBuilt) {
    content("prefabs/Rock.json", R"({"name": "Rock"})");
    content("scenes/Beach.json", R"({"objects": [{"prefab": "Rock"}, {"prefab": "Rock"}]})");
    content("scenes/Empty.json", R"({"objects": []})");
    world.contentDir = contentDir.path;
    std::string err;
    // The shared pointer returned here dies at the end of the statement. That the weak one has not
    // expired shows the cache itself keeps the parse alive.
    std::weak_ptr<const Json> held = assets::prefabSource(contentDir.path / "prefabs/Rock.json", err);
    ASSERT_FALSE(held.expired()) << err;
    world.loadScene("Beach");
    frames(1);
    EXPECT_EQ(world.sceneName(), "Beach");
    // Two Rock objects are live at this point, so built objects do not hold on to the JSON they
    // came from.
    EXPECT_TRUE(held.expired());
    world.loadScene("Empty");
    frames(1);
    EXPECT_EQ(world.find("Rock"), nullptr);
    world.loadScene("Beach");  // parsed again, and built the same
    frames(1);
    EXPECT_NE(world.find("Rock"), nullptr);
}

// Covers values set from code. They go by the rules for files: an enumeration is given by its
// member name, and names and types are checked.
TEST_F(SceneFiles, SetFieldTakesPlainValuesAsAFileWould) {
    load(R"({"objects": [{"name": "A", "components": [{"type": "Kinds"}, {"type": "Probe"}]}]})");
    auto* k = obj("A").getComponent<Kinds>();
    EXPECT_TRUE(k->setField("flag", true));
    EXPECT_TRUE(k->setField("count", 12));
    EXPECT_TRUE(k->setField("speed", 2.5f));
    EXPECT_TRUE(k->setField("text", std::string("set")));
    EXPECT_TRUE(k->setField("mood", std::string("Stormy")));
    EXPECT_TRUE(k->flag);
    EXPECT_EQ(k->count, 12);
    EXPECT_FLOAT_EQ(k->speed, 2.5f);
    EXPECT_EQ(k->text, "set");
    EXPECT_EQ(k->mood, Mood::Stormy);
    logsink::clear();
    // Each of the next four calls is refused for a different reason: wrong type, unknown field,
    // run-time state, and a reference, which is no plain value. Each must log one line, hence the
    // four counted below.
    EXPECT_FALSE(k->setField("count", std::string("many")));
    EXPECT_FALSE(k->setField("nope", 1));
    EXPECT_FALSE(obj("A").getComponent<Probe>()->setField("lastArg", 3));  // run-time state
    EXPECT_FALSE(k->setField("target", Ref<GameObject>(&obj("A"))));
    // A refused value leaves the field as it was, here the 12 set earlier.
    EXPECT_EQ(k->count, 12);
    EXPECT_EQ(logsink::lines().size(), 4u);
    EXPECT_TRUE(logged("Kinds has no field \"nope\""));
}

TEST_F(SceneFiles, PrefabInstancesTakeOverridesAndRelativeReferences) {
    content("prefabs/Gull.json", R"({"name": "Gull",
        "components": [{"type": "Kinds", "target": "./Beak", "text": "plain"}],
        "children": [{"name": "Beak", "components": [{"type": "Probe", "label": "beak"}]}]})");
    // The keys of overrides are paths from the instance's root: the empty key is the root itself,
    // Beak its child. In a reference, ./Beak starts at the instance, while Rock is looked up in
    // the scene.
    load(R"({"objects": [
        {"name": "Rock"},
        {"prefab": "Gull", "name": "Gull1", "transform": {"position": [5, 0, 0]},
         "overrides": {"": {"components": {"Kinds": {"text": "changed", "friends": ["Rock", "./Beak"]}}},
                       "Beak": {"active": false, "components": {"Probe": {"label": "sharp"}}}}},
        {"prefab": "Gull"}]})");
    GameObject& g1 = obj("Gull1");
    auto* k1 = g1.getComponent<Kinds>();
    EXPECT_EQ(g1.transform().position().x, 5.0f);
    EXPECT_EQ(k1->text, "changed");
    // The instance was renamed to Gull1, and ./Beak must follow it instead of looking for the
    // prefab's own name.
    EXPECT_EQ(k1->target.get(), &obj("Gull1/Beak"));
    EXPECT_EQ(k1->friends[0].get(), &obj("Rock"));
    EXPECT_EQ(k1->friends[1].get(), &obj("Gull1/Beak"));
    EXPECT_FALSE(obj("Gull1/Beak").activeSelf());
    EXPECT_EQ(obj("Gull1/Beak").getComponent<Probe>()->label, "sharp");
    // The second instance keeps the prefab's own values.
    auto* k2 = obj("Gull").getComponent<Kinds>();
    EXPECT_EQ(k2->text, "plain");
    // The same ./Beak in the second instance leads to that instance's child, not to Gull1's.
    EXPECT_EQ(k2->target.get(), &obj("Gull/Beak"));
}

// The prefab's own references are still pending when an instance replaces them: the override
// must win, and the prefab's lists must not be written after they were replaced.
TEST_F(SceneFiles, OverriddenReferenceListsAndEventsDropThePrefabsPendingOnes) {
    content("prefabs/Post.json", R"({"name": "Post",
        "components": [{"type": "Kinds", "target": "./Top", "friends": ["./Top", "./Top", "./Top"],
            "onTap": [{"target": "./Top", "component": "Probe", "op": "Ping"},
                      {"target": "./Top", "component": "Probe", "op": "Ping"}]}],
        "children": [{"name": "Top", "components": [{"type": "Probe"}]}]})");
    // The override shortens friends from three entries to one and onTap from two calls to one. A
    // pending prefab reference written late to entry 1 or 2 would land past the end of the new
    // list.
    load(R"({"objects": [
        {"name": "Rock", "components": [{"type": "Probe"}]},
        {"prefab": "Post", "overrides": {"": {"components": {"Kinds": {"target": null,
            "friends": ["Rock"], "onTap": [{"target": "Rock", "component": "Probe", "op": "Ping"}]}}}}}]})");
    auto* k = obj("Post").getComponent<Kinds>();
    // null is a value like any other here: it clears the target that the prefab had set.
    EXPECT_EQ(k->target.get(), nullptr);
    ASSERT_EQ(k->friends.size(), 1u);
    EXPECT_EQ(k->friends[0].get(), &obj("Rock"));
    // One invoke gives Rock one hit and Top none, so the override's list of calls replaces the
    // prefab's and is not appended to it.
    k->onTap.invoke();
    EXPECT_EQ(obj("Rock").getComponent<Probe>()->hits, 1);
    EXPECT_EQ(obj("Post/Top").getComponent<Probe>()->hits, 0);
}

// Copying a live object must redirect references to anything inside the copied tree, including the
// root, to the matching part of the copy. References to objects outside the tree keep their
// target.
TEST_F(SceneFiles, InstantiateRemapsReferencesIntoTheCopy) {
    load(R"({"objects": [
        {"name": "Outside"},
        {"name": "Template", "components": [{"type": "Kinds", "target": "Template/Muzzle",
            "probe": "Template/Muzzle", "friends": ["Outside", "Template"],
            "onTap": [{"target": "Template/Muzzle", "component": "Probe", "op": "Ping"}]}],
         "children": [{"name": "Muzzle", "components": [{"type": "Probe"}]}]}]})");
    GameObject& copy = world.instantiate(obj("Template"), Vec3(0, 3, 0), Quat(1, 0, 0, 0));
    auto* k = copy.getComponent<Kinds>();
    // Looked up from the copy's own transform, so the test depends on no scene path for the copy.
    GameObject* muzzle = &copy.transform().find("Muzzle")->gameObject();
    EXPECT_NE(muzzle, &obj("Template/Muzzle"));
    EXPECT_EQ(k->target.get(), muzzle);
    EXPECT_EQ(k->probe.get(), muzzle->getComponent<Probe>());
    EXPECT_EQ(k->friends[0].get(), &obj("Outside"));
    EXPECT_EQ(k->friends[1].get(), &copy);
    k->onTap.invoke();
    // Event targets are redirected as well: the copy's muzzle takes the hit and the template's
    // stays at 0.
    EXPECT_EQ(muzzle->getComponent<Probe>()->hits, 1);
    EXPECT_EQ(obj("Template/Muzzle").getComponent<Probe>()->hits, 0);
    EXPECT_EQ(copy.transform().position().y, 3.0f);
}

TEST_F(SceneFiles, InstantiateATemplateAsset) {
    content("prefabs/Stone.json",
            R"({"name": "Stone", "components": [{"type": "Probe", "label": "stone"}]})");
    load(
        R"({"objects": [{"name": "Thrower", "components": [{"type": "Kinds", "spawn": "prefabs/Stone.json"}]}]})");
    auto* k = obj("Thrower").getComponent<Kinds>();
    // Drops what the load traced, so the text below comes from the new stone alone.
    trace().clear();
    GameObject* s = world.instantiate(*k->spawn, Vec3(1, 1, 1));
    ASSERT_NE(s, nullptr);
    // Both callbacks have run by the time instantiate returns; no frame has passed in between.
    EXPECT_EQ(traceText(), "Stone.awake Stone.onEnable");
    EXPECT_EQ(s->transform().position(), Vec3(1, 1, 1));
    // Just the new stone is found: the template held by the asset does not count as an object of
    // the world.
    EXPECT_EQ(world.findObjectsOfType<Probe>().size(), 1u);
}

// Replaces a running scene piece by piece over many frames. The old scene must stay live until the
// operation is done, and an object that survives scene switches must come through with its state.
TEST_F(SceneFiles, AsyncLoadRisesInProgressAndSwitchesWhenDone) {
    std::string big = R"({"objects": [)";
    for (int i = 0; i < 300; ++i)
        big += std::string(i ? "," : "") + R"({"name": "N)" + std::to_string(i) +
               R"(", "components": [{"type": "Probe"}]})";
    big += R"(, {"name": "Solo", "components": [{"type": "Solo"}]}]})";
    content("scenes/Big Level.json", big);
    // The instance is static and outlives this test's world, so it is reset here and again at the
    // end, lest another test's object be taken for the single one.
    Solo::instance.reset();
    load(R"({"objects": [{"name": "Solo", "components": [{"type": "Solo"}]}, {"name": "Old"}]})");
    frames(10);
    // Kept as a plain pointer across the switch, which works only because this object survives it.
    GameObject* solo = &obj("Solo");
    int counter = solo->getComponent<Solo>()->counter;
    EXPECT_EQ(counter, 10);

    // A small budget spreads the 301 objects over several frames; with a large one there could be
    // too few progress readings for the count below.
    world.asyncBuildBudget = 50;
    auto op = world.loadSceneAsync("Big Level");
    std::vector<float> progress;
    // The bound of 200 frames turns a load that never finishes into a failed assert instead of a
    // hang.
    for (int i = 0; i < 200 && !op->isDone(); ++i) {
        frames(1);
        progress.push_back(op->progress());
        if (!op->isDone()) {
            EXPECT_NE(world.find("Old"), nullptr);
        }
    }
    ASSERT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // At least four readings strictly between 0.5 and 1 are needed, which a progress that jumps
    // straight to the end could not give.
    EXPECT_GT(std::count_if(progress.begin(), progress.end(), [](float p) { return p > 0.5f && p < 1.0f; }),
              3);
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(world.sceneName(), "Big Level");
    EXPECT_EQ(world.find("Old"), nullptr);
    EXPECT_NE(world.find("N299"), nullptr);
    // One more frame before counting, so that the Solo from the new scene has removed itself.
    frames(1);
    // The survivor kept its state; the newcomer single instance removed its own object.
    auto solos = world.findObjectsOfType<Solo>();
    ASSERT_EQ(solos.size(), 1u);
    // The address is the one taken before the load, so this is the original object and not a
    // rebuilt one.
    EXPECT_EQ(&solos[0]->gameObject(), solo);
    EXPECT_GT(solos[0]->counter, counter);
    Solo::instance.reset();
}

// A failed operation still becomes done, so code that waits for isDone() does not wait forever and
// has to ask failed() afterwards.
TEST_F(SceneFiles, AsyncLoadOfABrokenSceneFailsAndKeepsTheScene) {
    content("scenes/Broken.json", R"({"objects": [{"components": [{"type": "Nope"}]}]})");
    load(R"({"objects": [{"name": "Old"}]})");
    auto op = world.loadSceneAsync("Broken");
    for (int i = 0; i < 100 && !op->isDone(); ++i)
        frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_NE(world.find("Old"), nullptr);
    EXPECT_TRUE(logged("scenes/Broken.json: /objects/0/components/0/type: unknown component type"));
}

TEST_F(SceneFiles, DumpWritesTheLiveScene) {
    load(R"({"objects": [{"name": "A", "components": [{"type": "Kinds", "target": "A/B", "mood": "Windy"}],
                          "children": [{"name": "B", "active": false}]}]})");
    frames(3);
    // a below is a reference into this value, so the dump has to be kept in a variable.
    Json d = dumpScene(world);
    EXPECT_EQ(d["frame"], 3);
    const Json& a = d["objects"][0];
    EXPECT_EQ(a["name"], "A");
    EXPECT_EQ(a["components"][0]["type"], "Kinds");
    // References are written as scene paths and enumerations as member names, the same forms a
    // scene file uses.
    EXPECT_EQ(a["components"][0]["target"], "A/B");
    EXPECT_EQ(a["components"][0]["mood"], "Windy");
    EXPECT_EQ(a["children"][0]["active"], false);
}

TEST_F(SceneFiles, DumpShowsRunTimeStateThatCopiesDoNotInherit) {
    load(R"({"objects": [{"name": "A", "components": [{"type": "Probe"}]}]})");
    auto* p = obj("A").getComponent<Probe>();
    // Add changes two fields: hits, which is a setting and is copied, and lastArg, which is
    // run-time state. The dump shows lastArg as 7, yet the copy starts it at 0 while its hits are
    // 7.
    p->Add(7);
    EXPECT_EQ(dumpScene(world)["objects"][0]["components"][0]["lastArg"], 7);
    GameObject& copy = world.instantiate(obj("A"));
    EXPECT_EQ(copy.getComponent<Probe>()->lastArg, 0);
    EXPECT_EQ(copy.getComponent<Probe>()->hits, 7);
}

// Validation goes on after a problem, and the checks below fix the order of its report: scenes
// first, then prefabs, then build.json.
TEST_F(SceneFiles, ValidationReportsEveryBrokenFile) {
    content("scenes/Good.json", R"({"objects": [{"name": "A", "components": [{"type": "Probe"}]}]})");
    content("scenes/Bad.json", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "x": 1}]}]})");
    content("prefabs/Worse.json", R"({"name": "W", "children": [{"prefab": "Nowhere"}]})");
    // A length no timer can hold (it would reach an integer conversion out of range).
    content(
        "scenes/Long.json",
        R"({"objects": [{"name": "Feed", "components": [{"type": "CrossPromo", "timeoutSeconds": -1e300}]}]})");
    content("build.json", R"({"scenes": ["Good", "Missing"]})");
    auto problems = validateContent(contentDir.path);
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_EQ(problems[0], "scenes/Bad.json: /objects/0/components/0/x: unknown field \"x\" of Probe");
    // rfind with position 0 returns 0 only if the text begins with the given string, so this is a
    // prefix test and the message may go on.
    EXPECT_EQ(problems[1].rfind(
                  "scenes/Long.json: Feed/CrossPromo.timeoutSeconds: -1e+300 seconds is out of range", 0),
              0u)
        << problems[1];
    EXPECT_EQ(problems[2], "prefabs/Worse.json: /children/0/prefab: missing prefab \"Nowhere\"");
    EXPECT_EQ(problems[3], "build.json: /scenes/1: no such scene");

    // A folder that isn't there gives a message of its own, so a mistyped path can't pass for
    // valid content.
    EXPECT_EQ(validateContent(contentDir.path / "nowhere"),
              std::vector<std::string>{"content folder not found"});
    // An empty folder is no content either.
    TempDir empty;
    EXPECT_EQ(validateContent(empty.path),
              std::vector<std::string>{"build.json: /: missing (the list of scenes the game loads)"});
}

// A prefab may be a piece of the one scene that instances it and name that scene's objects;
// the same prefab with no scene around it is broken.
TEST_F(SceneFiles, APrefabNamingSceneObjectsIsCheckedInTheSceneThatInstancesIt) {
    const char* piece = R"({"name": "P", "components": [{"type": "Button", "onClick": [
        {"target": "Menu", "component": "GameObject", "op": "SetActive", "arg": false}]}]})";
    // Two files with the same text: Home instances Piece, nothing instances Loose, so any
    // difference in the report comes from that alone.
    content("prefabs/Piece.json", piece);
    content("prefabs/Loose.json", piece);
    content("scenes/Home.json", R"({"objects": [{"name": "Menu"}, {"prefab": "Piece"}]})");
    content("build.json", R"({"scenes": ["Home"]})");
    auto problems = validateContent(contentDir.path);
    // Just Loose is reported. Piece is judged inside Home, where Menu exists.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].rfind("prefabs/Loose.json", 0), 0u) << problems[0];
    EXPECT_NE(problems[0].find("unresolved reference \"Menu\""), std::string::npos) << problems[0];
}

// What counts is where a path ends up, not whether a link is involved: a link that stays within
// the content folder loads, one that leads out is refused.
TEST_F(SceneFiles, LinksThatLeaveTheContentFolderAreRefused) {
    TempDir outside;
    outside.write("secret.txt", "keys");
    outside.write("Evil.json", R"({"objects": []})");
    // The folders must exist before links can be made in them; create_symlink throws if it fails,
    // which would end the test here.
    std::filesystem::create_directories(contentDir.path / "texts");
    std::filesystem::create_directories(contentDir.path / "scenes");
    std::filesystem::create_symlink(outside.path / "secret.txt", contentDir.path / "texts/secret.txt");
    std::filesystem::create_symlink(outside.path, contentDir.path / "texts/out");
    std::filesystem::create_symlink(outside.path / "Evil.json", contentDir.path / "scenes/Evil.json");
    content("texts/inside.txt", "fine");
    std::filesystem::create_symlink(contentDir.path / "texts/inside.txt", contentDir.path / "texts/link.txt");
    content("build.json", R"({"scenes": []})");
    load(R"({"objects": [{"name": "Ok", "components": [{"type": "Kinds", "notes": "texts/link.txt"}]}]})");
    EXPECT_EQ(obj("Ok").getComponent<Kinds>()->notes->text, "fine");
    // The second path ends in an ordinary file reached through a linked folder, so looking at the
    // last part of a path alone would miss it.
    for (const char* p : {"texts/secret.txt", "texts/out/secret.txt"}) {
        logsink::clear();
        std::string scene =
            R"({"objects": [{"components": [{"type": "Kinds", "notes": ")" + std::string(p) + R"("}]}]})";
        EXPECT_FALSE(world.loadSceneFromText(scene, "l"));
        EXPECT_TRUE(logged(std::string("asset path \"") + p + "\" leaves content/")) << p;
    }
    // A newline in a name is refused like a way out is, and the log line stays one line.
    content("texts/in\nside.txt", "sneaky");
    logsink::clear();
    EXPECT_FALSE(world.loadSceneFromText(
        R"({"objects": [{"components": [{"type": "Kinds", "notes": "texts/in\nside.txt"}]}]})", "l"));
    EXPECT_TRUE(logged(R"(asset path "texts/in\x0aside.txt" holds a control character)"));
    // build.json lists no scenes, so Evil.json is found by looking through the scenes folder. The
    // links under texts/ are not reported, as no scene here refers to them.
    EXPECT_EQ(
        validateContent(contentDir.path),
        std::vector<std::string>{"scenes/Evil.json: /: asset path \"scenes/Evil.json\" leaves content/"});
}

}  // namespace
}  // namespace mw::test

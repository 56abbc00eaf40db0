// The program itself, headless: from the menu into the fun mode, the eight activities one after
// another, and the gull back on its spot with its controls on.

#include <gtest/gtest.h>

#include "platform/core/Reflect.h"
#include "platform/prefs/PrefStore.h"
#include "support/RunProgram.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

const std::string kFunScripts = std::string(MW_SOURCE_CONTENT_DIR) + "/../tests/e2e/funmode/";

// Each call resolves one path segment and recurses into that object's children with the rest. The
// first object bearing the name decides the outcome, so a later sibling of the same name is not
// tried. The result points into the parsed dump, which must outlive it; a missing segment gives
// null.
const Json* find(const Json& objects, const std::string& path) {
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (const Json& o : objects) {
        if (o.value("name", "") != head) continue;
        if (slash == std::string::npos) return &o;
        return o.contains("children") ? find(o["children"], path.substr(slash + 1)) : nullptr;
    }
    return nullptr;
}

// A missing component records a failure and yields an empty object, so the caller's value() falls
// back to its default instead of stopping the test. The object is static because the function
// returns a reference to it.
const Json& component(const Json& obj, const std::string& type) {
    for (const Json& c : obj["components"])
        if (c.value("type", "") == type) return c;
    static const Json none = Json::object();
    ADD_FAILURE() << "no " << type << " on " << obj.value("name", "");
    return none;
}

TEST(FunModeRoute, EightActivitiesInARowEndWithTheControlsOn) {
    TempDir data, out;
    {
        // Past the first start: no policy, no name panel.
        PrefStore prefs(data.path / "prefs.sqlite");
        prefs.setInt("PrivacyPolicy", 1);
        prefs.setInt("NameAdded", 1);
    }
    const std::string dump = (out.path / "dump.json").string();
    const ProgramRun run = runGameHeadless(
        data.path.string(),
        {"--script", kFunScripts + "all-activities.json", "--seconds", "120", "--dump", dump});
    const std::string& output = run.output;
    ASSERT_EQ(run.code, 0) << output;
    EXPECT_NE(output.find("script passed"), std::string::npos) << output;

    const Json scene = Json::parse(readAll(dump));
    const Json& objects = scene["objects"];
    const Json* gull = find(objects, "FunWorld/FunGull");
    ASSERT_NE(gull, nullptr);
    EXPECT_TRUE(component(*gull, "TouchScreen").value("allowSwipe", false));
    EXPECT_TRUE(component(*gull, "CFPPRotate").value("IsRotate", false));
    EXPECT_FALSE(component(*gull, "patrolling").value("enabled", true));
    // Back where it stood, facing the menu's way.
    const Json& at = (*gull)["transform"]["position"];
    EXPECT_LT(std::abs(at[0].get<float>()) + std::abs(at[1].get<float>()) + std::abs(at[2].get<float>()),
              0.3f)
        << at.dump();
    EXPECT_NEAR((*gull)["transform"]["rotation"][1].get<float>(), 270, 0.5);
    // Nothing of the activities is left out, and every route is hidden again.
    for (const char* hidden :
         {"FunWorld/FunActivities/Worm", "FunWorld/FunActivities/Mate", "FunWorld/FunActivities/Splash",
          "FunWorld/FunActivities/Hearts", "FunWorld/FunGull/FlySound", "FunWorld/FunGull/FishHeld",
          "FunWorld/FunGull/FrisbeeHeld", "FunWorld/FunGull/FoodHeld"}) {
        const Json* o = find(objects, hidden);
        ASSERT_NE(o, nullptr) << hidden;
        EXPECT_FALSE(o->value("active", true)) << hidden;
    }
    for (const char* route : {"TreeRoute", "FishRoute", "FrisbeeRoute", "BalloonRoute", "FoodRoute"})
        for (const Json& zone : (*find(objects, std::string("FunWorld/FunActivities/") + route))["children"])
            EXPECT_FALSE(zone.value("active", true)) << zone.value("name", "");
    EXPECT_TRUE(find(objects, "FunWorld/FunActivities/Kid/Food")->value("active", false));

    // The fun mode's own music plays on.
    EXPECT_EQ(component(*find(objects, "Services/Audio"), "AudioSource").value("clip", ""),
              "sounds/outDoorActions.ogg");
}

TEST(FunModeRoute, AfterGoingInsideAndOutTheFunModeControlsStillTakeTaps) {
    TempDir data, out;
    {
        PrefStore prefs(data.path / "prefs.sqlite");
        prefs.setInt("PrivacyPolicy", 1);
        prefs.setInt("NameAdded", 1);
    }
    const std::string log = (out.path / "out.txt").string();
    const std::string cmd = std::string(MW_BINARY) + " --headless --content \"" + MW_SOURCE_CONTENT_DIR +
                            "\" --data-dir \"" + data.path.string() + "\" --script \"" + kFunScripts +
                            "indoor-taps.json\" --seconds 120 >\"" + log + "\" 2>&1";
    const int status = std::system(cmd.c_str());
    const std::string output = readAll(log);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    EXPECT_NE(output.find("script passed"), std::string::npos) << output;
}

// Indoors: the outdoor people and activity buttons gone, the window's sky at night, and the
// indoor Menu back to a fresh menu; the gull's footprints on the way in.
TEST(FunModeRoute, IndoorsOnlyTheRoomShowsAndItsWindowFollowsTheNight) {
    TempDir data;
    {
        PrefStore prefs(data.path / "prefs.sqlite");
        prefs.setInt("PrivacyPolicy", 1);
        prefs.setInt("NameAdded", 1);
    }
    const ProgramRun run = runGameHeadless(
        data.path.string(), {"--script", kFunScripts + "indoor-sets.json", "--seconds", "120"});
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_NE(run.output.find("script passed"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace mw::test

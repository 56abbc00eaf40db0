// Every component type the game's own code registers (the engine's kit under src/platform aside)
// is put on an object by some shipped scene or prefab: one that none uses is behaviour no player
// can reach. The few exceptions are named below, each with the reason it stays off the content.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "platform/core/Reflect.h"
#include "platform/scene/Assets.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

// Types no content file names, and why that is right.
const std::map<std::string, std::string> kAllowed = {
    {"MeshShatter", "added by the contact dispatcher to whatever the gull smashes, at the smash"},
    {"EasyJoystick", "the touch kit's stick of the water shot; the shot reads its speed only where one is"},
    {"SaveNotice", "built by the program over whatever scene is up, when saves cannot be written"},
    // Kept off the shipped scenes on purpose.
    {"MinimapMark",
     "the minimap draws every target from the kit's marker (MinimapMarker); a mark object kept over "
     "each target would draw each one twice"},
    {"VehicleSuccess",
     "it shows the main camera every frame unless the manager celebrates, which it never does: "
     "on the manager it would cover the drive, soaring and finale cameras"},
    {"Terrainobj", "it switches whole dressing sets by level number, and the levels share one town"},
    {"SwipeManager",
     "nothing arms it; armed, its first swipe would set the time scale to 1, under a pause or a box"},
};

void collectTypes(const Json& j, std::set<std::string>& out) {
    if (j.is_object()) {
        if (auto it = j.find("components"); it != j.end() && it->is_array())
            for (const Json& c : *it)
                if (c.is_object() && c.contains("type") && c["type"].is_string())
                    out.insert(c["type"].get<std::string>());
        for (const auto& [k, v] : j.items())
            collectTypes(v, out);
    } else if (j.is_array()) {
        for (const Json& v : j)
            collectTypes(v, out);
    }
}

std::set<std::string> typesInContent() {
    std::set<std::string> used;
    const std::filesystem::path root(MW_SOURCE_CONTENT_DIR);
    for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
        if (e.path().extension() != ".json") continue;
        Json doc;
        std::string error;
        if (!assets::parseJson(readAll(e.path().string()), doc, error)) continue;  // validation reports it
        collectTypes(doc, used);
    }
    return used;
}

// The names the game's sources register, read from their MW_REGISTER lines.
std::set<std::string> gameRegistrations() {
    std::set<std::string> names;
    const std::filesystem::path src = std::filesystem::path(MW_SOURCE_CONTENT_DIR) / ".." / "src";
    const std::string mark = "MW_REGISTER(";
    for (const auto& e : std::filesystem::recursive_directory_iterator(src)) {
        if (e.path().extension() != ".cpp") continue;
        if (e.path().lexically_relative(src).begin()->string() == "platform") continue;
        const std::string text = readAll(e.path().string());
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1)) {
            const size_t from = at + mark.size(), to = text.find(')', from);
            if (to != std::string::npos) names.insert(text.substr(from, to - from));
        }
    }
    return names;
}

TEST(ComponentUse, EveryRegisteredTypeIsOnSomeShippedObject) {
    const std::set<std::string> used = typesInContent();
    std::set<std::string> registered;
    for (const std::string& name : gameRegistrations())
        if (reflect::findComponentType(name)) registered.insert(name);
    ASSERT_GT(registered.size(), 100u) << "the game's registrations were not found";
    for (const std::string& name : registered)
        if (!used.count(name) && !kAllowed.count(name))
            ADD_FAILURE() << name << " is on no shipped scene or prefab";
    // An allowance outlives its reason once content uses the type, or the type is gone.
    for (const auto& [name, why] : kAllowed) {
        EXPECT_TRUE(registered.count(name)) << name << " is allowed but no longer registered";
        EXPECT_FALSE(used.count(name)) << name << " is allowed but content now uses it";
    }
}

}  // namespace
}  // namespace mw::test

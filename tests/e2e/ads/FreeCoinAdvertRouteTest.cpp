// The program itself, headless: after the first install, three house adverts watched to the
// end on the menu pay 100 coins each, then the cooldown shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "platform/core/Reflect.h"
#include "platform/services/Analytics.h"
#include "support/RunProgram.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

const std::string kAdvertScripts = std::string(MW_SOURCE_CONTENT_DIR) + "/../tests/e2e/";

struct Outcome {
    int code;
    std::string output;
};

Outcome play(const TempDir& data, const std::string& script, const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args{"--script", script, "--seconds", "120"};
    args.insert(args.end(), extra.begin(), extra.end());
    ProgramRun r = runGameHeadless(data.path.string(), args);
    return {r.code, r.output};
}

// An object of a dump by its path.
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

const Json* component(const Json& obj, const std::string& type) {
    for (const Json& c : obj["components"])
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

TEST(FreeCoinAdvertRoute, ThreeHouseAdvertsPayThreeGrantsThenTheCooldownShows) {
    TempDir data, out;
    Outcome first = play(data, kAdvertScripts + "first-install.json");
    ASSERT_EQ(first.code, 0) << first.output;

    const std::string dump = (out.path / "dump.json").string();
    Outcome ads = play(data, kAdvertScripts + "ads/free-coins.json", {"--dump", dump});
    ASSERT_EQ(ads.code, 0) << ads.output;
    EXPECT_NE(ads.output.find("script passed"), std::string::npos) << ads.output;

    Json scene = Json::parse(readAll(dump));
    const Json* timer = find(scene["objects"], "MainCanvas/FreeCoins/Timer");
    ASSERT_NE(timer, nullptr);
    const Json* text = component(*timer, "Text");
    ASSERT_NE(text, nullptr);
    // A day less the few seconds since the third grant, in hours, minutes and seconds.
    // (No std::regex: GCC 12 warns inside it at -O1, the sanitizer build.)
    const std::string shown = text->value("text", "");
    const std::string secs = shown.rfind("23:59:", 0) == 0 ? shown.substr(6) : "";
    EXPECT_TRUE(!secs.empty() && secs.size() <= 2 && std::all_of(secs.begin(), secs.end(), ::isdigit))
        << text->dump();
    const Json* button = component(*find(scene["objects"], "MainCanvas/FreeCoins"), "Button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->value("interactable", true), false);

    // Each watched video reported its revenue.
    int rewarded = 0;
    for (const auto& e : analytics::readEventFile(data.path / "analytics.jsonl"))
        if (e.name == "ad_impression" && std::get<std::string>(e.parameters[1].value) == "Rewarded")
            ++rewarded;
    EXPECT_EQ(rewarded, 3);
}

// The menu's Gifts: the first timed gift is claimed into the wallet, and the next one waits,
// also after a restart.
TEST(FreeCoinAdvertRoute, TheGiftScreenPaysTheReadyGiftThenCountsDownToTheNext) {
    TempDir data;
    Outcome gifts = play(data, kAdvertScripts + "ads/gifts.json");
    ASSERT_EQ(gifts.code, 0) << gifts.output;
    EXPECT_NE(gifts.output.find("script passed"), std::string::npos) << gifts.output;
    // The wait outlives the run.
    Outcome later = play(data, kAdvertScripts + "ads/gifts-restart.json");
    ASSERT_EQ(later.code, 0) << later.output;
    EXPECT_NE(later.output.find("script passed"), std::string::npos) << later.output;
}

}  // namespace
}  // namespace mw::test

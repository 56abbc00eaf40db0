// The cross-promotion feed and its spots against a loopback server: good, empty and broken
// feeds, oversized, slow and missing answers, bad pictures and bad links.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ads/AdsBuildSettings.h"
#include "ads/CrossPromo.h"
#include "ads/CrossPromotionAd.h"
#include "ads/JsonHelper.h"
#include "ads/LoopbackServer.h"
#include "platform/device/LinkOpener.h"
#include "platform/net/Http.h"
#include "platform/render/Texture.h"
#include "platform/ui/Ui.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

// The link already carries a query (`?id=`), so a referrer has to be joined to it with `&`, which
// the tap tests check.
const std::string kOther = "https://play.google.com/store/apps/details?id=com.other.game";

// Every byte, alpha included, is 200. Only the dimensions tell one picture from another, so the
// tests recognise a picture by its size.
std::string png(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w * h * 4), 200);
    return image::encodePng(w, h, 4, px.data());
}

std::string feedOf(const std::vector<Game>& games) {
    return JsonHelper::ToJson(games);
}

class CrossPromoFeed : public WorldTest {
  protected:
    // Reachability is forced on so the result doesn't depend on the machine's network. The spawner
    // records each launch instead of starting a program, and answers true as a successful launch
    // would.
    CrossPromoFeed() {
        net::setReachable(true);
        links::setSpawner([this](const std::vector<std::string>& argv) {
            spawned.push_back(argv);
            return true;
        });
    }
    // Requests are waited for first, while `server` still exists, because members are destroyed
    // only after this body. The spawner holds `this`, so it has to be reset before `spawned` goes
    // away.
    ~CrossPromoFeed() override {
        net::waitForAll();
        net::setReachable(std::nullopt);
        links::resetSpawner();
    }

    // Steps frames, in real time, until `done` holds or the time is up.
    template <class F>
    bool pump(F done, double limitSeconds = 5) {
        // The cast turns fractional seconds into the clock's own ticks, so `until` has the same
        // type as `now()`.
        auto until = std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<double>(limitSeconds));
        // The condition is tested before the clock, so one that already holds returns true without
        // stepping a frame, even with no time left.
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            frames(1);
            // Answers come over real sockets, so real time must pass between frames. The short
            // sleep also keeps the loop from spinning.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // Returns once the download has ended, whether it worked or not, so callers check `isloaded`
    // themselves. With the default timeout of 1 the pump allows 4 seconds. A failed ASSERT here
    // leaves only this helper, not the calling test.
    void startFeed(const std::string& url, double timeout = 1) {
        load(R"({"objects": [{"name": "Feed", "components": [{"type": "CrossPromo", "url": ")" + url +
             R"(", "timeoutSeconds": )" + std::to_string(timeout) + "}]}]}");
        frames(1);
        ASSERT_TRUE(pump([] { return !CrossPromo::ins->downloading(); }, timeout + 3));
    }
    // A menu with one spot (a plain image to begin with), after the feed.
    CrossPromotionAd& openSpot() {
        // This second load replaces the scene while the feed object lives on, so the spot finds
        // the feed through `CrossPromo::ins`. The `adType` text selects the picture that `game`
        // puts in its third field. The returned reference is good only until the next scene load.
        load(R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
          "children": [{"name": "Spot", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "Button"}, {"type": "CrossPromotionAd", "adType": "Intersitital"}]}]}]})");
        frames(2);
        return *obj("Canvas/Spot").getComponent<CrossPromotionAd>();
    }
    // The banner and native addresses have no route on the server, so a spot that chose the wrong
    // kind of picture would get a 404 instead of passing by luck.
    Game game(const std::string& link, const std::string& picture) {
        return {"id", link, picture, server.url("/banner.png"), server.url("/native.png")};
    }

    LoopbackServer server;
    // One entry per launch, holding the program name and its arguments.
    std::vector<std::vector<std::string>> spawned;
};

TEST_F(CrossPromoFeed, AGoodFeedFillsTheSpotWithAnotherGameAndATapOpensItsStorePage) {
    ASSERT_TRUE(server.up());
    server.route("/pic.png", {200, png(48, 20)});
    // Both records share one picture, so only the link can tell this game from the other one.
    server.route("/feed", {200, feedOf({game(adsbuild::ownStoreLink(), server.url("/pic.png")),
                                        game(kOther, server.url("/pic.png"))})});
    startFeed(server.url("/feed"));
    ASSERT_TRUE(CrossPromo::ins->isloaded);
    ASSERT_EQ(CrossPromo::ins->loadedGames.size(), 2u);
    // One draw could miss this game's own record by luck. If the pick were an even chance between
    // the two, fifty draws would all miss it about once in 2^50 runs.
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(CrossPromo::ins->LoadGame()->GameLink, kOther);

    CrossPromotionAd& spot = openSpot();
    // The picture still has to come from the server, so right after the scene opens the spot must
    // be transparent rather than show its plain image.
    EXPECT_FALSE(spot.shown());
    EXPECT_EQ(spot.Icon->alpha(), 0.0f);
    ASSERT_TRUE(pump([&] { return spot.shown(); }));
    EXPECT_EQ(spot.CurrentGameAdType(), server.url("/pic.png"));  // the interstitial picture
    EXPECT_EQ(spot.Icon->alpha(), 1.0f);
    // The spot takes its size from the picture, 48 by 20, and not from the scene, which gives
    // none.
    EXPECT_EQ(spot.getComponent<RectTransform>()->sizeDelta, Vec2(48, 20));
    ASSERT_TRUE(spot.Icon->currentTexture());
    EXPECT_EQ(spot.Icon->currentTexture()->width, 48);

    ASSERT_TRUE(ui::click(world, "Canvas/Spot"));
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0], (std::vector<std::string>{"xdg-open", kOther + "&referrer=utm_source=Marlowind"}));
    // The tap also leaves a record in the outbox, with the referrer in it.
    EXPECT_NE(readAll(dataDir.path / "outbox.jsonl").find("referrer=utm_source=Marlowind"),
              std::string::npos);
}

// Every way the feed or its picture can go wrong ends with a hidden spot and no hang.
TEST_F(CrossPromoFeed, BrokenFeedsAndPicturesLeaveTheSpotHidden) {
    struct Case {
        const char* name;
        std::function<void(LoopbackServer&)> setUp;
        // The expected `isloaded`. It is true for a feed that parses but offers nothing to show,
        // so a hidden spot doesn't imply a failed feed.
        bool feedRead;
        const char* says;  // a log fragment, "" for none
    } cases[] = {
        {"empty feed",
         [](LoopbackServer& s) {
             // An empty list is a valid feed: it counts as read and there is simply no game to
             // pick.
             s.route("/feed", {200, R"({"Items": []})"});
         },
         true, ""},
        {"only this game",
         [this](LoopbackServer& s) {
             // With every record pointing at this game's own page nothing is left to pick, and the
             // pick must end rather than go on looking.
             s.route("/feed", {200, feedOf({game(adsbuild::ownStoreLink(), s.url("/pic.png")),
                                            game(adsbuild::ownStoreLink(), s.url("/pic.png"))})});
         },
         true, ""},
        {"malformed JSON",
         [](LoopbackServer& s) {
             // The text breaks off in the middle of a record.
             s.route("/feed", {200, R"({"Items": [{"GameLink": )"});
         },
         false, "the feed does not read"},
        {"a record of the wrong kind",
         [](LoopbackServer& s) {
             // This is valid JSON, but the link is a number where text is expected. It fails the
             // whole feed, not just the one record.
             s.route("/feed", {200, R"({"Items": [{"GameLink": 7}]})"});
         },
         false, "the feed does not read"},
        {"50 MB body",
         [](LoopbackServer& s) {
             // `50u << 20` is 52,428,800 bytes, and the feed has to be refused for its size.
             s.route("/feed", {200, "", 50u << 20});
         },
         false, ": Error: the answer is larger than"},
        {"slow server",
         [](LoopbackServer& s) {
             // The answer is held back for 4 seconds while the component is given a timeout of 1,
             // so the request has to be abandoned.
             s.route("/feed", {200, R"({"Items": []})", 0, 4.0});
         },
         false, ": Error: "},
        {"404", [](LoopbackServer&) {}, false, ": Error: HTTP 404"},
        {"empty answer",
         [](LoopbackServer& s) {
             // Status 200 with no text is an error, unlike the empty list above, which is a feed.
             s.route("/feed", {200, ""});
         },
         false, ": Error: no text arrived"},
        {"not a picture",
         [this](LoopbackServer& s) {
             // The feed reads and the picture request succeeds, so the failure comes only when the
             // spot tries to use the bytes as a picture.
             s.route("/pic.png", {200, "<html>hello</html>"});
             s.route("/feed", {200, feedOf({game(kOther, s.url("/pic.png"))})});
         },
         true, "CrossPromotionAd: "},
        {"picture behind a file: link",
         [this](LoopbackServer& s) {
             s.route("/feed", {200, feedOf({game(kOther, "file:///etc/passwd")})});
         },
         true, "refused: not an http or https address"},
        {"downloaded feed naming a picture of the game's own content",
         [this](LoopbackServer& s) {
             // The file named here does exist in content, so what hides the spot is the rule that
             // a downloaded feed may name only web addresses, not a missing file.
             s.route("/feed", {200, feedOf({game(kOther, "promo/pic.png")})});
         },
         true, "refused: not an http or https address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logsink::clear();
        content("promo/pic.png", png(40, 20));
        // A server per case keeps one case's routes from answering the next one's requests.
        LoopbackServer s(8, 20);
        ASSERT_TRUE(s.up());
        c.setUp(s);
        // The feed object outlives scene loads, so the previous case's one must go first or
        // `CrossPromo::ins` would still hold its result.
        if (CrossPromo::ins) world.destroyNow(CrossPromo::ins->gameObject());
        auto began = std::chrono::steady_clock::now();
        load(R"({"objects": [{"name": "Feed", "components": [{"type": "CrossPromo", "url": ")" +
             s.url("/feed") + R"(", "timeoutSeconds": 1}]}]})");
        frames(1);
        ASSERT_TRUE(pump([] { return !CrossPromo::ins->downloading(); }, 4));
        // Three seconds sits between the 1 second timeout and the slow server's 4 second delay, so
        // waiting for the full answer would fail here.
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(), 3.0);
        EXPECT_EQ(CrossPromo::ins->isloaded, c.feedRead);
        CrossPromotionAd& spot = openSpot();
        // A feed that reads but has an expected message fails at the picture, which arrives later,
        // so this waits for either outcome. The pump's result is ignored because the checks below
        // decide. The other cases have nothing more to wait for.
        if (c.feedRead && *c.says)
            pump([&] { return spot.shown() || logged(c.says); }, 3);
        else
            frames(3);
        EXPECT_FALSE(spot.shown());
        EXPECT_EQ(spot.Icon->alpha(), 0.0f);
        // The hidden spot still lies in the menu, so its button must not take taps.
        EXPECT_FALSE(spot.button->interactable);
        if (*c.says) {
            EXPECT_TRUE(logged(c.says)) << c.says;
        }
        // The case's server is destroyed at the end of this pass, so no request may still be
        // running against it.
        net::waitForAll();
    }
    EXPECT_TRUE(spawned.empty());
}

TEST_F(CrossPromoFeed, AGameWhoseLinkIsNotAWebLinkOpensNothing) {
    ASSERT_TRUE(server.up());
    server.route("/pic.png", {200, png(8, 8)});
    // The link has a query, so a referrer could be appended to it. What stops it is its scheme.
    server.route("/feed", {200, feedOf({game("file:///etc/passwd?x=1", server.url("/pic.png"))})});
    startFeed(server.url("/feed"));
    CrossPromotionAd& spot = openSpot();
    // The spot is shown all the same: the link is judged at the tap, not when the feed is read.
    ASSERT_TRUE(pump([&] { return spot.shown(); }));
    ASSERT_TRUE(ui::click(world, "Canvas/Spot"));
    EXPECT_TRUE(spawned.empty());
    // A refused link leaves no record in the outbox either.
    EXPECT_TRUE(readAll(dataDir.path / "outbox.jsonl").empty());
    EXPECT_TRUE(logged("openLink: refused"));
}

TEST_F(CrossPromoFeed, NoNetworkOrNoFeedAddressMakesNoRequest) {
    ASSERT_TRUE(server.up());
    server.route("/feed", {200, feedOf({game(kOther, server.url("/pic.png"))})});
    // Set before the load, because the feed decides whether to ask when its scene starts.
    net::setReachable(false);
    load(R"({"objects": [{"name": "Feed", "components": [{"type": "CrossPromo", "url": ")" +
         server.url("/feed") + R"("}]}]})");
    frames(3);
    EXPECT_TRUE(logged("No Internet Connection"));
    EXPECT_FALSE(CrossPromo::ins->downloading());

    // The network comes back: the next scene load fetches the feed.
    net::setReachable(true);
    openSpot();
    ASSERT_TRUE(pump([] { return CrossPromo::ins->isloaded; }));
    // One request in total: the offline start sent none, and the return of the network caused a
    // single fetch.
    EXPECT_EQ(server.served(), 1);

    // A build without a feed address never asks.
    world.destroyNow(CrossPromo::ins->gameObject());
    // The offline message from the first part is still in the log and would fail the check below.
    logsink::clear();
    load(R"({"objects": [{"name": "Feed", "components": [{"type": "CrossPromo"}]}]})");
    frames(3);
    EXPECT_EQ(CrossPromo::ins->url, "");
    EXPECT_FALSE(CrossPromo::ins->downloading());
    EXPECT_FALSE(logged("No Internet Connection"));
    EXPECT_EQ(server.served(), 1);
}

// A build without a feed address shows our own games from the feed in content, offline.
TEST_F(CrossPromoFeed, WithoutAFeedAddressTheShippedFeedFillsTheSpotsOffline) {
    // With the network off, whatever the spot shows must have come from the content folder.
    net::setReachable(false);
    // Pictures are content paths here, which only a shipped feed may use. This game's own record
    // is skipped as it is in a downloaded feed.
    content("promo/feed.json", feedOf({{"own", adsbuild::ownStoreLink(), "promo/own.png", "", ""},
                                       {"other", kOther, "promo/other.png", "", ""}}));
    content("promo/own.png", png(10, 10));
    content("promo/other.png", png(30, 16));
    load(R"({"objects": [{"name": "Feed", "components": [{"type": "CrossPromo"}]}]})");
    // No frame has been stepped yet: the shipped feed is read during the load itself.
    ASSERT_TRUE(CrossPromo::ins->isloaded);
    EXPECT_TRUE(CrossPromo::ins->fromContent);
    CrossPromotionAd& spot = openSpot();
    // Local pictures need no pump, so the spot is filled within the two frames `openSpot` steps.
    ASSERT_TRUE(spot.shown());
    EXPECT_EQ(spot.CurrentGameAdType(), "promo/other.png");
    EXPECT_EQ(spot.getComponent<RectTransform>()->sizeDelta, Vec2(30, 16));
    ASSERT_TRUE(ui::click(world, "Canvas/Spot"));
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0].back(), kOther + "&referrer=utm_source=Marlowind");

    // A shipped feed whose picture is missing, or points out of the content folder, shows nothing.
    for (const char* picture : {"promo/missing.png", "../outside.png"}) {
        SCOPED_TRACE(picture);
        // The feed object keeps what it has read, so it must be replaced for the rewritten
        // feed.json to count.
        world.destroyNow(CrossPromo::ins->gameObject());
        content("promo/feed.json", feedOf({{"other", kOther, picture, "", ""}}));
        load(R"({"objects": [{"name": "Feed", "components": [{"type": "CrossPromo"}]}]})");
        EXPECT_FALSE(openSpot().shown());
    }
}

}  // namespace
}  // namespace mw::test

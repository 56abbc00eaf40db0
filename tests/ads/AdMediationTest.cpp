// The advert managers over house adverts: which advert shows when, the rewarded grant, the
// fallback to the second network, the app-open rules and the revenue report.

#include <gtest/gtest.h>

#include "ads/AppOpenAdManager.h"
#include "ads/IntegrationTimedRewards.h"
#include "ads/MediationManager.h"
#include "ads/OrvelAdsManager.h"
#include "ads/SablemontDemoCode.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualControls.h"
#include "platform/render/Display.h"
#include "platform/services/Ads.h"
#include "platform/services/AdsHouse.h"
#include "platform/services/Analytics.h"
#include "platform/services/TimedRewards.h"
#include "platform/ui/Ui.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

// One object carries the three managers, so obj("Adverts") reaches them and whatever a test adds
// beside them.
constexpr const char* kAdverts = R"({"objects": [
  {"name": "Adverts", "components": [
    {"type": "MediationManager"}, {"type": "OrvelAdsManager"}, {"type": "SablemontDemoCode"}]}]})";

// Counts FreeCoins events as the menu's coin panel would hear them.
class CoinListener : public Component {
    MW_COMPONENT(CoinListener)
  public:
    int heard = 0;
    // FreeCoins is static and outlives the listener, so the subscription made here has to be
    // undone in onDisable.
    void onEnable() override { MediationManager::FreeCoins.subscribe(this, &CoinListener::Heard); }
    void onDisable() override { MediationManager::FreeCoins.unsubscribe(this, &CoinListener::Heard); }
    void Heard() { ++heard; }
};
void CoinListener::describe(Describe<CoinListener>&) {}

class AdMediation : public WorldTest {
  protected:
    // Analytics and the advert networks live outside the test's world, so what an earlier test
    // left is cleared first. Focus starts as true, which makes a later false and true a return to
    // the app.
    AdMediation() {
        analytics::reset();
        analytics::createDefaultApp();
        ads::resetNetworks();
        Display::reportFocus(true);
    }
    ~AdMediation() override {
        AppOpenAdManager::reset();
        // Puts the real clock back, since a test's frozen time would otherwise carry over into the
        // next one.
        AppOpenAdManager::now = [] { return AppOpenAdManager::Clock::now(); };
        ads::resetNetworks();
        analytics::reset();
    }
    // Writes the house adverts' settings and starts the managers; their adverts load.
    void start(const std::string& settings = "{}", bool returning = true) {
        // The settings and the install key are in place before the networks are reset and the
        // scene brings the managers up, so the managers start with both.
        dataDir.write("ads.json", settings);
        if (returning) prefs.setInt(ads::kInstallSeenKey, 1);
        ads::resetNetworks();
        load(kAdverts);
        coins = obj("Adverts").addComponent<CoinListener>();
        // Gives the first adverts time to load; a show asked for sooner could find none.
        seconds(1);
    }
    bool advertShown() const {
        GameObject* g = world.find(ads::kHouseAdvertObject);
        // A closed advert can still be found while its destruction is pending, so that state
        // counts as gone.
        return g && !g->destroyPending();
    }
    void closeAdvert() {
        // The Close button is clicked by its path, so an advert that is not there fails the test
        // here.
        ASSERT_TRUE(ui::click(world, std::string(ads::kHouseAdvertObject) + "/Close"));
        frames(1);
    }
    MediationManager& manager() { return *MediationManager::Instance; }
    CoinListener* coins = nullptr;
};

// The grant falls at five seconds of watching. The first video is closed at three and pays
// nothing; the second is followed across the mark.
TEST_F(AdMediation, ARewardedVideoWatchedToTheEndPaysAndOneClosedEarlyPaysNothing) {
    start();
    manager().ShowAdmobRewardedVideo();
    ASSERT_TRUE(advertShown());
    seconds(3);
    closeAdvert();  // two seconds short
    EXPECT_EQ(prefs.getInt("WatchYes"), 0);
    EXPECT_EQ(coins->heard, 0);
    EXPECT_TRUE(logged("HandleRewardedAdClosed event received"));

    seconds(1);  // the next one loads
    manager().ShowAdmobRewardedVideo();
    ASSERT_TRUE(advertShown());
    seconds(4.9);
    EXPECT_EQ(coins->heard, 0);
    // 4.9 s plus 0.2 s crosses the five-second mark with the advert still open, so the grant comes
    // from the time watched and not from the closing.
    seconds(0.2);
    EXPECT_EQ(prefs.getInt("WatchYes"), 1);
    EXPECT_EQ(coins->heard, 1);
    closeAdvert();
    EXPECT_FALSE(advertShown());
    // Still one: closing after the grant must not pay a second time.
    EXPECT_EQ(coins->heard, 1);
}

TEST_F(AdMediation, ARewardedVideoTheFirstNetworkCannotFillShowsFromTheSecond) {
    // A fill of 0.0 leaves the first network without adverts, so the request has to fall through
    // to the second.
    start(R"({"first": {"fill": 0.0}})");
    EXPECT_TRUE(logged("HandleRewardedAdFailedToLoad event received with message: No fill"));
    manager().ShowAdmobRewardedVideo();
    ASSERT_TRUE(advertShown());
    seconds(5.1);
    closeAdvert();
    // Looked for after the close, so the test does not fix whether the second network pays at the
    // end of the video or at its closing.
    EXPECT_TRUE(logged("Video completed."));
    EXPECT_EQ(prefs.getInt("WatchYes"), 1);
    EXPECT_EQ(coins->heard, 1);

    // Skipped on the second network: nothing is paid and no event is raised.
    prefs.setInt("WatchYes", 0);
    // The advert just watched is used up; this second lets the next one load.
    seconds(1);
    manager().ShowAdmobRewardedVideo();
    ASSERT_TRUE(advertShown());
    // Two of the five seconds, so the second network reports a skip.
    seconds(2);
    closeAdvert();
    EXPECT_TRUE(logged("Video was skipped."));
    EXPECT_EQ(prefs.getInt("WatchYes"), 0);
    EXPECT_EQ(coins->heard, 1);
}

TEST_F(AdMediation, WithNeitherNetworkFilledNothingShowsAndThePlayerIsTold) {
    // With both fills at 0.0 the fallback has nothing to show either, which leaves the notice as
    // the player's answer.
    start(R"({"first": {"fill": 0.0}, "second": {"fill": 0.0}})");
    manager().ShowAdmobRewardedVideo();
    manager().ShowAdmobInterstial();
    frames(1);
    EXPECT_FALSE(advertShown());
    EXPECT_TRUE(logged(MediationManager::kNoVideo));
    EXPECT_NE(world.find(ads::kNoticeObject), nullptr);
    seconds(3);
    EXPECT_EQ(world.find(ads::kNoticeObject), nullptr);  // the notice goes by itself
    EXPECT_EQ(prefs.getInt("WatchYes"), 0);
    EXPECT_EQ(coins->heard, 0);
}

TEST_F(AdMediation, AShowFailureOnTheSecondNetworkClearsWatchYes) {
    start(R"({"first": {"fill": 0.0}, "second": {"failShow": true}})");
    // Set to 1 beforehand, so that the 0 below proves the failure cleared it and not that it was
    // never written.
    prefs.setInt("WatchYes", 1);
    manager().ShowAdmobRewardedVideo();
    EXPECT_TRUE(logged("Video failed to show."));
    EXPECT_EQ(prefs.getInt("WatchYes"), 0);
    EXPECT_EQ(coins->heard, 0);
}

// Closing an interstitial is itself a return to the game. chk is up while that advert is out and
// down once it closes, and the return it covers brings no app-open advert.
TEST_F(AdMediation, ReturningFromAnInterstitialShowsNoAppOpenAdvertButTheNextReturnDoes) {
    start();
    manager().ShowAdmobInterstial();
    ASSERT_TRUE(advertShown());
    EXPECT_TRUE(MediationManager::chk);
    seconds(5.1);
    closeAdvert();
    EXPECT_FALSE(MediationManager::chk);
    EXPECT_EQ(obj("Adverts").getComponent<SablemontDemoCode>()->zer, 0);
    // Two more frames, so an app-open advert raised late by the closing would be caught.
    frames(2);
    EXPECT_FALSE(advertShown());
    EXPECT_FALSE(logged("Displayed app open ad"));

    // Losing and regaining focus with no advert open is an ordinary return, so the app-open advert
    // is due.
    Display::reportFocus(false);
    Display::reportFocus(true);
    EXPECT_TRUE(logged("Displayed app open ad"));
    EXPECT_TRUE(advertShown());
    closeAdvert();
    EXPECT_TRUE(logged("Closed app open ad"));
    EXPECT_FALSE(AppOpenAdManager::instance().isShowingAd);
}

// The limit excludes its end: an advert 239 minutes old still shows, one of exactly 240 does not.
TEST_F(AdMediation, AnAppOpenAdvertShowsUpToFourHoursAfterItLoaded) {
    auto t0 = AppOpenAdManager::Clock::now();
    struct Case {
        std::chrono::minutes age;
        bool shows;
    } cases[] = {{std::chrono::minutes(3 * 60 + 59), true}, {std::chrono::minutes(4 * 60), false}};
    // The clock is already frozen at t0 when the managers start, so the advert they load is not
    // stamped with the real time.
    AppOpenAdManager::now = [t0] { return t0; };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.age.count());
        // The previous case moved the clock on by its age; going back to t0 before LoadAd makes
        // the age count from this load.
        AppOpenAdManager::now = [t0] { return t0; };
        AppOpenAdManager::instance().LoadAd();
        seconds(1);
        ASSERT_TRUE(AppOpenAdManager::instance().ad);
        AppOpenAdManager::now = [t0, c] { return t0 + c.age; };
        EXPECT_EQ(AppOpenAdManager::instance().IsAdAvailable(), c.shows);
        Display::reportFocus(false);
        Display::reportFocus(true);
        EXPECT_EQ(advertShown(), c.shows);
        // An advert left open would make advertShown true in the next case, which expects none.
        if (advertShown()) closeAdvert();
        logsink::clear();
    }
}

TEST_F(AdMediation, PaidAdvertsReportTheirValueAsWholeMicros) {
    // The amount is chosen so that a change of unit would show: 2750 micros are 0.00275 of the
    // currency, which a whole number cannot hold.
    start(R"({"first": {"paidMicros": 2750}})");
    manager().ShowNativeBanner();  // the medium rectangle, with the top banner hidden
    manager().ShowAdmobInterstial();
    seconds(5.1);
    closeAdvert();
    manager().ShowAdmobRewardedVideo();
    seconds(5.1);
    closeAdvert();
    Display::reportFocus(false);
    Display::reportFocus(true);

    std::vector<std::string> formats;
    for (const auto& e : analytics::recorded()) {
        if (e.name != "ad_impression") continue;
        // The parameters are read by position below, so their order is part of what is tested; the
        // count is asserted first to keep the indexing in range.
        ASSERT_EQ(e.parameters.size(), 4u);
        EXPECT_EQ(e.parameters[0].name, "ad_platform");
        EXPECT_EQ(std::get<std::string>(e.parameters[0].value), "admob");
        EXPECT_EQ(e.parameters[1].name, "ad_format");
        formats.push_back(std::get<std::string>(e.parameters[1].value));
        EXPECT_EQ(e.parameters[2].name, "currency");
        EXPECT_EQ(std::get<std::string>(e.parameters[2].value), "USD");
        EXPECT_EQ(e.parameters[3].name, "value");
        // The type is asserted before std::get, which throws when the variant holds another one.
        ASSERT_TRUE(std::holds_alternative<int64_t>(e.parameters[3].value));
        EXPECT_EQ(std::get<int64_t>(e.parameters[3].value), 2750);
    }
    // The top banner shown at start, then the medium rectangle (no report of its own), the
    // interstitial, the rewarded video and the app-open advert.
    EXPECT_EQ(formats, (std::vector<std::string>{"Banner", "interstial", "Rewarded", "OpenApp"}));
}

TEST_F(AdMediation, ASecondManagerRemovesItselfAndTheFirstSurvivesSceneLoads) {
    start();
    MediationManager* first = &manager();
    EXPECT_TRUE(logged("again"));
    // The same scene again makes a second set of managers while the first is still alive.
    load(kAdverts);
    // The duplicate's removal gets a frame to finish before the managers are counted.
    frames(1);
    // Comparing the pointer shows that the first manager itself stayed, and not that a new one
    // took its place.
    EXPECT_EQ(MediationManager::Instance.get(), first);
    EXPECT_TRUE(logged("not again"));
    EXPECT_EQ(world.findObjectsOfType<MediationManager>().size(), 1u);
}

TEST_F(AdMediation, ATapOnTheTopBannerIsAnOutingThatBringsNoAppOpenAdvert) {
    start();
    ASSERT_NE(world.find(ads::kHouseBannerObject), nullptr);
    ASSERT_TRUE(ui::click(world, std::string(ads::kHouseBannerObject) + "/Box"));
    EXPECT_TRUE(logged("HandleAdOpened event received"));
    // Two state lines mean the app went out and came back, so the missing app-open advert below is
    // a skipped one and not a return that never happened.
    EXPECT_EQ(logsink::count("App State is "), 2u);  // skipped: the banner's page took the app
    EXPECT_FALSE(MediationManager::chk);
    EXPECT_FALSE(advertShown());
    EXPECT_FALSE(logged("Displayed app open ad"));
}

TEST_F(AdMediation, TheExitBoxShowsTheMediumRectangleInPlaceOfTheTopBanner) {
    start();
    // Kept across the calls below: the banner is switched off and on again, not destroyed, so the
    // same object can be asked each time.
    GameObject* top = world.find(ads::kHouseBannerObject);
    ASSERT_TRUE(top && top->activeSelf());
    manager().ShowNativeBanner();
    GameObject* box = world.find(ads::kHouseMediumRectObject);
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->activeSelf());
    EXPECT_FALSE(top->activeSelf());
    manager().HideNativeBanner();
    EXPECT_FALSE(box->activeSelf());
    EXPECT_TRUE(top->activeSelf());
}

// Counts game time and reads the gull's controls, as a level's clock and flight would.
class AdvertTestClock : public Component {
    MW_COMPONENT(AdvertTestClock)
  public:
    double played = 0;
    bool sawTouch = false;
    void update() override {
        // Adds up the world's own frame time, so it stands still whenever the game does.
        played += world().deltaTime();
        // Latched: one frame in which the control is seen keeps it true for the rest of the test.
        sawTouch = sawTouch || VirtualControls::getButton("Touch");
    }
};
void AdvertTestClock::describe(Describe<AdvertTestClock>&) {}

TEST_F(AdMediation, GameTimeAndControlsStopUnderAFullScreenAdvertAndThePauseScaleIsLeftAlone) {
    start();
    auto* clock = obj("Adverts").addComponent<AdvertTestClock>();
    manager().ShowAdmobInterstial();
    ASSERT_TRUE(advertShown());
    // Taken once the advert is up; the later expectations are written as this value plus the
    // seconds that should have counted.
    const double before = clock->played;
    Input::injectKey("space", true);  // "Touch" held all through the advert
    seconds(3);
    // Compared for equality, because not even one frame of game time may pass under the advert.
    EXPECT_DOUBLE_EQ(clock->played, before);
    EXPECT_FALSE(clock->sawTouch);
    // The advert holds time without using the time scale, so a pause set meanwhile cannot be
    // undone when it closes.
    EXPECT_FLOAT_EQ(world.timeScale(), 1.0f);

    world.setTimeScale(0);  // the pause window opened meanwhile (a lost focus)
    closeAdvert();
    seconds(1);
    EXPECT_DOUBLE_EQ(clock->played, before);  // still paused: the advert gave nothing back
    EXPECT_TRUE(clock->sawTouch);             // the controls are the player's again
    world.setTimeScale(1);
    seconds(1);
    // The tolerance leaves room for frame steps, including the frame that closeAdvert runs.
    EXPECT_NEAR(clock->played, before + 1.0, 0.05);
    Input::injectKey("space", false);

    // A rewarded video and an app-open advert hold it too.
    manager().ShowAdmobRewardedVideo();
    ASSERT_TRUE(advertShown());
    seconds(2);
    // Unchanged from before the video: its two seconds add nothing to the one second played.
    EXPECT_NEAR(clock->played, before + 1.0, 0.05);
    closeAdvert();
    Display::reportFocus(false);
    Display::reportFocus(true);
    ASSERT_TRUE(advertShown());
    seconds(2);
    EXPECT_NEAR(clock->played, before + 1.0, 0.05);
    closeAdvert();
    seconds(1);
    // One more second of play after both adverts, so two in all since the first went up.
    EXPECT_NEAR(clock->played, before + 2.0, 0.05);
}

TEST_F(AdMediation, TheHouseProviderSparesAFirstInstallsFirstMinutesAndSpacesInterstitials) {
    // Without the install key the run counts as a first install, and interstitials wait for the
    // first 120 s.
    start("{}", /*returning=*/false);
    manager().ShowAdmobInterstial();
    EXPECT_FALSE(advertShown());
    EXPECT_TRUE(logged("Interstitial not shown: first install"));
    seconds(118);  // 119 s into the run
    manager().ShowAdmobInterstial();
    EXPECT_FALSE(advertShown());
    // Brings the run to 120 s (1 in start, 118, 1), where the quiet time ends.
    seconds(1);
    manager().ShowAdmobInterstial();  // the one loaded at the start, kept for this ask
    ASSERT_TRUE(advertShown());
    closeAdvert();

    seconds(60);
    manager().ShowAdmobInterstial();
    EXPECT_FALSE(advertShown());
    EXPECT_TRUE(logged("Interstitial not shown: last full-screen advert 60 s ago"));
    manager().ShowAdmobRewardedVideo();  // the player's own choice is never capped
    ASSERT_TRUE(advertShown());
    seconds(5.1);
    closeAdvert();
    seconds(114);  // 119 s after the video went up
    manager().ShowAdmobInterstial();
    // The interstitial went up about 179 s ago, beyond the gap of 120, so this refusal shows that
    // the gap is counted from the video.
    EXPECT_FALSE(advertShown());
    // 5.1 + 114 + 1.5 makes 120.6 s since the video went up, just past the gap.
    seconds(1.5);
    manager().ShowAdmobInterstial();
    EXPECT_TRUE(advertShown());
}

TEST_F(AdMediation, TheFrequencyCapComesFromAdsJsonAndZeroTurnsItOff) {
    // A first install again, yet the advert shows after one second because both waits are 0.
    start(R"({"frequencyCap": {"interstitialGap": 0, "firstInstall": 0}})", /*returning=*/false);
    manager().ShowAdmobInterstial();
    ASSERT_TRUE(advertShown());
    closeAdvert();
    seconds(1);  // the next one loads
    manager().ShowAdmobInterstial();
    EXPECT_TRUE(advertShown());

    std::string error;
    ads::AdsSettings s = ads::AdsSettings::parse(R"({"frequencyCap": {"interstitialGap": 30}})", error);
    EXPECT_EQ(error, "");
    EXPECT_DOUBLE_EQ(s.cap.interstitialGap, 30);
    EXPECT_DOUBLE_EQ(s.cap.firstInstall, 120);  // left out: the default
    // A word where a number belongs is reported through error, which the check above found empty.
    ads::AdsSettings::parse(R"({"frequencyCap": {"firstInstall": "soon"}})", error);
    EXPECT_NE(error, "");
}

TEST_F(AdMediation, ClaimedTimedRewardsAddUpInTheirKey) {
    load(R"({"objects": [{"name": "Rewards", "components": [{"type": "IntegrationTimedRewards"}]}]})");
    // The reward table outlives the test, so it is saved here and put back at the end.
    const auto table = timedrewards::rewards();
    timedrewards::setRewards({{"coins", 50}, {"gems", 7}});
    EXPECT_TRUE(timedrewards::claim(0));
    EXPECT_TRUE(timedrewards::claim(1));
    // Index 2 is past the two rows, so nothing is claimed and the sum stays at 50 + 7 = 57.
    EXPECT_FALSE(timedrewards::claim(2));
    EXPECT_EQ(prefs.getInt("MY_REWARD_KEY"), 57);
    EXPECT_TRUE(logged("gems"));
    // A disabled component no longer hears claims, so the next one leaves the key at 57.
    obj("Rewards").getComponent<IntegrationTimedRewards>()->setEnabled(false);
    timedrewards::claim(0);
    EXPECT_EQ(prefs.getInt("MY_REWARD_KEY"), 57);
    timedrewards::setRewards(table);
}

// The gifts come in table order, the first at once, each next one four hours after the last
// claim; the wait is kept in the store, and a clock put back waits one interval at most.
TEST_F(AdMediation, TimedRewardsComeInTurnAfterTheirWait) {
    using std::chrono::hours;
    using std::chrono::minutes;
    load(R"({"objects": [{"name": "Rewards", "components": [{"type": "IntegrationTimedRewards"}]}]})");
    const auto table = timedrewards::rewards();
    timedrewards::setRewards({{"coins", 50}, {"coins", 100}});
    // A fixed moment, 20000 days after the clock's epoch, keeps the waits exact and free of the
    // real time.
    const auto t0 = timedrewards::Clock::time_point(hours(24 * 20000));
    EXPECT_EQ(timedrewards::waitLeft(t0), timedrewards::Clock::duration::zero());
    EXPECT_EQ(timedrewards::claimNext(t0), 0);
    EXPECT_EQ(timedrewards::claimNext(t0 + hours(1)), std::nullopt);
    // One of the four hours has passed, which leaves three.
    EXPECT_EQ(timedrewards::waitLeft(t0 + hours(1)), hours(3));
    // Plain subtraction would give 34 hours here; the wait is held to one interval of four.
    EXPECT_EQ(timedrewards::waitLeft(t0 - hours(30)), hours(4));  // the clock was put back
    EXPECT_EQ(timedrewards::nextIndex(), 1);
    EXPECT_EQ(timedrewards::claimNext(t0 + hours(4) - minutes(1)), std::nullopt);
    // The wait ends at exactly four hours, and the claim returns the row's index, not its amount.
    EXPECT_EQ(timedrewards::claimNext(t0 + hours(4)), 1);
    EXPECT_EQ(timedrewards::nextIndex(), 0);  // round again
    EXPECT_EQ(prefs.getInt("MY_REWARD_KEY"), 150);
    // A table shorter than the line kept starts it again; an empty one gives nothing.
    prefs.setInt(timedrewards::kNextKey, 5);
    // 5 lies beyond the two rows, so the line starts again at 0.
    EXPECT_EQ(timedrewards::nextIndex(), 0);
    timedrewards::setRewards({});
    // At 100 hours the wait is long over, so the empty table alone explains the missing gift.
    EXPECT_EQ(timedrewards::claimNext(t0 + hours(100)), std::nullopt);
    timedrewards::setRewards(table);
}

}  // namespace
}  // namespace mw::test

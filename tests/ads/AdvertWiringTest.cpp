// The shipped menu and wardrobe call the advert manager: free coins, the free-mode offer's
// video and the exit box.

#include <gtest/gtest.h>

#include "ads/MediationManager.h"
#include "cutscenes/PlayVideo.h"
#include "platform/services/Ads.h"
#include "platform/services/AdsHouse.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Ui.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

class AdvertWiring : public WorldTest {
  protected:
    AdvertWiring() {
        analytics::reset();
        ads::resetNetworks();
        // The tests run on the shipped scenes, so the paths clicked below must match the object
        // names in that content.
        world.contentDir = MW_SOURCE_CONTENT_DIR;
        prefs.setInt("PrivacyPolicy", 1);
        prefs.setInt("NameAdded", 1);
        prefs.setInt("Tutorial", 1);
        prefs.setInt(ads::kInstallSeenKey, 1);  // a returning install: no first-run quiet
    }
    ~AdvertWiring() override {
        ads::resetNetworks();
        analytics::reset();
    }
    void click(const std::string& path) { ASSERT_TRUE(ui::click(world, path)) << path; }
    // Also false when the path finds nothing, so an expected false passes for an object that was
    // never made as well as for a hidden one.
    bool active(const char* path) const {
        GameObject* g = world.find(path);
        return g && g->activeSelf() && !g->destroyPending();
    }
    // Watches the house advert to its end and closes it.
    void watch() {
        ASSERT_TRUE(active(ads::kHouseAdvertObject));
        // Just past the five seconds at which a rewarded video pays, so closing it afterwards
        // keeps the grant.
        seconds(5.1);
        click(std::string(ads::kHouseAdvertObject) + "/Close");
        frames(1);
    }
    // A menu click made before the ten seconds are up could land while the loading bar is still
    // showing.
    void open(const std::string& scene) {
        world.loadScene(scene);
        frames(1);
        seconds(1);                           // the adverts load
        if (scene == "MainMenu") seconds(9);  // the loading bar, then the menu
    }
};

TEST_F(AdvertWiring, TheMenusFreeCoinControlsAndTheFreeModeOfferPayThroughTheHouseAdvert) {
    open("MainMenu");
    click("MainCanvas/FreeCoins");
    watch();
    EXPECT_EQ(prefs.getInt("TotalScore"), 100);

    // The first video is used up, and the offer needs the next one loaded.
    seconds(1);
    click("MainCanvas/Free");
    click("FreeModeCanvas/Box/Play/Lock");
    click("FreeModeCanvas/Offer/Watch");
    watch();
    // 100 from the coin control and 100 from the offer, both through the same rewarded video.
    EXPECT_EQ(prefs.getInt("TotalScore"), 200);
    EXPECT_EQ(prefs.getInt("watchv"), 2);
}

TEST_F(AdvertWiring, TheExitBoxShowsAnInterstitialAndTheMediumRectangleUntilNo) {
    open("MainMenu");
    click("ExitCanvas/Exit");
    EXPECT_TRUE(active(ads::kHouseAdvertObject));
    EXPECT_TRUE(active(ads::kHouseMediumRectObject));
    EXPECT_FALSE(active(ads::kHouseBannerObject));
    // The interstitial is closed first, and then the exit box beneath it can be answered.
    watch();
    click("ExitConfirm/Box/No");
    EXPECT_FALSE(active(ads::kHouseMediumRectObject));
    // Answering No undoes the swap: the medium rectangle goes and the top banner returns.
    EXPECT_TRUE(active(ads::kHouseBannerObject));
}

TEST_F(AdvertWiring, TheWardrobesFreeCoinControlPays) {
    open("InAppPurchase");
    click("Canvas/Top/FreeCoins");
    watch();
    EXPECT_EQ(prefs.getInt("TotalScore"), 100);
}

TEST_F(AdvertWiring, WithNoVideoAnywhereTheFreeCoinControlSaysSoAndPaysNothing) {
    // Written before the scene opens, so the networks have no adverts from the start.
    dataDir.write("ads.json", R"({"first": {"fill": 0}, "second": {"fill": 0}})");
    open("InAppPurchase");
    click("Canvas/Top/FreeCoins");
    frames(1);
    EXPECT_FALSE(active(ads::kHouseAdvertObject));
    EXPECT_TRUE(active(ads::kNoticeObject));
    EXPECT_TRUE(logged(MediationManager::kNoVideo));
    // Longer than a video's five seconds, so a payment made late without one would still be
    // caught.
    seconds(6);
    EXPECT_EQ(prefs.getInt("TotalScore"), 0);
}

}  // namespace
}  // namespace mw::test

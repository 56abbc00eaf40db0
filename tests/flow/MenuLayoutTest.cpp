// Every menu screen laid out at the phone and desktop shapes the game ships for: each control a
// player can reach lies on the screen and clear of every other one.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "ads/MediationManager.h"
#include "cutscenes/PlayVideo.h"
#include "platform/services/AdsHouse.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Ui.h"
#include "support/ObjectPaths.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

// One control as found at the moment of the walk. The rectangle is a copy, but the object pointer
// is borrowed from the world, so a list of these must be used before another scene is loaded.
struct Reached {
    std::string path;
    const GameObject* go;
    Rect rect;
};

class MenuLayout : public WorldTest {
  protected:
    // Both preferences are set so that the policy and name panels stay out of the way. The screens
    // that want those panels set the preference back to 0 themselves.
    MenuLayout() {
        analytics::reset();
        world.contentDir = MW_SOURCE_CONTENT_DIR;
        prefs.setInt("PrivacyPolicy", 1);
        prefs.setInt("NameAdded", 1);
        PlayVideo::firstLaunch = false;  // the intro video is not a menu screen
    }
    // The intro flag and the screen size are static and outlive the fixture, so they are put back
    // here for whichever test runs next in the same process.
    ~MenuLayout() override {
        analytics::reset();
        PlayVideo::firstLaunch = true;
        Screen::setSize(1920, 1080);
    }

    // The controls a player can press now: shown, switched on, visible, and the top-most thing
    // under their own centre.
    std::vector<Reached> reachable() {
        std::vector<Reached> out;
        auto& ui = world.service<UiSystem>();
        std::function<void(const GameObject&)> visit = [&](const GameObject& go) {
            // Returning here also skips the children, so a hidden panel costs one check and none
            // of its buttons are looked at.
            if (!go.activeInHierarchy()) return;
            if (auto* s = go.getComponent<Selectable>();
                s && s->isActiveAndEnabled() && s->isInteractable() && ui::isShown(go)) {
                Graphic* g = s->graphic();
                if (g && g->isActiveAndEnabled() && g->raycastTarget && g->alpha() > 0.05f) {
                    Rect r = g->screenRect();
                    // The hit test decides what counts as reachable. A button whose centre is
                    // covered by a popup gives another control or none, and is left out instead of
                    // being reported, so a menu page behind a dialog does not fail the overlap
                    // check.
                    if (ui.hitTest(r.center()) == s) out.push_back({pathOf(go), &go, r});
                }
            }
            for (const auto& c : go.children())
                visit(*c);
        };
        for (const auto& root : world.roots())
            visit(*root);
        return out;
    }

    // An advert a screen brought (the exit box's) is gone before the next screen, as a player
    // closes it: left up, it would hold the game and hide every control under it.
    void leaveAdverts() {
        // An advert already closed but still waiting for its destruction is passed over, because
        // its Close button has done its work.
        if (GameObject* ad = world.find(ads::kHouseAdvertObject); ad && !ad->destroyPending()) {
            ASSERT_TRUE(ui::click(world, std::string(ads::kHouseAdvertObject) + "/Close"));
        }
        if (MediationManager::Instance) MediationManager::Instance->HideNativeBanner();
        frames(1);
    }

    // The top banner lies over the screen: no text a player should read may sit under it.
    void checkClearOfTheBanner(const std::string& screen) {
        // Without a banner, or with a hidden one, there is nothing to compare and the check
        // passes.
        GameObject* banner = world.find(std::string(ads::kHouseBannerObject) + "/Box");
        if (!banner || !banner->activeInHierarchy()) return;
        const Rect box = banner->getComponent<Graphic>()->screenRect();
        std::function<void(const GameObject&)> visit = [&](const GameObject& go) {
            // The banner's own tree is skipped from its parent down, otherwise its caption would
            // be reported as lying under its own box.
            if (!go.activeInHierarchy() || &go == banner->parentObject()) return;
            if (auto* t = go.getComponent<Text>();
                t && t->isActiveAndEnabled() && !t->text.empty() && t->alpha() > 0.05f && ui::isShown(go)) {
                Rect r = t->screenRect();
                // Overlap on one axis is the smaller far edge minus the larger near edge. Text
                // from 100 to 300 against a box from 250 to 550 gives 300 - 250 = 50; a gap
                // between them gives a negative number.
                float ox = std::min(r.x + r.w, box.x + box.w) - std::max(r.x, box.x);
                float oy = std::min(r.y + r.h, box.y + box.h) - std::max(r.y, box.y);
                // Both axes must overlap by more than 2 pixels, so text that merely touches the
                // banner's edge, or shares its rows but stands beside it, passes.
                EXPECT_FALSE(ox > 2.0f && oy > 2.0f)
                    << screen << ": \"" << t->text << "\" (" << pathOf(go) << ") lies under the top banner";
            }
            for (const auto& c : go.children())
                visit(*c);
        };
        for (const auto& root : world.roots())
            visit(*root);
    }

    // Judges the screen as it stands now, so the caller must have opened it and run the frames its
    // layout needs.
    void check(const std::string& screen, bool hasControls = true) {
        const Rect frame = screenFrame().rect;
        const auto all = reachable();
        if (hasControls) {
            // With an empty list the loops below would pass without checking anything, so a screen
            // that failed to open would look correct.
            EXPECT_FALSE(all.empty()) << screen;
        }
        // One layer at a time: while the menu is up no fun-mode control may be reached.
        if (GameObject* menu = world.find("MainCanvas"); menu && menu->activeInHierarchy()) {
            for (const Reached& r : all) {
                EXPECT_FALSE(r.path.starts_with("FunCanvas/") || r.path.starts_with("FunExtras/"))
                    << screen << ": the fun mode's " << r.path << " is up with the menu";
            }
        }
        checkClearOfTheBanner(screen);
        for (size_t i = 0; i < all.size(); ++i) {
            const Rect& a = all[i].rect;
            // Half a pixel of slack on each side absorbs rounding in the scaled layout: on a frame
            // from 0 to 1920 a right edge at 1920.4 passes and one at 1921 fails.
            EXPECT_TRUE(a.x >= frame.x - 0.5f && a.y >= frame.y - 0.5f &&
                        a.x + a.w <= frame.x + frame.w + 0.5f && a.y + a.h <= frame.y + frame.h + 0.5f)
                << screen << ": " << all[i].path << " leaves the screen";
            // Starting at i + 1 compares each pair once and no control with itself: four controls
            // make six pairs.
            for (size_t j = i + 1; j < all.size(); ++j) {
                const Rect& b = all[j].rect;
                // A control nested in another one overlaps it by design, so such a pair is skipped
                // whichever of the two is the outer one.
                if (isBelow(*all[i].go, *all[j].go) || isBelow(*all[j].go, *all[i].go)) continue;
                float ox = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
                float oy = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
                EXPECT_FALSE(ox > 0.5f && oy > 0.5f)
                    << screen << ": " << all[i].path << " overlaps " << all[j].path;
            }
        }
    }
};

TEST_F(MenuLayout, EveryReachableControlIsOnScreenAndClearOfTheOthersAtEveryShape) {
    // Each screen: how to get there from a fresh world.
    struct Screen_ {
        const char* name;
        std::function<void(MenuLayout&)> open;
    };
    auto menu = [](MenuLayout& t) {
        t.world.loadScene("MainMenu");
        t.frames(1);
        t.seconds(9.3);
        t.frames(2);
    };
    // The inner lambda is called long after this one has returned, so it holds its own copy of the
    // menu opener. Of the path it keeps just the pointer, which is why callers pass string
    // literals. A failed click leaves the lambda alone, and the check that follows still runs.
    auto clickThen = [menu](const char* path) {
        return [menu, path](MenuLayout& t) {
            menu(t);
            ASSERT_TRUE(ui::click(t.world, path)) << path;
            t.frames(2);
        };
    };
    // A first start: the name given, the tutorial's cards up.
    auto tutorial = [](MenuLayout& t) {
        t.prefs.setInt("NameAdded", 0);
        t.world.loadScene("MainMenu");
        t.frames(1);
        t.seconds(9.3);
        t.frames(2);
        ASSERT_TRUE(ui::click(t.world, "MainCanvas/NamePanel/Confirm"));
        t.seconds(11);
    };
    const Screen_ screens[] = {
        {"logo", [](MenuLayout& t) { t.world.loadScene("Logo"), t.frames(2); }},
        {"main menu", menu},
        {"main menu with a mode", clickThen("MainCanvas/Nest")},
        {"name panel",
         [](MenuLayout& t) {
             t.prefs.setInt("NameAdded", 0);
             t.world.loadScene("MainMenu");
             t.frames(1);
             t.seconds(9.3);
             t.frames(2);
         }},
        {"policy",
         [](MenuLayout& t) {
             t.prefs.setInt("PrivacyPolicy", 0);
             t.world.loadScene("MainMenu");
             t.frames(2);
         }},
        {"first start's tutorial", tutorial},
        {"main menu after the first start's tutorial",
         [tutorial](MenuLayout& t) {
             tutorial(t);
             ASSERT_TRUE(ui::click(t.world, "TutorialCanvas/Done"));
             t.frames(2);
         }},
        {"main menu after Feathers",
         [menu](MenuLayout& t) {
             menu(t);
             ASSERT_TRUE(ui::click(t.world, "MainCanvas/Feathers"));
             t.frames(2);
             ASSERT_TRUE(ui::click(t.world, "ClassCanvas/Close"));
             t.frames(2);
         }},
        {"sound screen", clickThen("MainCanvas/Sound")},
        {"shop", clickThen("MainCanvas/Coins")},
        {"exit confirmation", clickThen("ExitCanvas/Exit")},
        {"free mode offer", clickThen("MainCanvas/Free")},
        {"fun mode", clickThen("MainCanvas/FunMode")},
        {"wardrobe", [](MenuLayout& t) { t.world.loadScene("InAppPurchase"), t.frames(2); }},
        {"class selection", [](MenuLayout& t) { t.world.loadScene("Class Selection"), t.frames(2); }},
        {"loading", [](MenuLayout& t) { t.world.loadScene("Loading"), t.frames(2); }},
    };
    // Roughly 16:9, 19.5:9 and 4:3, then 16:9 again with fewer pixels, which shows up sizes that
    // do not scale with the screen.
    const int sizes[][2] = {{1920, 1080}, {2340, 1080}, {1024, 768}, {1280, 720}};
    for (const auto& sz : sizes)
        for (const auto& s : screens) {
            std::ostringstream name;
            name << s.name << " at " << sz[0] << "x" << sz[1];
            SCOPED_TRACE(name.str());
            // The size is set before the scene is loaded, so the screen is laid out for the new
            // shape from its first frame.
            Screen::setSize(sz[0], sz[1]);
            // The 64 passes (16 screens at 4 shapes) share one preference store. The name, policy
            // and tutorial entries leave a 0 behind, which would bring their panels up on the next
            // screen.
            prefs.setInt("PrivacyPolicy", 1);
            prefs.setInt("NameAdded", 1);
            leaveAdverts();
            s.open(*this);
            // The logo and loading screens may have nothing to press. The name is turned into a
            // std::string because comparing two char pointers would compare addresses, not
            // letters.
            check(name.str(), std::string(s.name) != "logo" && std::string(s.name) != "loading");
        }
}

// The level map of each career mode, reached as a player does: a mode on the menu first.
TEST_F(MenuLayout, EachModesLevelMapFitsEveryShape) {
    const char* modes[] = {"MainCanvas/Nest", "MainCanvas/Beach", "MainCanvas/Sea"};
    const int sizes[][2] = {{1920, 1080}, {2340, 1080}, {1024, 768}, {1280, 720}};
    prefs.setInt("CurrentNestMode", 6);
    prefs.setInt("CurrentBeachMode", 17);
    prefs.setInt("CurrentSeaMode", 23);
    for (const char* mode : modes)
        for (const auto& sz : sizes) {
            std::ostringstream name;
            name << mode << " map at " << sz[0] << "x" << sz[1];
            SCOPED_TRACE(name.str());
            Screen::setSize(sz[0], sz[1]);
            world.loadScene("MainMenu");
            frames(1);
            seconds(9.3);
            frames(2);
            // The click chooses the mode, and the map scene is then loaded directly. The menu is
            // reloaded for each shape, so the choice is made anew in each of the 12 passes.
            ASSERT_TRUE(ui::click(world, mode));
            world.loadScene("CrazyLevelScene");
            frames(3);
            check(name.str());
        }
}

}  // namespace
}  // namespace mw::test

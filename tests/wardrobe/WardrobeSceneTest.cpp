/*
 * Drives the shipped wardrobe and class screens by clicking objects at their scene paths, then
 * checks what is shown, what is stored in the preferences and which scene comes next. The fixture
 * points the world at the source tree's content and fixes the clock, so countdown texts are exact.
 * A test sets the wallet and mode first, opens a scene, clicks, and runs a frame where a label or
 * a scene change needs one.
 */
#include <gtest/gtest.h>

#include "ads/MediationManager.h"
#include "flow/mainmenu.h"
#include "gamecore/DateText.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Ui.h"
#include "support/TestWorld.h"
#include "wardrobe/InappController.h"

namespace mw::test {
namespace {

// The shipped wardrobe and texture-class scenes, clicked through as a player would.
class WardrobeScene : public WorldTest {
  protected:
    WardrobeScene() {
        world.contentDir = MW_SOURCE_CONTENT_DIR;
        // A fixed start time makes the countdown move only when a test advances the clock.
        GameClock::set(std::chrono::system_clock::from_time_t(1'700'000'000));
    }
    // The clock is shared by the whole process, so it is handed back for the tests that follow.
    ~WardrobeScene() override { GameClock::useSystem(); }

    void open(const std::string& scene) {
        world.loadScene(scene);
        frames(2);  // the load lands at the end of the first frame; the screen starts in the second
        ASSERT_EQ(world.sceneName(), scene);
    }
    // Loads a small scene that holds just the menu component and calls its setter by name. This
    // replaces the current scene, so it comes before `open`.
    void chooseMode(const char* setter) {
        load(R"({"objects": [{"name": "Menu", "components": [{"type": "mainmenu"}]}]})");
        obj("Menu").getComponent<mainmenu>()->callOp(setter);
    }
    void click(const std::string& path) { ASSERT_TRUE(ui::click(world, path)) << path; }
    bool shown(const std::string& path) { return ui::isShown(obj(path)); }
    std::string text(const std::string& path) { return obj(path).getComponent<Text>()->text; }
    std::shared_ptr<Texture> bodyTexture() {
        return obj("Seagull").getComponent<MeshRenderer>()->sharedMaterial()->mainTexture();
    }
    // Averages red, green and blue over the whole picture and skips the fourth byte of each pixel.
    // Two pictures that differ in a small area therefore give close means.
    static Vec3 meanColour(const Texture& t) {
        Vec3 sum{0.0f};
        const size_t n = static_cast<size_t>(t.width) * static_cast<size_t>(t.height);
        for (size_t i = 0; i < n; ++i)
            sum += Vec3{float(t.rgba[4 * i]), float(t.rgba[4 * i + 1]), float(t.rgba[4 * i + 2])};
        return sum / static_cast<float>(n);
    }
};

TEST_F(WardrobeScene, SkinsGadgetsAndColoursThenPlayOpensTheLevelMap) {
    chooseMode("SetNestMode");
    // Skin 2 costs 1000, so this wallet is one coin short when the test tries to buy it.
    Prefs::setInt("TotalScore", 999);
    open("InAppPurchase");
    EXPECT_FALSE(obj("Canvas/Skin/Prev").activeSelf());
    EXPECT_TRUE(shown("Canvas/Skin/Play"));
    for (const char* g : {"Cap", "Bell", "Glasses", "Chooker"})
        EXPECT_FALSE(obj(std::string("Seagull/") + g).activeSelf()) << g;

    // Five skins, each its own clearly different picture on the preview plumage only.
    std::vector<Vec3> colours{meanColour(*bodyTexture())};
    for (int s = 1; s <= 4; ++s) {
        click("Canvas/Skin/Next");
        // `count` is the index of the skin on show, so four clicks lead from 0 to 4, the last one,
        // where Next disappears.
        ASSERT_EQ(InappController::count, s);
        colours.push_back(meanColour(*bodyTexture()));
    }
    EXPECT_FALSE(obj("Canvas/Skin/Next").activeSelf());
    for (size_t a = 0; a < colours.size(); ++a)
        for (size_t b = a + 1; b < colours.size(); ++b)
            // The skins share the white head and body and differ in the back and wings.
            EXPECT_GT(glm::length(colours[a] - colours[b]), 10.0f) << "skins " << a << " and " << b;
    // The preview's plumage only: the shared plumage asset and the beak keep their looks.
    EXPECT_EQ(loadAsset<Material>("materials/GullBody.json")->mainTexture(),
              loadAsset<Texture>("textures/seagull/Seagull_skin0.png").shared());
    const auto* gull = obj("Seagull").getComponent<MeshRenderer>();
    // The material slots are searched by name, and the beak's slot must not hold the material that
    // carries the skin's picture.
    for (size_t m = 0; m < gull->model->materials.size(); ++m) {
        if (gull->model->materials[m]->name == "GullBeak") {
            EXPECT_NE(gull->materialFor(static_cast<int>(m)), gull->sharedMaterial().get());
        }
    }
    // Two steps back from skin 4 reach skin 2, which isn't owned yet, so Play is hidden and the
    // price is shown.
    click("Canvas/Skin/Prev");
    click("Canvas/Skin/Prev");
    ASSERT_EQ(InappController::count, 2);
    EXPECT_FALSE(shown("Canvas/Skin/Play"));
    EXPECT_EQ(text("Canvas/Skin/PriceBadge/Amount"), "1000");

    // One coin short is refused; an exact wallet buys the skin down to nothing.
    click("Canvas/Skin/Unlock");
    EXPECT_TRUE(shown("Canvas/NotEnoughCoins/Box/Ok"));
    EXPECT_FALSE(obj("Canvas/SkinUnlockPanel").activeSelf());
    click("Canvas/NotEnoughCoins/Box/Ok");
    EXPECT_FALSE(obj("Canvas/NotEnoughCoins").activeSelf());
    Prefs::setInt("TotalScore", 1000);
    click("Canvas/Skin/Unlock");
    click("Canvas/SkinUnlockPanel/Box/Yes");
    EXPECT_EQ(Prefs::getInt("TotalScore"), 0);
    // Ownership is stored under P and the skin's index.
    EXPECT_EQ(Prefs::getInt("P2"), 1);
    EXPECT_FALSE(obj("Canvas/SkinUnlockPanel").activeSelf());
    EXPECT_TRUE(shown("Canvas/Skin/Play"));
    EXPECT_FALSE(obj("Canvas/Skin/Unlock").activeSelf());
    // The wallet label is read after a frame has passed, while the stored score is checked right
    // after the click.
    frames(1);
    EXPECT_EQ(text("Canvas/Top/Wallet/Amount"), "0");

    // A gadget: its price, its unlock, a colour, and one gadget worn at a time.
    click("Canvas/Gadgets/Glasses");
    EXPECT_TRUE(obj("Seagull/Glasses").activeSelf());
    EXPECT_EQ(text("Canvas/Gadgets/Unlock/Price"), "400");
    EXPECT_EQ(obj("Canvas/Gadgets/Colour1").getComponent<Image>()->sprite.path(),
              "sprites/wardrobe/Glasses1.png");
    // The price is 400, so this purchase also runs with an exact wallet and ends at 0.
    Prefs::setInt("TotalScore", 400);
    click("Canvas/Gadgets/Unlock");
    click("Canvas/GadgetUnlockPanel/Box/Yes");
    EXPECT_EQ(Prefs::getInt("TotalScore"), 0);
    EXPECT_EQ(Prefs::getInt("Glasses"), 1);
    EXPECT_FALSE(obj("Canvas/Gadgets/Unlock").activeSelf());
    EXPECT_FALSE(obj("Canvas/GadgetUnlockPanel").activeSelf());
    click("Canvas/Gadgets/Colour2");
    EXPECT_EQ(InappController::currentGadgetTexture, 2);
    // Unlike the skin, a gadget's colour is put on the shared material asset, which is why the
    // asset itself is checked here.
    EXPECT_EQ(loadAsset<Material>("materials/Glasses.json")->mainTexture(),
              loadAsset<Texture>("textures/wardrobe/Glasses2.png").shared());
    // Choosing the cap takes the glasses off, although the cap is still locked and merely tried
    // on.
    click("Canvas/Gadgets/Cap");
    EXPECT_TRUE(obj("Seagull/Cap").activeSelf());
    EXPECT_FALSE(obj("Seagull/Glasses").activeSelf());
    EXPECT_EQ(text("Canvas/Gadgets/Unlock/Price"), "200");
    click("Canvas/Gadgets/Remove");
    EXPECT_FALSE(obj("Seagull/Cap").activeSelf());
    EXPECT_EQ(InappController::gadgetType, InappController::GadgetType::Empty);
    // The glasses are owned by now, and they are put back on so that the choice can be checked
    // after the scene change.
    click("Canvas/Gadgets/Glasses");

    click("Canvas/Skin/Play");
    frames(1);
    EXPECT_EQ(world.sceneName(), "CrazyLevelScene");
    // The stored number is the skin's index plus one: skin 2 is saved as 3.
    EXPECT_EQ(Prefs::getInt("playerVal"), 3);
    EXPECT_EQ(InappController::gadgetType, InappController::GadgetType::Glasses);
}

TEST_F(WardrobeScene, FreeCoinControlsCountDownAndHomeLeaves) {
    open("InAppPurchase");
    click("Canvas/Top/CoinShop");
    EXPECT_TRUE(shown("Canvas/CoinShop/Box/FreeCoins"));
    for (int i = 1; i <= 3; ++i) {
        // Imitates a finished video: the flag is set first, then the event is raised. Each round
        // adds 100 coins, so the wallet reads 100, 200 and 300.
        Prefs::setInt("WatchYes", 1);
        MediationManager::FreeCoins.raise();
        EXPECT_TRUE(shown("Canvas/CoinsAdded/Box/Ok"));
        EXPECT_EQ(text("Canvas/CoinsAdded/Box/Wallet"), std::to_string(100 * i));
        click("Canvas/CoinsAdded/Box/Ok");
    }
    EXPECT_EQ(text("Canvas/CoinShop/Box/Wallet"), "300");
    // The third grant starts a wait of 24 hours, and one second later 23:59:59 is left.
    GameClock::advance(std::chrono::seconds(1));
    frames(1);
    for (const char* t : {"Canvas/Top/FreeCoinsTimer", "Canvas/CoinShop/Box/FreeCoinsTimer"}) {
        EXPECT_TRUE(shown(t)) << t;
        EXPECT_EQ(text(t), "23:59:59");
    }
    // Both buttons must refuse the click during the wait, so `ui::click` is called directly and
    // expected to return false.
    EXPECT_FALSE(ui::click(world, "Canvas/Top/FreeCoins"));
    EXPECT_FALSE(ui::click(world, "Canvas/CoinShop/Box/FreeCoins"));
    click("Canvas/CoinShop/Box/Close");

    click("Canvas/Top/Home");
    frames(1);
    EXPECT_EQ(world.sceneName(), "MainMenu");
}

TEST_F(WardrobeScene, ClassScreenBuysAClassAndRefusesAnExactWallet) {
    // Class 3 costs 300, so this wallet passes the check and keeps 1 coin.
    Prefs::setInt("TotalScore", 301);
    open("Class Selection");
    EXPECT_FALSE(obj("Canvas/Classes/Class1/Lock").activeSelf());
    EXPECT_TRUE(shown("Canvas/Classes/Class3/Lock"));
    EXPECT_EQ(text("Canvas/Wallet/Amount"), "301");

    click("Canvas/Classes/Class3/Lock");
    EXPECT_TRUE(shown("Canvas/CanvasUnlock/Box/Yes"));
    click("Canvas/CanvasUnlock/Box/Yes");
    EXPECT_EQ(Prefs::getInt("TotalScore"), 1);
    EXPECT_EQ(Prefs::getInt("Class3"), 1);
    EXPECT_FALSE(obj("Canvas/Classes/Class3/Lock").activeSelf());
    EXPECT_FALSE(obj("Canvas/CanvasUnlock").activeSelf());
    EXPECT_EQ(text("Canvas/Wallet/Amount"), "1");

    // This screen wants more than the price: a wallet of exactly 200 is sent to the video offer.
    Prefs::setInt("TotalScore", 200);
    click("Canvas/Classes/Class2/Lock");
    EXPECT_TRUE(shown("Canvas/CanvasWatchvideo/Box/Close"));
    EXPECT_FALSE(obj("Canvas/CanvasUnlock").activeSelf());
    click("Canvas/CanvasWatchvideo/Box/Close");
    EXPECT_FALSE(obj("Canvas/CanvasWatchvideo").activeSelf());
    // The refused purchase leaves the class locked in the store.
    EXPECT_EQ(Prefs::getInt("Class2"), 0);
}

}  // namespace
}  // namespace mw::test

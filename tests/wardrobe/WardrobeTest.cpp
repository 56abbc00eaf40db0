/*
 * Tests the wardrobe's rules on a scene and assets generated in code, calling the controller's
 * methods directly instead of clicking. The fixture writes its files into the temporary content
 * folder and fixes the clock; `openWardrobe` then builds the shop scene and fetches the
 * controller. The choice on show lives in static members of the controller, while purchases, coins
 * and the cooldown live in the preferences, so the tests can change either side alone. Preferences
 * that the shop should find on opening must be set before `openWardrobe`.
 */
#include <gtest/gtest.h>

#include "ads/MediationManager.h"
#include "flow/mainmenu.h"
#include "gamecore/DateText.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Ui.h"
#include "support/TestWorld.h"
#include "wardrobe/GadgetSetting.h"
#include "wardrobe/InappController.h"

namespace mw::test {
namespace {

// The position in this list is the gadget number that the tests pass to SelectGadget: 2 means
// Glasses. The names also serve as file names, object names and ownership keys, so the order and
// the spelling must stay in step with the controller.
const char* kGadget[] = {"Cap", "Bell", "Glasses", "Chooker"};
// Indexed by skin number. The first skin costs nothing, and the others must be bought.
const int kSkinPrice[] = {0, 500, 1000, 1500, 2000};
const int kGadgetPrice[] = {200, 300, 400, 500};

// One opaque pixel is enough, because the tests tell textures apart by asset and not by picture.
std::string png(uint8_t r, uint8_t g, uint8_t b) {
    const uint8_t px[4] = {r, g, b, 255};
    return image::encodePng(1, 1, 4, px);
}

// A wardrobe like the game's, on small generated assets, with the wallet service and the
// free-coin listener of the menu flow next to it.
class Wardrobe : public WorldTest {
  protected:
    // Writes the assets before any scene is loaded, since the scenes refer to them by path.
    Wardrobe() {
        GameClock::set(std::chrono::system_clock::from_time_t(1'700'000'000));
        // The red value runs from 0 to 200 in steps of 50, which fits a byte.
        for (int s = 0; s < 5; ++s)
            content("textures/skin" + std::to_string(s) + ".png", png(static_cast<uint8_t>(50 * s), 0, 0));
        content("materials/Body.json", R"({"color": "#FFFFFF"})");
        // Each gadget gets three colour variants, such as Cap0, Cap1 and Cap2. Sprite and texture
        // share that name, and the tests later read it back from the colour buttons.
        for (int g = 0; g < 4; ++g) {
            Json variants = Json::array();
            for (int c = 0; c < 3; ++c) {
                const std::string n = std::string(kGadget[g]) + std::to_string(c);
                content("sprites/" + n + ".png",
                        png(0, static_cast<uint8_t>(g * 60), static_cast<uint8_t>(c * 100)));
                content("textures/" + n + ".png",
                        png(0, static_cast<uint8_t>(g * 60), static_cast<uint8_t>(c * 100)));
                variants.push_back({{"gadgetUiImage", "sprites/" + n + ".png"},
                                    {"gadgetTexture", "textures/" + n + ".png"}});
            }
            content(std::string("materials/") + kGadget[g] + ".json", R"({"color": "#FFFFFF"})");
            content(std::string("gadgets/") + kGadget[g] + ".json",
                    Json{{"totalGadgets", variants},
                         {"gadgetPrice", kGadgetPrice[g]},
                         {"gadgetMaterial", std::string("materials/") + kGadget[g] + ".json"}}
                        .dump());
        }
        // Bare scenes under the names the program asks for, so that a scene change has somewhere
        // to land and its name can be checked.
        content("scenes/CrazyLevelScene.json", R"({"objects": [{"name": "Map"}]})");
        content("scenes/MainMenu.json", R"({"objects": [{"name": "Menu"}]})");
        content("scenes/MainScene.json", playScene());
    }
    ~Wardrobe() override { GameClock::useSystem(); }

    // Builds the scene where the gadget is worn. `assets` and `refs` are filled in the same loop,
    // so entry g of both belongs to the same gadget.
    static std::string playScene() {
        Json models = Json::array(), refs = Json::array(), assets = Json::array();
        for (int g = 0; g < 4; ++g) {
            models.push_back({{"name", kGadget[g]},
                              {"components",
                               {{{"type", "MeshRenderer"},
                                 {"material", std::string("materials/") + kGadget[g] + ".json"}}}}});
            refs.push_back(std::string("Seagull/") + kGadget[g]);
            assets.push_back(std::string("gadgets/") + kGadget[g] + ".json");
        }
        return Json{{"objects",
                     {{{"name", "Seagull"},
                       {"components",
                        {{{"type", "GadgetSetting"}, {"SeagallGadgets", assets}, {"GadgetsObjects", refs}}}},
                       {"children", models}}}}}
            .dump();
    }

    // Builds a whole shop scene, loads it and runs one frame so that the controller has started
    // before a test calls it. It can be called again within a test to imitate a new visit; each
    // call replaces the scene and fetches `shop` anew, so an older pointer must not be kept.
    void openWardrobe() {
        Json models = Json::array(), refs = Json::array(), assets = Json::array(), colours = Json::array(),
             skins = Json::array();
        for (int g = 0; g < 4; ++g) {
            models.push_back({{"name", kGadget[g]},
                              {"components",
                               {{{"type", "MeshRenderer"},
                                 {"material", std::string("materials/") + kGadget[g] + ".json"}}}}});
            refs.push_back(std::string("Preview/") + kGadget[g]);
            assets.push_back(std::string("gadgets/") + kGadget[g] + ".json");
        }
        for (int s = 0; s < 5; ++s)
            skins.push_back("textures/skin" + std::to_string(s) + ".png");
        Json ui = Json::array();
        // Adds an object that can be seen and pressed. The controller finds it by its path under
        // UI, so the names here must match those in the component's fields below.
        auto control = [&](const std::string& name, Json extra = Json::array()) {
            Json comps = {{{"type", "RectTransform"}}, {{"type", "Image"}}, {{"type", "Button"}}};
            for (auto& e : extra)
                comps.push_back(e);
            ui.push_back({{"name", name}, {"components", comps}});
        };
        auto label = [&](const std::string& name, bool active = true) {
            ui.push_back({{"name", name},
                          {"active", active},
                          {"components", {{{"type", "RectTransform"}}, {{"type", "Text"}}}}});
        };
        // Panels begin hidden, so one that is active later must have been opened by the code under
        // test.
        auto panel = [&](const std::string& name) { ui.push_back({{"name", name}, {"active", false}}); };
        for (const char* n : {"Play", "Unlock", "Remove", "Next", "Prev", "GadgetUnlock", "Coins", "Coins1"})
            control(n);
        for (int c = 0; c < 3; ++c) {
            control("Colour" + std::to_string(c));
            colours.push_back("UI/Colour" + std::to_string(c));
        }
        for (const char* n : {"Wallet", "ShopWallet", "GrantWallet", "GadgetPrice", "SkinPrice"})
            label(n);
        // The timers begin hidden too: a test that finds them active knows that the cooldown has
        // shown them.
        label("Timer", false);
        label("Timer1", false);
        for (const char* n : {"PriceBadge", "SkinPanel", "GadgetPanel", "Refusal", "Added"})
            panel(n);
        Json skinPrices = Json::array();
        for (int p : kSkinPrice)
            skinPrices.push_back(p);
        // The fields are given as object paths and are tied to the objects built above. The
        // Services object carries the score keeper and the listener that pays for free coins, and
        // its panel is UI/Added.
        Json scene = {
            {"objects",
             {{{"name", "Services"},
               {"components",
                {{{"type", "ScoreManager"}}, {{"type", "AddCoins"}, {"AddScorePanel", "UI/Added"}}}}},
              {{"name", "Preview"},
               {"components", {{{"type", "MeshRenderer"}, {"material", "materials/Body.json"}}}},
               {"children", models}},
              {{"name", "UI"}, {"components", {{{"type", "Canvas"}}}}, {"children", ui}},
              {{"name", "Shop"},
               {"components",
                {{{"type", "InappController"},
                  {"coinstimer", "UI/Timer"},
                  {"coinstimer1", "UI/Timer1"},
                  {"CoinButton", "UI/Coins"},
                  {"CoinButton1", "UI/Coins1"},
                  {"ScoreTxt", "UI/GrantWallet"},
                  {"player", "Preview"},
                  {"seagullPriceValue", skinPrices},
                  {"scoreText", "UI/Wallet"},
                  {"ShopscoreText", "UI/ShopWallet"},
                  {"gadgetPrice", "UI/GadgetPrice"},
                  {"seagullPrice", "UI/SkinPrice"},
                  {"seagullPriceImg", "UI/PriceBadge"},
                  {"gadgetUnlockBtn", "UI/GadgetUnlock"},
                  {"PlayBtn", "UI/Play"},
                  {"UnlockBtn", "UI/Unlock"},
                  {"RemoveGadgetBtn", "UI/Remove"},
                  {"nextBtn", "UI/Next"},
                  {"prevBtn", "UI/Prev"},
                  {"playerUnlockPanel", "UI/SkinPanel"},
                  {"gadgetUnlockPanel", "UI/GadgetPanel"},
                  {"notEnoughCoinsPanel", "UI/Refusal"},
                  {"SeagallGadgets", assets},
                  {"colorButtons", colours},
                  {"GadgetsObjects", refs},
                  {"seagullTextures", skins},
                  {"seagullMesh", "Preview"}}}}}}}};
        load(scene.dump());
        frames(1);
        shop = obj("Shop").getComponent<InappController>();
    }

    bool active(const std::string& path) { return obj(path).activeSelf(); }
    // Returns the texture now on the preview. The tests compare it with `texture()` by pointer,
    // which relies on a path giving the same loaded asset each time.
    std::shared_ptr<Texture> skinOnShow() {
        return obj("Preview").getComponent<MeshRenderer>()->sharedMaterial()->mainTexture();
    }
    std::shared_ptr<Texture> texture(const std::string& rel) { return loadAsset<Texture>(rel).shared(); }
    // The shared asset for gadget g, which the colour buttons change.
    std::shared_ptr<Material> material(int g) {
        return loadAsset<Material>(std::string("materials/") + kGadget[g] + ".json").shared();
    }
    // Loads its own small scene over the current one, so call it before `openWardrobe`.
    void chooseMode(const char* setter) {
        load(R"({"objects": [{"name": "Menu", "components": [{"type": "mainmenu"}]}]})");
        obj("Menu").getComponent<mainmenu>()->callOp(setter);
    }
    // Sets the pending flag before raising the event, because the listener reads the flag and
    // clears it when it has dealt with the reward.
    void earnReward() {
        Prefs::setInt("WatchYes", 1);
        MediationManager::FreeCoins.raise();
    }

    // Null until `openWardrobe` has run.
    InappController* shop = nullptr;
};

TEST_F(Wardrobe, SkinSteppingStopsAtBothEnds) {
    openWardrobe();
    EXPECT_EQ(skinOnShow(), texture("textures/skin0.png"));
    EXPECT_FALSE(active("UI/Prev"));
    // Prev is hidden at the first skin, so it is switched on by hand. Calling Prev() must then
    // leave the count at 0 and hide the button again.
    obj("UI/Prev").setActive(true);
    shop->Prev();
    EXPECT_EQ(InappController::count, 0);
    EXPECT_FALSE(active("UI/Prev"));

    for (int s = 1; s <= 4; ++s) {
        shop->Next();
        EXPECT_EQ(InappController::count, s);
        EXPECT_EQ(skinOnShow(), texture("textures/skin" + std::to_string(s) + ".png"));
        EXPECT_TRUE(active("UI/Prev"));
        // None of skins 1 to 4 is owned here, so each shows Unlock and its price instead of Play.
        EXPECT_FALSE(active("UI/Play"));
        EXPECT_TRUE(active("UI/Unlock"));
        EXPECT_EQ(obj("UI/SkinPrice").getComponent<Text>()->text, std::to_string(kSkinPrice[s]));
    }
    EXPECT_FALSE(active("UI/Next"));
    EXPECT_TRUE(logged("Next 4"));
    // The same check at the other end: Next() at skin 4 must not step to 5, and it hides its
    // button again.
    obj("UI/Next").setActive(true);
    shop->Next();
    EXPECT_EQ(InappController::count, 4);
    EXPECT_FALSE(active("UI/Next"));

    shop->Prev();
    EXPECT_EQ(InappController::count, 3);
    EXPECT_TRUE(active("UI/Next"));
    EXPECT_TRUE(logged("prev 3"));
    // The preview's own material changes, not the shared body material.
    EXPECT_EQ(loadAsset<Material>("materials/Body.json")->mainTexture(), nullptr);
}

TEST_F(Wardrobe, WalletEqualToAPriceBuysAndOneCoinShortIsRefused) {
    // Skin 2 costs 1000, so the first attempt is made with 999 coins.
    Prefs::setInt("TotalScore", kSkinPrice[2] - 1);
    openWardrobe();
    shop->Next();
    shop->Next();
    shop->ShowSeagullUnlockPanel();
    EXPECT_TRUE(active("UI/Refusal"));
    EXPECT_FALSE(active("UI/SkinPanel"));
    // Closed by hand, so that the next check can tell whether the second attempt opens it again.
    obj("UI/Refusal").setActive(false);

    Prefs::setInt("TotalScore", kSkinPrice[2]);
    shop->ShowSeagullUnlockPanel();
    EXPECT_TRUE(active("UI/SkinPanel"));
    EXPECT_FALSE(active("UI/Refusal"));
    // The panel only asks; the coins are taken and P2 is set by this call. 1000 minus 1000 leaves
    // 0.
    shop->UnlockPlayerByCoins();
    EXPECT_EQ(Prefs::getInt("TotalScore"), 0);
    EXPECT_EQ(Prefs::getInt("P2"), 1);
    EXPECT_TRUE(active("UI/Play"));
    EXPECT_FALSE(active("UI/Unlock"));
    // The wallet label follows the stored score after a frame.
    frames(1);
    EXPECT_EQ(obj("UI/Wallet").getComponent<Text>()->text, "0");

    // The same for a gadget.
    Prefs::setInt("TotalScore", kGadgetPrice[2]);
    shop->SelectGadget(2);
    EXPECT_TRUE(active("UI/GadgetUnlock"));
    EXPECT_EQ(obj("UI/GadgetPrice").getComponent<Text>()->text, std::to_string(kGadgetPrice[2]));
    // The purchase takes the same two steps as for a skin: this call opens the question, and
    // UnlockGadget pays the 400 coins.
    shop->BuyGadget();
    EXPECT_TRUE(active("UI/GadgetPanel"));
    shop->UnlockGadget();
    EXPECT_EQ(Prefs::getInt("TotalScore"), 0);
    EXPECT_EQ(Prefs::getInt("Glasses"), 1);
    EXPECT_FALSE(active("UI/GadgetUnlock"));
}

TEST_F(Wardrobe, ColourBeforeAnyGadgetPutsOnTheCap) {
    openWardrobe();
    EXPECT_EQ(InappController::gadgetType, InappController::GadgetType::Empty);
    // With nothing worn, the colour buttons already offer the cap's variants, which is why a
    // colour picked now puts on the cap.
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(obj("UI/Colour" + std::to_string(c)).getComponent<Image>()->sprite->name,
                  "Cap" + std::to_string(c));
    shop->UpdateGadgetColors(2);
    EXPECT_EQ(InappController::gadgetType, InappController::GadgetType::Cap);
    EXPECT_EQ(InappController::currentGadgetTexture, 2);
    EXPECT_TRUE(active("Preview/Cap"));
    EXPECT_EQ(material(0)->mainTexture(), texture("textures/Cap2.png"));
    EXPECT_TRUE(active("UI/Remove"));
}

TEST_F(Wardrobe, ColourAfterRemovingPutsTheLastGadgetBack) {
    openWardrobe();
    shop->SelectGadget(1);
    EXPECT_TRUE(active("Preview/Bell"));
    EXPECT_EQ(obj("UI/Colour0").getComponent<Image>()->sprite->name, "Bell0");
    // Removing sets the type to Empty, yet the controller must still remember the bell, because
    // the next colour picked brings it back.
    shop->RemoveGadget();
    EXPECT_EQ(InappController::gadgetType, InappController::GadgetType::Empty);
    EXPECT_FALSE(active("Preview/Bell"));
    EXPECT_FALSE(active("UI/Remove"));
    shop->RemoveGadget();  // a second removal must not lose the gadget to put back
    shop->UpdateGadgetColors(1);
    EXPECT_EQ(InappController::gadgetType, InappController::GadgetType::Bell);
    EXPECT_TRUE(active("Preview/Bell"));
    EXPECT_TRUE(active("UI/Remove"));
    EXPECT_FALSE(active("Preview/Cap"));
    EXPECT_EQ(material(1)->mainTexture(), texture("textures/Bell1.png"));
}

TEST_F(Wardrobe, LockedGadgetIsNotWornAndAnOwnedOneIsWornInItsColour) {
    chooseMode("SetFreeMode");
    openWardrobe();
    // The choker is chosen in colour 1 without being bought. The shop allows this as a try-on, and
    // the play scene must then ignore it.
    shop->SelectGadget(3);
    shop->UpdateGadgetColors(1);
    shop->PlayLevel();
    frames(1);
    ASSERT_EQ(world.sceneName(), "MainScene");  // free mode skips the level map
    // The first skin has index 0 and is saved as 1.
    EXPECT_EQ(Prefs::getInt("playerVal"), 1);
    // The first frame brings in the scene, and this one lets its components start before the
    // gadgets are checked.
    frames(1);
    for (const char* g : kGadget)
        EXPECT_FALSE(active(std::string("Seagull/") + g)) << g;

    // Only ownership changes here. The static choice still says choker in colour 1, so reloading
    // the scene is enough for it to be worn.
    Prefs::setInt("Chooker", 1);
    world.loadScene("MainScene");
    frames(2);
    EXPECT_TRUE(active("Seagull/Chooker"));
    EXPECT_FALSE(active("Seagull/Cap"));
    EXPECT_EQ(material(3)->mainTexture(), texture("textures/Chooker1.png"));
}

TEST_F(Wardrobe, CareerPlayGoesToTheLevelMapWithTheSkinNumber) {
    chooseMode("SetBeachMode");
    // Skin 1 is owned before the shop opens, so a single step shows Play at once.
    Prefs::setInt("P1", 1);
    openWardrobe();
    shop->Next();
    EXPECT_TRUE(active("UI/Play"));
    shop->PlayLevel();
    frames(1);
    EXPECT_EQ(world.sceneName(), "CrazyLevelScene");
    // The count stays at 1, and the stored number is one higher.
    EXPECT_EQ(Prefs::getInt("playerVal"), 2);
    EXPECT_EQ(InappController::count, 1);
}

// A restart empties the class-wide choice; the store keeps what the player owns and wore.
void restartProgram() {
    InappController::count = 0;
    // The reset value is Cap, so a later Bell or Empty can't be left over from the reset and must
    // come from the store.
    InappController::gadgetType = InappController::GadgetType::Cap;
    InappController::currentGadgetTexture = 0;
}

TEST_F(Wardrobe, WornSkinAndGadgetComeBackAfterARestartAndATryOnDoesNotReplaceThem) {
    chooseMode("SetBeachMode");
    Prefs::setInt("P2", 1);
    Prefs::setInt("Bell", 1);
    openWardrobe();
    // Two steps reach the owned skin 2, and the owned bell is then worn in colour 2. This is the
    // choice that must survive the try-ons below.
    shop->Next();
    shop->Next();
    shop->SelectGadget(1);
    shop->UpdateGadgetColors(2);
    shop->OffAllGadgets();
    shop->SelectGadget(3);  // a locked choker, tried on only
    shop->UpdateGadgetColors(0);
    shop->Next();  // a locked skin on show when leaving
    // Skin 3 was passed on the way, and this step returns the count to 2 before leaving.
    shop->Prev();
    shop->PlayLevel();
    frames(1);

    restartProgram();
    openWardrobe();
    EXPECT_EQ(InappController::count, 2);
    EXPECT_EQ(skinOnShow(), texture("textures/skin2.png"));
    EXPECT_TRUE(active("UI/Prev"));
    EXPECT_TRUE(active("UI/Play"));
    EXPECT_EQ(InappController::gadgetType, InappController::GadgetType::Bell);
    // Colour 2 belongs to the bell. The choker was tried on in colour 0, so a 0 here would mean
    // that the try-on had overwritten the saved colour.
    EXPECT_EQ(InappController::currentGadgetTexture, 2);
    EXPECT_TRUE(active("Preview/Bell"));
    EXPECT_FALSE(active("Preview/Chooker"));
    EXPECT_EQ(material(1)->mainTexture(), texture("textures/Bell2.png"));
    shop->PlayLevel();
    // Beach mode leads to the level map, so the play scene is requested directly to see the
    // restored bell worn there.
    world.loadScene("MainScene");
    frames(2);
    EXPECT_TRUE(active("Seagull/Bell"));

    // Taking the gadget off is kept too; a skin no longer owned is not put back on.
    restartProgram();
    openWardrobe();
    // The bell has just come back from the store, so this removal must be saved as well for the
    // next start to find nothing worn.
    shop->RemoveGadget();
    // Ownership is taken away while skin 2 is still the saved choice. The next opening must fall
    // back to skin 0.
    Prefs::setInt("P2", 0);
    restartProgram();
    openWardrobe();
    EXPECT_EQ(InappController::count, 0);
    EXPECT_EQ(InappController::gadgetType, InappController::GadgetType::Empty);
    for (const char* g : kGadget)
        EXPECT_FALSE(active(std::string("Preview/") + g)) << g;
}

TEST_F(Wardrobe, FreeCoinsThreeGrantsThenADayOfCooldown) {
    openWardrobe();
    for (int i = 1; i <= 3; ++i) {
        earnReward();
        // Each grant pays 100 coins and raises `watchv` by one; the third also starts the
        // cooldown.
        EXPECT_EQ(Prefs::getInt("TotalScore"), 100 * i);
        EXPECT_EQ(Prefs::getInt("watchv"), i);
        EXPECT_EQ(Prefs::getInt("WatchYes"), 0);
        EXPECT_EQ(obj("UI/GrantWallet").getComponent<Text>()->text, std::to_string(100 * i));
    }
    EXPECT_TRUE(active("UI/Added"));
    EXPECT_EQ(Prefs::getInt("watchtime"), 1);
    // Despite its name, the key holds the end of the wait: the present time plus 24 hours. The
    // texts match exactly because the clock has not moved since the grant.
    EXPECT_EQ(Prefs::getString("Firstdate"), formatLocalDateTime(GameClock::now() + std::chrono::hours(24)));
    GameClock::advance(std::chrono::seconds(1));
    frames(1);
    for (const char* t : {"UI/Timer", "UI/Timer1"}) {
        EXPECT_TRUE(active(t));
        EXPECT_EQ(obj(t).getComponent<Text>()->text, "23:59:59");
    }
    EXPECT_FALSE(obj("UI/Coins").getComponent<Button>()->interactable);
    EXPECT_FALSE(obj("UI/Coins1").getComponent<Button>()->interactable);

    // A fourth reward is consumed and not paid.
    earnReward();
    EXPECT_EQ(Prefs::getInt("WatchYes"), 0);
    EXPECT_EQ(Prefs::getInt("TotalScore"), 300);

    // Labels and controls come back on the same frame the end passes.
    GameClock::advance(std::chrono::hours(24) - std::chrono::seconds(2));
    frames(1);
    EXPECT_EQ(obj("UI/Timer").getComponent<Text>()->text, "0:0:1");
    // Now exactly 24 hours have passed, and reaching the end already counts as the end.
    GameClock::advance(std::chrono::seconds(1));
    frames(1);
    EXPECT_FALSE(active("UI/Timer"));
    EXPECT_FALSE(active("UI/Timer1"));
    EXPECT_TRUE(obj("UI/Coins").getComponent<Button>()->interactable);
    EXPECT_TRUE(obj("UI/Coins1").getComponent<Button>()->interactable);
    EXPECT_EQ(Prefs::getInt("watchv"), 0);
    EXPECT_EQ(Prefs::getString("Firstdate"), "");
    // The grant counter is back at 0, so a reward pays again: 300 plus 100 gives 400.
    earnReward();
    EXPECT_EQ(Prefs::getInt("TotalScore"), 400);
}

TEST_F(Wardrobe, RewardEarnedElsewhereIsPaidWhenTheWardrobeOpens) {
    // Only the flag is set and no event is raised, so the shop's opening itself must lead to the
    // payment: 40 plus 100 gives 140.
    Prefs::setInt("WatchYes", 1);
    Prefs::setInt("TotalScore", 40);
    openWardrobe();
    EXPECT_EQ(Prefs::getInt("TotalScore"), 140);
    EXPECT_EQ(Prefs::getInt("WatchYes"), 0);
    EXPECT_EQ(obj("UI/Wallet").getComponent<Text>()->text, "140");
}

TEST_F(Wardrobe, CooldownSavedByAnEarlierRunResumesAndBadTextEndsIt) {
    // The state that a third grant leaves behind, with an end time 5 hours, 7 minutes and 9
    // seconds ahead. Since the clock stands still, the first frame shows exactly 5:7:9.
    Prefs::setInt("watchv", 3);
    Prefs::setInt("watchtime", 1);
    Prefs::setString("Firstdate",
                     formatLocalDateTime(GameClock::now() + std::chrono::seconds(5 * 3600 + 7 * 60 + 9)));
    openWardrobe();
    EXPECT_EQ(obj("UI/Timer").getComponent<Text>()->text, "5:7:9");
    EXPECT_FALSE(obj("UI/Coins").getComponent<Button>()->interactable);

    // A text that can't be read as a date ends the wait on the next frame and resets the counter,
    // so the buttons don't stay locked for good.
    Prefs::setString("Firstdate", "not a date");
    frames(1);
    EXPECT_EQ(Prefs::getInt("watchtime"), 0);
    EXPECT_EQ(Prefs::getInt("watchv"), 0);
    EXPECT_TRUE(obj("UI/Coins").getComponent<Button>()->interactable);
}

}  // namespace
}  // namespace mw::test

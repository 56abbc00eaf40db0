/*
 * Runs SelectTexture and ClassSelection over one generated screen, to pin down where their prices
 * and rules differ. open() builds the scene for the requested component, check() asks for a class
 * and confirm() buys it, both through callOp() so that the same test body serves either type.
 * Results are read from the preferences, the panels' active flags and the wallet text. Preferences
 * that a screen should find on opening must be written before open().
 */
#include <gtest/gtest.h>

#include "platform/render/MeshRenderer.h"
#include "platform/ui/Ui.h"
#include "support/TestWorld.h"
#include "wardrobe/ClassSelection.h"
#include "wardrobe/SelectTexture.h"

namespace mw::test {
namespace {

// Both texture-class screens over the same five lock overlays.
class TextureClasses : public WorldTest {
  protected:
    // The locks start hidden and the panels start shown, so a lock that appears or a panel that
    // disappears is the screen's own doing. A frame runs at the end so that the component has
    // started.
    void open(const char* type) {
        for (int n = 1; n <= 5; ++n)
            content("materials/Class" + std::to_string(n) + ".json", R"({"color": "#FFFFFF"})");
        Json locks = Json::array(), children = Json::array(), materials = Json::array();
        for (int n = 1; n <= 5; ++n) {
            children.push_back({{"name", "Lock" + std::to_string(n)}, {"active", false}});
            locks.push_back("Screen/Lock" + std::to_string(n));
            materials.push_back("materials/Class" + std::to_string(n) + ".json");
        }
        for (const char* n : {"Short", "Confirm", "Video", "Chooser"})
            children.push_back({{"name", n}, {"active", true}});
        children.push_back({{"name", "Wallet"}, {"components", {{{"type", "Text"}}}}});
        Json comp = {{"type", type},
                     {"LockButton", locks},
                     {"CanvasUnlock", "Screen/Confirm"},
                     {"ShowScore", "Screen/Wallet"}};
        // The two components name their "not enough" panel differently. Binding both fields to
        // Short lets a test check a refusal the same way for either type.
        if (std::string(type) == "SelectTexture") {
            comp["PurchaseCanvas"] = "Screen/Short";
            comp["WatchVideo"] = "Screen/Video";
            comp["Player"] = "Seagull";
            comp["PlayerTexture"] = materials;
            comp["ChangeTexture_Panel"] = "Screen/Chooser";
        } else {
            comp["CanvasWatchvideo"] = "Screen/Short";
        }
        load(Json{{"objects",
                   {{{"name", "Screen"}, {"components", {comp}}, {"children", children}},
                    {{"name", "Seagull"}, {"components", {{{"type", "MeshRenderer"}}}}}}}}
                 .dump());
        frames(1);
    }
    bool active(const std::string& p) { return obj(p).activeSelf(); }
    void check(int n) { obj("Screen").getComponent(type_)->callOp("CheckPanel", n); }
    void confirm() { obj("Screen").getComponent(type_)->callOp("UnlockScore"); }
    // Set by the test itself: open() does not fill it in, and check() and confirm() use it to find
    // the component.
    std::string type_;
};

struct PriceCase {
    const char* name;
    const char* type;
    int wallet;
    int classNumber;
    bool confirms;
    int walletAfter;  // after confirming, when it confirms
};

class ClassPrices : public TextureClasses, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(ClassPrices, PricePerClassNumber) {
    const PriceCase& c = GetParam();
    type_ = c.type;
    Prefs::setInt("TotalScore", c.wallet);
    open(c.type);
    check(c.classNumber);
    EXPECT_EQ(active("Screen/Confirm"), c.confirms);
    EXPECT_EQ(active("Screen/Short"), !c.confirms);
    // A refused row ends here, so its walletAfter is never read.
    if (!c.confirms) return;
    confirm();
    EXPECT_EQ(Prefs::getInt("TotalScore"), c.walletAfter);
    EXPECT_EQ(Prefs::getInt("Class" + std::to_string(c.classNumber)), 1);
    EXPECT_FALSE(active("Screen/Lock" + std::to_string(c.classNumber)));
    EXPECT_FALSE(active("Screen/Confirm"));
    EXPECT_EQ(obj("Screen/Wallet").getComponent<Text>()->text, std::to_string(c.walletAfter));
}

// Each shop is tried at the edge of its price. In SelectTexture class 3 costs 1500 and an exact
// wallet buys it, leaving 0, while 1499 is refused; class 5 leaves 500 of 3000, so it costs 2500.
// In ClassSelection class 3 costs 300, but exactly 300 is refused and 301 leaves 1; class 2 costs
// 200.
const PriceCase kPrices[] = {
    {"select_equal_wallet_buys", "SelectTexture", 1500, 3, true, 0},
    {"select_one_short", "SelectTexture", 1499, 3, false, 0},
    {"select_class5", "SelectTexture", 3000, 5, true, 500},
    {"class_screen_equal_wallet_refused", "ClassSelection", 300, 3, false, 0},
    {"class_screen_one_over_buys", "ClassSelection", 301, 3, true, 1},
    {"class_screen_class2", "ClassSelection", 1000, 2, true, 800},
};
// Uses the row's name as the test's suffix. GoogleTest needs these to be unique and free of spaces
// and dashes, hence the underscores.
INSTANTIATE_TEST_SUITE_P(TextureClass, ClassPrices, ::testing::ValuesIn(kPrices),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(TextureClasses, FirstRunWritesTheDefaultsAndShowsTheLocks) {
    type_ = "SelectTexture";
    open("SelectTexture");
    EXPECT_TRUE(Prefs::hasKey("TotalScore"));
    EXPECT_EQ(Prefs::getInt("Class1"), 1);
    EXPECT_FALSE(active("Screen/Lock1"));
    for (int n = 2; n <= 5; ++n) {
        EXPECT_EQ(Prefs::getInt("Class" + std::to_string(n)), 0);
        EXPECT_TRUE(active("Screen/Lock" + std::to_string(n)));
    }
    EXPECT_FALSE(active("Screen/Short"));
    EXPECT_FALSE(active("Screen/Confirm"));
}

TEST_F(TextureClasses, OddKeyValuesLeaveOverlaysAndOutOfRangeUnlockOnlyRefreshes) {
    type_ = "ClassSelection";
    // 7 is neither locked (0) nor owned (1), so the screen must not touch this overlay.
    Prefs::setInt("Class4", 7);
    open("ClassSelection");
    EXPECT_FALSE(active("Screen/Lock4"));  // left as the scene set it
    // Changed after opening, so a wallet text of 55 can only come from a refresh during Unlock(9).
    // No class key may change, not even the odd 7.
    Prefs::setInt("TotalScore", 55);
    auto* screen = obj("Screen").getComponent<ClassSelection>();
    screen->Unlock(9);
    EXPECT_EQ(obj("Screen/Wallet").getComponent<Text>()->text, "55");
    for (int n = 2; n <= 5; ++n)
        EXPECT_EQ(Prefs::getInt("Class" + std::to_string(n)), n == 4 ? 7 : 0);
    // Reset() does overwrite the odd value, and with Class4 back at 0 its lock appears.
    screen->Reset();
    EXPECT_EQ(Prefs::getInt("Class4"), 0);
    EXPECT_TRUE(active("Screen/Lock4"));
}

TEST_F(TextureClasses, ChoiceWearsTheMaterialAndALockedChoiceFallsBackBeforeTheWardrobe) {
    type_ = "SelectTexture";
    open("SelectTexture");
    auto* chooser = obj("Screen").getComponent<SelectTexture>();
    chooser->ChangeTexture_Panel_On_Off();
    EXPECT_TRUE(active("Screen/Chooser"));
    // The argument counts from 0, so 3 wears the fourth material, Class4.json. Choosing also
    // closes the panel.
    chooser->Change_Texture(3);
    EXPECT_FALSE(active("Screen/Chooser"));
    EXPECT_EQ(obj("Seagull").getComponent<MeshRenderer>()->material.path(), "materials/Class4.json");
    EXPECT_EQ(SelectTexture::checkvalue, 3);
    // Class3 and Class4 are both still locked, so the choice falls back to 1. Only checkvalue
    // changes: the gull goes on wearing the material from the preview.
    chooser->CheckTextures();
    EXPECT_EQ(SelectTexture::checkvalue, 1);
    EXPECT_EQ(obj("Seagull").getComponent<MeshRenderer>()->material.path(), "materials/Class4.json");
    // With Class2 owned, a choice of 2 passes the same check and is kept.
    Prefs::setInt("Class2", 1);
    SelectTexture::checkvalue = 2;
    chooser->CheckTextures();
    EXPECT_EQ(SelectTexture::checkvalue, 2);
}

TEST_F(TextureClasses, PricesAgainstCoinsThatArrivedAfterOpening) {
    type_ = "SelectTexture";
    Prefs::setInt("TotalScore", 900);
    open("SelectTexture");
    Prefs::setInt("TotalScore", 1100);  // a free-coin grant elsewhere
    // Class 2 costs 1000, more than the 900 held on opening. Confirm showing up, and 100 being
    // left afterwards, prove that the wallet is read again at the time of the check.
    check(2);
    ASSERT_TRUE(active("Screen/Confirm"));
    confirm();
    EXPECT_EQ(Prefs::getInt("TotalScore"), 100);
}

TEST_F(TextureClasses, SecondClassScreenStepsAside) {
    type_ = "ClassSelection";
    open("ClassSelection");
    GameObject& extra = world.createObject("Extra");
    // The frame below removes this component from its object, so the pointer must not be followed
    // afterwards; the checks go through instance and getComponent() instead.
    auto* second = extra.addComponent<ClassSelection>();
    frames(1);
    EXPECT_EQ(ClassSelection::instance.get(), obj("Screen").getComponent<ClassSelection>());
    EXPECT_EQ(extra.getComponent<ClassSelection>(), nullptr);
    (void)second;
}

}  // namespace
}  // namespace mw::test

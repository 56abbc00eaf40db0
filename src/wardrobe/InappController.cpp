/*
 * Drives the wardrobe screen, where the player browses skins, tries on gadgets and colours, buys
 * them with coins and starts a level. count is the skin on show and gadgetType with
 * currentGadgetTexture the gadget and its colour; the handlers change these first and then refresh
 * the models, prices and buttons from them. Ownership lives in the preferences, and keepWorn
 * stores the outfit so that start can put it back on through putOnWorn. Purchases take two steps:
 * one handler compares the price with the wallet and opens a panel, another charges and unlocks.
 * The free-coin cooldown is polled in update.
 */
#include "wardrobe/InappController.h"

#include "ads/MediationManager.h"
#include "analytics/AnalyticsManager.h"
#include "gamecore/DateText.h"
#include "gamecore/FreeCoinRule.h"
#include "gamecore/PrefKeys.h"
#include "gamecore/ScoreManager.h"
#include "gamecore/Wallet.h"
#include "mission/CLProgress.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Ui.h"

namespace mw {

void GadgetDetail::describe(Describe<GadgetDetail>& d) {
    d.field("gadgetUiImage", &GadgetDetail::gadgetUiImage)
        .field("gadgetTexture", &GadgetDetail::gadgetTexture);
}

void Gadgets::describe(Describe<Gadgets>& d) {
    d.field("totalGadgets", &Gadgets::totalGadgets)
        .field("gadgetPrice", &Gadgets::gadgetPrice)
        .field("gadgetMaterial", &Gadgets::gadgetMaterial);
}

// A data asset refers to other assets only, never to scene objects.
std::shared_ptr<Gadgets> Gadgets::load(const std::filesystem::path& file, std::string& error) {
    auto g = std::make_shared<Gadgets>();
    // A failed read returns null, so no partly filled record gets out.
    if (!readRecordFile(file, *g, error, RecordAssets::Loaded)) return nullptr;
    return g;
}
MW_ASSET_TYPE(Gadgets)

void InappController::describe(Describe<InappController>& d) {
    d.field("coinstimer", &InappController::coinstimer)
        .field("coinstimer1", &InappController::coinstimer1)
        .field("CoinButton", &InappController::CoinButton)
        .field("CoinButton1", &InappController::CoinButton1)
        .field("ScoreTxt", &InappController::ScoreTxt)
        .field("player", &InappController::player)
        .field("seagullPriceValue", &InappController::seagullPriceValue)
        .field("scoreText", &InappController::scoreText)
        .field("ShopscoreText", &InappController::ShopscoreText)
        .field("gadgetPrice", &InappController::gadgetPrice)
        .field("seagullPrice", &InappController::seagullPrice)
        .field("seagullPriceImg", &InappController::seagullPriceImg)
        .field("gadgetUnlockBtn", &InappController::gadgetUnlockBtn)
        .field("PlayBtn", &InappController::PlayBtn)
        .field("UnlockBtn", &InappController::UnlockBtn)
        .field("RemoveGadgetBtn", &InappController::RemoveGadgetBtn)
        .field("nextBtn", &InappController::nextBtn)
        .field("prevBtn", &InappController::prevBtn)
        .field("playerUnlockPanel", &InappController::playerUnlockPanel)
        .field("gadgetUnlockPanel", &InappController::gadgetUnlockPanel)
        .field("notEnoughCoinsPanel", &InappController::notEnoughCoinsPanel)
        .field("SeagallGadgets", &InappController::SeagallGadgets)
        .field("colorButtons", &InappController::colorButtons)
        .field("GadgetsObjects", &InappController::GadgetsObjects)
        .field("seagullTextures", &InappController::seagullTextures)
        .field("seagullMesh", &InappController::seagullMesh)
        .op("Next", &InappController::Next)
        .op("Prev", &InappController::Prev)
        .op("ShowSeagullUnlockPanel", &InappController::ShowSeagullUnlockPanel)
        .op("UnlockPlayerByCoins", &InappController::UnlockPlayerByCoins)
        .op("SelectGadget", &InappController::SelectGadget)
        .op("UpdateGadgetColors", &InappController::UpdateGadgetColors)
        .op("BuyGadget", &InappController::BuyGadget)
        .op("UnlockGadget", &InappController::UnlockGadget)
        .op("RemoveGadget", &InappController::RemoveGadget)
        .op("FreeCoins", &InappController::FreeCoins)
        .op("PlayLevel", &InappController::PlayLevel)
        .op("Home", &InappController::Home)
        .op("HidePlayer", &InappController::HidePlayer)
        .op("ShowPlayer", &InappController::ShowPlayer)
        .op("OffAllGadgets", &InappController::OffAllGadgets)
        .op("UpdateScoreText", &InappController::UpdateScoreText);
}
MW_REGISTER(InappController)

namespace {
void setLabelActive(const Ref<Text>& t, bool on) {
    if (t) t->gameObject().setActive(on);
}
void setInteractable(const Ref<GameObject>& go, bool on) {
    if (!go) return;
    if (auto* b = go->getComponent<Button>()) b->interactable = on;
}
// Guards the index casts below: a negative value turned into size_t would become a huge number,
// and Empty has no model or data.
bool isWearable(InappController::GadgetType g) {
    return static_cast<int>(g) >= 0 && g != InappController::GadgetType::Empty;
}
void callUpdateScore() {
    if (ScoreManager::instance) ScoreManager::instance->UpdateScore();
}
}  // namespace

// The returned name is also the preference key that records ownership. Renaming one would make
// gadgets already bought look locked.
const char* InappController::gadgetKey(GadgetType gadget) {
    switch (gadget) {
        case GadgetType::Cap:
            return "Cap";
        case GadgetType::Bell:
            return "Bell";
        case GadgetType::Glasses:
            return "Glasses";
        case GadgetType::Chooker:
            return "Chooker";
        default:
            return nullptr;
    }
}

bool InappController::IsGadgetUnlock(GadgetType gadget) {
    const char* key = gadgetKey(gadget);
    // Empty and unknown values have no key and so count as locked.
    return key && Prefs::getInt(key) == 1;
}

bool InappController::IsSeagullUnlock() const {
    // Skin 0 is free and has no key. Skins 1 to 4 are owned when their own key holds 1, so skin 3
    // reads kSkinPrefix followed by "3".
    if (count == 0) return true;
    if (count >= 1 && count <= 4) return Prefs::getInt(prefkeys::kSkinPrefix + std::to_string(count)) == 1;
    return false;
}

GameObject* InappController::gadgetObject(GadgetType g) const {
    const auto i = static_cast<size_t>(g);
    // Returns null for Empty, for an index past the list and for an unset slot, so callers have
    // one case to test.
    return isWearable(g) && i < GadgetsObjects.size() ? GadgetsObjects[i].get() : nullptr;
}

const Gadgets* InappController::gadget(GadgetType g) const {
    const auto i = static_cast<size_t>(g);
    return isWearable(g) && i < SeagallGadgets.size() ? SeagallGadgets[i].get() : nullptr;
}

// ---- opening ---------------------------------------------------------------------------

void InappController::onEnable() {
    ScoreManager::ScoreUpdate.subscribe(this, &InappController::UpdateScoreText);
}

// Must mirror onEnable, or the event would go on calling a screen that is disabled.
void InappController::onDisable() {
    ScoreManager::ScoreUpdate.unsubscribe(this, &InappController::UpdateScoreText);
}

void InappController::start() {
    currentGadgetTexture = 0;
    gadgetType = GadgetType::Empty;
    // SelectGadget only switches a model on, so everything has to be off before the worn gadget
    // returns.
    OffAllGadgets();
    if (const Gadgets* cap = gadget(GadgetType::Cap)) {
        // Until a gadget is chosen the colour buttons show the Cap's icons, matching
        // UpdateGadgetColors, which falls back to the Cap on a first colour touch.
        for (size_t j = 0; j < colorButtons.size() && j < cap->totalGadgets.size(); ++j)
            if (colorButtons[j])
                if (auto* img = colorButtons[j]->gameObject().getComponent<Image>())
                    img->sprite = cap->totalGadgets[j].gadgetUiImage;
    }
    // Set before putOnWorn, which clears it again when it restores a gadget.
    firstsceneload = true;
    callUpdateScore();
    count = 0;
    // Has to run after count is reset and before showSkin and the arrows, since it may raise count
    // to the worn skin.
    putOnWorn();
    showSkin();
    setActive(prevBtn, count > 0);
    setActive(nextBtn, count < 4);
    // For skin 0 the play and unlock buttons stay as the scene set them.
    if (count > 0) showSkinLockState();
}

// What the player bought and wore last time is theirs: opening the screen (after a restart
// too) puts it back on instead of starting bare. Only what is still owned comes back.
void InappController::putOnWorn() {
    const int skin = Prefs::getInt(prefkeys::kWornSkin);
    if (skin >= 1 && skin <= 4 && Prefs::getInt(prefkeys::kSkinPrefix + std::to_string(skin)) == 1)
        count = skin;
    // 0 is a valid gadget number, so a key that was never written needs its own test.
    if (!Prefs::hasKey(prefkeys::kWornGadget)) return;
    const int g = Prefs::getInt(prefkeys::kWornGadget);
    if (g < 0 || g > 3 || !IsGadgetUnlock(static_cast<GadgetType>(g))) return;
    // Read before SelectGadget, which calls keepWorn and overwrites the stored colour with
    // currentGadgetTexture, still 0 at this point. With colour 2 stored, reading it later would
    // give 0.
    const int colour = Prefs::getInt(prefkeys::kWornGadgetColour);
    firstsceneload = false;
    SelectGadget(g);
    UpdateGadgetColors(colour >= 0 && colour <= 2 ? colour : 0);
}

// Remembers the gadget on show once the player owns it (and, with `skinToo`, the skin: it is
// worn once bought or played with); a locked one tried on leaves what is kept alone.
void InappController::keepWorn(bool skinToo) {
    // The skin is tested on its own, so a locked skin on show doesn't stop an owned gadget from
    // being stored.
    if (skinToo && IsSeagullUnlock()) Prefs::setInt(prefkeys::kWornSkin, count);
    if (gadgetType == GadgetType::Empty) {
        // Being bare is stored too; otherwise a gadget taken off would return at the next opening.
        Prefs::setInt(prefkeys::kWornGadget, static_cast<int>(GadgetType::Empty));
    } else if (IsGadgetUnlock(gadgetType)) {
        Prefs::setInt(prefkeys::kWornGadget, static_cast<int>(gadgetType));
        Prefs::setInt(prefkeys::kWornGadgetColour, currentGadgetTexture);
    }
}

// Returns the stored number as it is; unlike putOnWorn, it checks neither range nor ownership.
int InappController::wornSkin() {
    return Prefs::getInt(prefkeys::kWornSkin);
}

InappController::GadgetType InappController::wornGadget() {
    if (!Prefs::hasKey(prefkeys::kWornGadget)) return GadgetType::Empty;
    const int g = Prefs::getInt(prefkeys::kWornGadget);
    // Only the range is checked here. Whether the gadget is still owned is for the caller to ask
    // through IsGadgetUnlock.
    return g >= 0 && g <= 3 ? static_cast<GadgetType>(g) : GadgetType::Empty;
}

void InappController::update() {
    showWallet();
    StopWatchVideo();
}

void InappController::showWallet() {
    const std::string wallet = std::to_string(wallet::read());
    setText(scoreText, wallet);
    setText(ShopscoreText, wallet);
}

// ---- skins -----------------------------------------------------------------------------

void InappController::showSkin() {
    if (!seagullMesh) return;
    const auto i = static_cast<size_t>(count);
    // A missing texture leaves the previous skin on the mesh.
    if (i >= seagullTextures.size() || !seagullTextures[i]) return;
    // The shared material is copied once and the copy put on the mesh. Later skins change only
    // this copy, so other users of the original material keep their look.
    if (!previewMaterial_) {
        auto shared = seagullMesh->sharedMaterial();
        previewMaterial_ = shared ? std::make_shared<Material>(*shared) : std::make_shared<Material>();
        seagullMesh->setSharedMaterial(previewMaterial_);
    }
    previewMaterial_->setMainTexture(seagullTextures[i].shared());
}

void InappController::showSkinLockState() {
    if (IsSeagullUnlock()) {
        setActive(PlayBtn, true);
        setActive(UnlockBtn, false);
        setActive(seagullPriceImg, false);
    } else {
        setActive(PlayBtn, false);
        setActive(UnlockBtn, true);
        setActive(seagullPriceImg, true);
        const auto i = static_cast<size_t>(count);
        // Prices are indexed by skin number, so entry 0 belongs to the free skin. If the list is
        // too short, the label keeps its old text.
        if (i < seagullPriceValue.size()) setText(seagullPrice, std::to_string(seagullPriceValue[i]));
    }
}

void InappController::Next() {
    if (count == 4) {
        setActive(nextBtn, false);
        return;
    }
    // Browsing doesn't store the skin; that happens on purchase or play. From skin 3 this step
    // shows skin 4, hides the next arrow and shows the previous one.
    count += 1;
    showSkin();
    if (count == 4) setActive(nextBtn, false);
    setActive(prevBtn, true);
    logDebug("Next " + std::to_string(count));
    showSkinLockState();
}

void InappController::Prev() {
    if (count <= 0) {
        setActive(prevBtn, false);
        return;
    }
    count -= 1;
    showSkin();
    // Going from skin 1 to 0 hides this arrow, and the lock state then offers play, because skin 0
    // is owned from the start.
    if (count == 0) setActive(prevBtn, false);
    setActive(nextBtn, true);
    logDebug("prev " + std::to_string(count));
    showSkinLockState();
}

void InappController::ShowSeagullUnlockPanel() {
    const auto i = static_cast<size_t>(count);
    const int price = i < seagullPriceValue.size() ? seagullPriceValue[i] : 0;
    // Having exactly the price is enough: 500 coins for a 500-coin skin opens the purchase panel.
    // A skin without a price entry counts as costing 0.
    if (wallet::read() < price)
        setActive(notEnoughCoinsPanel, true);
    else
        setActive(playerUnlockPanel, true);
}

void InappController::UnlockPlayerByCoins() {
    // Skin 0 needs no purchase, and there are no keys beyond skin 4.
    if (count < 1 || count > 4) return;
    const auto i = static_cast<size_t>(count);
    const int price = i < seagullPriceValue.size() ? seagullPriceValue[i] : 0;
    // The balance isn't tested again here, so ShowSeagullUnlockPanel has to have compared it with
    // the price first.
    wallet::add(-price);
    Prefs::setInt(prefkeys::kSkinPrefix + std::to_string(count), 1);
    setActive(UnlockBtn, false);
    setActive(seagullPriceImg, false);
    setActive(PlayBtn, true);
    // Must follow the write of the skin's key, because keepWorn stores only a skin that
    // IsSeagullUnlock accepts.
    keepWorn(true);  // bought to be worn
    callUpdateScore();
}

// ---- gadgets ---------------------------------------------------------------------------

void InappController::SelectGadget(int num) {
    firstsceneload = false;
    // A number outside 0 to 3 keeps the current gadget, and the rest of the method then refreshes
    // that one.
    if (num >= 0 && num <= 3) gadgetType = static_cast<GadgetType>(num);
    // Adds the chosen model without hiding others; clearing them is left to OffAllGadgets.
    if (GameObject* model = gadgetObject(gadgetType)) model->setActive(true);
    UpdateColorsButtonUI();
    keepWorn();
}

void InappController::UpdateColorsButtonUI() {
    const Gadgets* g = gadget(gadgetType);
    if (g) {
        // Stops at the shorter of the two lists, so surplus buttons keep their old icon and
        // surplus colours have no button.
        for (size_t j = 0; j < colorButtons.size() && j < g->totalGadgets.size(); ++j)
            if (colorButtons[j])
                if (auto* img = colorButtons[j]->gameObject().getComponent<Image>())
                    img->sprite = g->totalGadgets[j].gadgetUiImage;
    }
    if (IsGadgetUnlock(gadgetType)) {
        setActive(gadgetUnlockBtn, false);
    } else {
        setActive(gadgetUnlockBtn, true);
        if (g) setText(gadgetPrice, std::to_string(g->gadgetPrice));
    }
    setActive(RemoveGadgetBtn, true);
    callUpdateScore();
}

void InappController::UpdateGadgetColors(int num) {
    // A colour touched before any gadget was selected puts on the Cap. This happens at most once
    // after start, as SelectGadget clears the flag too.
    if (firstsceneload) {
        firstsceneload = false;
        gadgetType = GadgetType::Cap;
        if (GameObject* model = gadgetObject(gadgetType)) model->setActive(true);
        UpdateColorsButtonUI();
    }
    // After RemoveGadget, choosing a colour brings back the gadget that was taken off.
    if (gadgetType == GadgetType::Empty) {
        gadgetType = previousGadgetType;
        if (GameObject* model = gadgetObject(gadgetType)) model->setActive(true);
        setActive(RemoveGadgetBtn, true);
    }
    // Tested only now, so a number out of range can still put a gadget on but leaves its colour
    // alone.
    if (num < 0 || num > 2) return;
    currentGadgetTexture = num;
    const Gadgets* g = gadget(gadgetType);
    // Paints the material held by the gadget's data asset itself, not a private copy as showSkin
    // does, so whatever uses that material changes with it.
    if (g && g->gadgetMaterial && static_cast<size_t>(num) < g->totalGadgets.size())
        g->gadgetMaterial->setMainTexture(g->totalGadgets[static_cast<size_t>(num)].gadgetTexture.shared());
    keepWorn();
}

void InappController::RemoveGadget() {
    setActive(RemoveGadgetBtn, false);
    // Taking off nothing must not forget the gadget a colour choice puts back on.
    if (gadgetType == GadgetType::Empty) return;
    if (GameObject* model = gadgetObject(gadgetType)) model->setActive(false);
    // Has to be saved before gadgetType becomes Empty, as UpdateGadgetColors takes the gadget to
    // bring back from here.
    previousGadgetType = gadgetType;
    gadgetType = GadgetType::Empty;
    // With gadgetType now Empty, this records that no gadget is worn.
    keepWorn();
}

void InappController::BuyGadget() {
    const Gadgets* g = gadget(gadgetType);
    if (!g) return;
    // As with skins, an exact balance is enough. This is where affordability is decided;
    // UnlockGadget only charges.
    if (wallet::read() < g->gadgetPrice)
        setActive(notEnoughCoinsPanel, true);
    else
        setActive(gadgetUnlockPanel, true);
}

void InappController::UnlockGadget() {
    const char* key = gadgetKey(gadgetType);
    if (!key) return;
    const Gadgets* g = gadget(gadgetType);
    // Adding a negative amount is the charge; a gadget without data costs 0.
    wallet::add(-(g ? g->gadgetPrice : 0));
    // Written before the two calls below, which both ask IsGadgetUnlock: the first hides the
    // unlock button, the second now stores the gadget and the colour that was tried on.
    Prefs::setInt(key, 1);
    UpdateColorsButtonUI();
    keepWorn();
}

void InappController::OffAllGadgets() {
    for (auto& model : GadgetsObjects)
        setActive(model, false);
}

void InappController::HidePlayer() {
    setActive(player, false);
}

void InappController::ShowPlayer() {
    setActive(player, true);
}

// ---- free coins ------------------------------------------------------------------------

void InappController::FreeCoins() {
    // Only asks for the video. Coins are granted later, when UpdateScoreText finds kWatchYes set
    // to 1.
    MediationManager::AskRewardedVideo();
}

void InappController::UpdateScoreText() {
    // Leaving here keeps kWatchYes as it is, so a pending reward waits for a later call.
    if (!ScoreManager::instance) return;
    if (Prefs::getInt(prefkeys::kWatchYes) == 1) {
        // Cleared before the grant, so that one watched video is not handled twice, even if
        // granting sets off another score update.
        Prefs::setInt(prefkeys::kWatchYes, 0);
        CoinSystem();
    }
    StopWatchVideo();
    showWallet();
}

void InappController::CoinSystem() {
    std::optional<LocalTime> end;
    // A refused grant changes neither the labels nor nexttade.
    if (!freecoins::grant(end)) return;
    setText(ScoreTxt, std::to_string(wallet::read()));
    setLabelActive(coinstimer, false);
    setLabelActive(coinstimer1, false);
    // A grant may come without an end time, in which case the earlier value stays.
    if (end) nexttade = *end;
}

void InappController::StopWatchVideo() {
    freecoins::Status st = freecoins::check();
    bool running = st.state == freecoins::Cooldown::Running;
    // With no cooldown to report, labels and buttons stay as they are. Otherwise a running one
    // shows the time left and blocks both coin buttons, and an ended one does the reverse.
    if (st.state == freecoins::Cooldown::None) return;
    setLabelActive(coinstimer, running);
    setLabelActive(coinstimer1, running);
    setInteractable(CoinButton, !running);
    setInteractable(CoinButton1, !running);
    if (running) {
        setText(coinstimer, st.left);
        setText(coinstimer1, st.left);
        logDebug("Update yes 1");
    } else {
        logDebug("Update yes 2");
    }
}

// ---- leaving ---------------------------------------------------------------------------

void InappController::PlayLevel() {
    if (AnalyticsManager::instance) {
        AnalyticsManager::instance->ClickButtonEvent(AnalyticsManager::ClickButton::Inapplay);
        AnalyticsManager::instance->InappPlayerNumber(count);
    }
    // Stored counting from 1: skin 0 becomes 1 and skin 4 becomes 5. kWornSkin, written by
    // keepWorn, counts from 0, so the two must not be mixed.
    Prefs::setInt(prefkeys::kPlayerVal, count + 1);
    // Playing counts as wearing, so an owned skin is stored before the scene changes.
    keepWorn(true);
    world().loadScene(CLProgress::freeModeChosen() ? "MainScene" : "CrazyLevelScene");
}

void InappController::Home() {
    // Leaves without calling keepWorn: a skin merely browsed is forgotten, while gadget choices
    // were stored as they were made.
    world().loadScene("MainMenu");
}

}  // namespace mw

/*
 * Sells and applies materials for a seagull model. CheckPanel leaves the requested class number in
 * the static checkvalue and opens one of two canvases; the later steps, UnlockScore after a sale
 * or ifVideoWatched, take their class from there, so CheckPanel has to come first. Whether a class
 * is open is kept in the preference store and the coins in the wallet, while Score is a copy that
 * Level reads afresh. The textureclass functions hold the key, price and lock rules apart from the
 * component.
 */
#include "wardrobe/SelectTexture.h"

#include "funmode/DuckFeatures.h"
#include "gamecore/ControlsLock.h"
#include "gamecore/PrefKeys.h"
#include "gamecore/Wallet.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Ui.h"

namespace mw {

void SelectTexture::describe(Describe<SelectTexture>& d) {
    d.field("Df", &SelectTexture::Df)
        .field("Score", &SelectTexture::Score)
        .field("LockButton", &SelectTexture::LockButton)
        .field("PurchaseCanvas", &SelectTexture::PurchaseCanvas)
        .field("CanvasUnlock", &SelectTexture::CanvasUnlock)
        .field("WatchVideo", &SelectTexture::WatchVideo)
        .field("ShowScore", &SelectTexture::ShowScore)
        .field("Player", &SelectTexture::Player)
        .field("PlayerTexture", &SelectTexture::PlayerTexture)
        .field("ChangeTexture_Panel", &SelectTexture::ChangeTexture_Panel)
        .op("ChangeTexture_Panel_On_Off", &SelectTexture::ChangeTexture_Panel_On_Off)
        .op("Change_Texture", &SelectTexture::Change_Texture)
        .op("CheckPanel", &SelectTexture::CheckPanel)
        .op("UnlockScore", &SelectTexture::UnlockScore)
        .op("No", &SelectTexture::No)
        .op("Off_Purchase_Show_Watch_Video", &SelectTexture::Off_Purchase_Show_Watch_Video)
        .op("WatchVd", &SelectTexture::WatchVd)
        .op("NoWatchVd", &SelectTexture::NoWatchVd)
        .op("watchVideo", &SelectTexture::watchVideo)
        .op("ifVideoWatched", &SelectTexture::ifVideoWatched)
        .op("Unlock", &SelectTexture::Unlock)
        .op("Level", &SelectTexture::Level)
        .op("Reset", &SelectTexture::Reset)
        .op("CheckTextures", &SelectTexture::CheckTextures);
}
MW_REGISTER(SelectTexture)

namespace textureclass {

std::string classKey(int n) {
    return prefkeys::kClassPrefix + std::to_string(n);
}

void createMissingKeys() {
    // The hasKey test keeps a class opened earlier from being locked again when the screen next
    // starts.
    for (int n = 1; n <= 5; ++n)
        if (!Prefs::hasKey(classKey(n))) Prefs::setInt(classKey(n), n == 1 ? 1 : 0);
}

void showLocks(const std::vector<Ref<GameObject>>& locks) {
    for (int n = 1; n <= 5; ++n) {
        const auto i = static_cast<size_t>(n - 1);
        // A list shorter than five or with empty slots is allowed: with three entries, classes 4
        // and 5 are passed over.
        if (i >= locks.size() || !locks[i]) continue;
        const int v = Prefs::getInt(classKey(n));
        if (v == 0) locks[i]->setActive(true);
        if (v == 1) locks[i]->setActive(false);
    }
}

void relockAll() {
    Prefs::setInt(classKey(1), 1);
    for (int n = 2; n <= 5; ++n)
        Prefs::setInt(classKey(n), 0);
}

bool unlock(int classNumber) {
    // Keeps a stray number, such as the 0 that checkvalue starts with, from writing a key outside
    // the five.
    if (classNumber < 1 || classNumber > 5) return false;
    Prefs::setInt(classKey(classNumber), 1);
    return true;
}

bool affords(int pricePerClass, int classNumber, AtThePrice rule, int& wallet) {
    wallet = wallet::read();  // coins may have come in since the last refresh
    // Class 3 at 500 costs 1500: a wallet of exactly 1500 buys under Buys but not under Refused,
    // while 1501 buys under both.
    const int price = pricePerClass * classNumber;
    return rule == AtThePrice::Buys ? wallet >= price : wallet > price;
}

// Does not look at the balance, so affords has to be asked first; class 2 at 500 adds -1000.
int pay(int pricePerClass, int classNumber) {
    // A sum taken in the store, held at 0: another copy's coins are never written over.
    return wallet::add(-pricePerClass * classNumber);
}

}  // namespace textureclass

void SelectTexture::start() {
    // The static outlives the component, so a class number left from an earlier visit is cleared.
    checkvalue = 0;
    Df = Ref<DuckFeatures>(world().findObjectOfType<DuckFeatures>());
    setActive(PurchaseCanvas, false);
    setActive(CanvasUnlock, false);
    if (!Prefs::hasKey(prefkeys::kTotalScore)) wallet::set(0);
    Score = wallet::read();
    if (ShowScore) ShowScore->text = std::to_string(Score);
    textureclass::createMissingKeys();
    // Comes after the keys are written, so that on a first run class 1 reads 1 and its lock is
    // hidden.
    Level();
}

void SelectTexture::Level() {
    Score = wallet::read();
    if (ShowScore) ShowScore->text = std::to_string(Score);
    textureclass::showLocks(LockButton);
}

void SelectTexture::controlsOn() {
    controlslock::on();
}

void SelectTexture::ChangeTexture_Panel_On_Off() {
    setActive(ChangeTexture_Panel, true);
    controlslock::off();
}

void SelectTexture::Change_Texture(int Value) {
    controlsOn();
    setActive(ChangeTexture_Panel, false);
    // Value is tested for being negative before the cast, which would turn -1 into a huge index.
    if (Player && Value >= 0 && static_cast<size_t>(Value) < PlayerTexture.size()) {
        auto* renderer = Player->getComponent<MeshRenderer>();
        if (!renderer) renderer = Player->getComponentInChildren<MeshRenderer>(true);
        if (renderer) renderer->material = PlayerTexture[static_cast<size_t>(Value)];
    }
    checkvalue = Value;
}

void SelectTexture::CheckPanel(int LevelNo) {
    checkvalue = LevelNo;
    // Also refreshes Score. For class 4 the price is 2000, so 2000 coins open CanvasUnlock and
    // 1999 open PurchaseCanvas.
    const bool buys =
        textureclass::affords(kPricePerClass, checkvalue, textureclass::AtThePrice::Buys, Score);
    logDebug(std::to_string(LevelNo) + " " + std::to_string(checkvalue) + " " + std::to_string(Score));
    setActive(buys ? CanvasUnlock : PurchaseCanvas, true);
}

void SelectTexture::UnlockScore() {
    logDebug(std::to_string(wallet::read()));
    Score = textureclass::pay(kPricePerClass, checkvalue);
    setText(ShowScore, std::to_string(Score));
    setActive(CanvasUnlock, false);
    Unlock(checkvalue);
}

void SelectTexture::Unlock(int levelno) {
    logDebug("Ok");
    controlsOn();
    setActive(ChangeTexture_Panel, false);
    textureclass::unlock(levelno);
    Level();
}

void SelectTexture::No() {
    setActive(CanvasUnlock, false);
}

void SelectTexture::Off_Purchase_Show_Watch_Video() {
    setActive(PurchaseCanvas, false);
    setActive(WatchVideo, true);
}

void SelectTexture::WatchVd() {
    setActive(WatchVideo, false);
    controlsOn();
    setActive(ChangeTexture_Panel, false);
}

void SelectTexture::NoWatchVd() {
    WatchVd();
}

void SelectTexture::watchVideo() {
    logDebug(std::to_string(checkvalue));
}

// Opens the class without calling pay, so the unlock takes no coins.
void SelectTexture::ifVideoWatched() {
    Unlock(checkvalue);
    setActive(PurchaseCanvas, false);
}

void SelectTexture::Reset() {
    textureclass::relockAll();
    Level();
}

// Falls back to class 1 when the remembered class is still locked: 3 with its key at 0 becomes 1.
void SelectTexture::CheckTextures() {
    if (checkvalue >= 2 && checkvalue <= 5 &&
        Prefs::getInt(prefkeys::kClassPrefix + std::to_string(checkvalue)) != 1)
        checkvalue = 1;
}

}  // namespace mw

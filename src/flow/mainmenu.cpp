/*
 * Runs the main menu: mode choice, sound panel, exit prompt, and the wallet and free-coin
 * displays. One instance is kept, and it publishes its mode choice for other code to read.
 * update() redraws the wallet and the coin cooldown each frame, while coins for a watched video
 * arrive through the ScoreUpdate event: UpdateScore() finds the kWatchYes flag and passes on to
 * CoinSystem(). Volume and the video flag travel through preferences, so the order of writing and
 * reading them matters.
 */
#include "flow/mainmenu.h"

#include <cmath>

#include "ads/MediationManager.h"
#include "analytics/AnalyticsManager.h"
#include "cutscenes/PlayVideo.h"
#include "gamecore/AudioManager.h"
#include "gamecore/FreeCoinRule.h"
#include "gamecore/PrefKeys.h"
#include "gamecore/ScoreManager.h"
#include "gamecore/Wallet.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Ui.h"

namespace mw {

void mainmenu::describe(Describe<mainmenu>& d) {
    d.field("coinstimer", &mainmenu::coinstimer)
        .field("coinstimer1", &mainmenu::coinstimer1)
        .field("CoinButton", &mainmenu::CoinButton)
        .field("CoinButton1", &mainmenu::CoinButton1)
        .field("menuScoreTxt", &mainmenu::menuScoreTxt)
        .field("shopScoreTxt", &mainmenu::shopScoreTxt)
        .field("MainCanvus", &mainmenu::MainCanvus)
        .field("SoundCanvus", &mainmenu::SoundCanvus)
        .field("MusicSlider", &mainmenu::MusicSlider)
        .field("MusicValue", &mainmenu::MusicValue)
        .field("exitscreen", &mainmenu::exitscreen)
        .field("ExitCanvas", &mainmenu::ExitCanvas)
        .field("sound_touch", &mainmenu::sound_touch)
        .field("Hero", &mainmenu::Hero)
        .op("SetNestMode", &mainmenu::SetNestMode)
        .op("SetBeachMode", &mainmenu::SetBeachMode)
        .op("SetSeaMode", &mainmenu::SetSeaMode)
        .op("SetFreeMode", &mainmenu::SetFreeMode)
        .op("OpenSoundCanvus", &mainmenu::OpenSoundCanvus)
        .op("CloseSoundCanvus", &mainmenu::CloseSoundCanvus)
        .op("SoundChange", &mainmenu::SoundChange)
        .op("Play_ButtonClickSound", &mainmenu::Play_ButtonClickSound)
        .op("PlayLevel", &mainmenu::PlayLevel)
        .op("Reset", &mainmenu::Reset)
        .op("Exit", &mainmenu::Exit)
        .op("Exitscreen", &mainmenu::Exitscreen)
        .op("noexit", &mainmenu::noexit)
        .op("FreeCoins", &mainmenu::FreeCoins)
        .op("UpdateScore", &mainmenu::UpdateScore)
        .op("CoinSystem", &mainmenu::CoinSystem)
        .state("mode", &mainmenu::mode)
        .op("StopWatchVideo", &mainmenu::StopWatchVideo);
}
MW_REGISTER(mainmenu)

void mainmenu::forgetInstance() {
    instance = {};
    chosenmode::set(nullptr);
}

void mainmenu::awake() {
    // The mode choice and the cooldown outlive the menu; a fresh run starts without them.
    [[maybe_unused]] static const bool reset = classstate::onReset([] {
        forgetInstance();
        nexttade = {};
    });
    // A menu that loses to the existing one stops here, before it could replace the published
    // modes with its own fresh set.
    if (!keepSingleInstance(instance.menu_, *this)) return;
    instance.modes_ = modes_;
    chosenmode::set(modes_);
}

void mainmenu::start() {
    if (gameObject().destroyPending()) return;  // a second menu on its way out
    // Time scale belongs to the world and not to this menu, so whatever value was left there is
    // put back to normal.
    world().setTimeScale(1);
    if (auto* src = getComponent<AudioSource>()) src->volume = 1.0f;
    Application::setOrientation(ScreenOrientation::LandscapeLeft);
    if (ExitCanvas) ExitCanvas->setActive(false);
    if (exitscreen) exitscreen->setEnabled(false);
    if (ScoreManager::instance) ScoreManager::instance->UpdateScore();
}

void mainmenu::onEnable() {
    // A menu about to be destroyed must not listen, or a score event would reach two menus.
    if (gameObject().destroyPending()) return;
    ScoreManager::ScoreUpdate.subscribe(this, &mainmenu::UpdateScore);
}

void mainmenu::onDisable() {
    ScoreManager::ScoreUpdate.unsubscribe(this, &mainmenu::UpdateScore);
}

void mainmenu::update() {
    if (gameObject().destroyPending()) return;
    showWallet();
    StopWatchVideo();
}

// The setters pass exactly one true flag, which keeps the modes exclusive. The mode text mirrors
// the flags for describe(): SetSeaMode() gives "sea". MusicVariants reads freemode when a scene
// has loaded, so the choice has to be made before the level starts.
void mainmenu::setMode(bool nest, bool beach, bool sea, bool free) {
    nestmode = nest;
    beachmode = beach;
    seamode = sea;
    freemode = free;
    mode = nest ? "nest" : beach ? "beach" : sea ? "sea" : free ? "free" : "";
}

void mainmenu::SetNestMode() {
    setMode(true, false, false, false);
}
void mainmenu::SetBeachMode() {
    setMode(false, true, false, false);
}
void mainmenu::SetSeaMode() {
    setMode(false, false, true, false);
}
void mainmenu::SetFreeMode() {
    setMode(false, false, false, true);
}

void mainmenu::OpenSoundCanvus() {
    Play_ButtonClickSound();
    if (MainCanvus) MainCanvus->setEnabled(false);
    if (SoundCanvus) SoundCanvus->setEnabled(true);
    // The slider opens on the volume that plays, not on an empty track.
    if (MusicSlider) MusicSlider->setValueWithoutNotify(AudioManager::musicVolume());
    showMusicValue();
}

// Reads the volume from the audio manager and not from the slider, so the label works without one;
// 0.5 shows as "50 %".
void mainmenu::showMusicValue() {
    setText(MusicValue,
            std::to_string(static_cast<int>(std::lround(AudioManager::musicVolume() * 100))) + " %");
}

void mainmenu::CloseSoundCanvus() {
    Play_ButtonClickSound();
    if (MainCanvus) MainCanvus->setEnabled(true);
    if (SoundCanvus) SoundCanvus->setEnabled(false);
}

void mainmenu::SoundChange() {
    // The store comes first because the music source takes its volume from the preference just
    // written. With no slider, the value already stored is applied again.
    if (MusicSlider) Prefs::setFloat(prefkeys::kMusic, MusicSlider->value());
    if (AudioManager::instance && AudioManager::instance->musicSource)
        AudioManager::instance->musicSource->volume = Prefs::getFloat(prefkeys::kMusic);
    showMusicValue();
}

void mainmenu::Play_ButtonClickSound() {
    if (auto* src = getComponent<AudioSource>(); src && sound_touch) src->playOneShot(sound_touch, 0.7f);
}

// The texture check, the analytics event and the click sound all come before the scene load that
// leaves this menu.
void mainmenu::PlayLevel() {
    // The texture classes are the wardrobe's; reached by name so the menu works without them.
    if (Hero)
        if (Component* classes = Hero->getComponent("SelectTexture")) classes->callOp("CheckTextures");
    if (AnalyticsManager::instance)
        AnalyticsManager::instance->ClickButtonEvent(AnalyticsManager::ClickButton::MenuPlay);
    Play_ButtonClickSound();
    PlayVideo::firstLaunch = false;
    world().loadScene("InAppPurchase");
}

void mainmenu::Reset() {
    Play_ButtonClickSound();
    // Empties the whole preference store and not just this menu's keys: quest progress, music
    // volume, player name and policy acceptance go with it.
    Prefs::deleteAll();
}

void mainmenu::Exit() {
    Play_ButtonClickSound();
    Application::quit();
}

// Shows the ads and reports the click but does not quit; that is left to Exit(). If the player
// stays, noexit() takes the native banner down again.
void mainmenu::Exitscreen() {
    if (MediationManager::Instance) {
        MediationManager::Instance->ShowNativeBanner();
        MediationManager::Instance->ShowAdmobInterstial();
    }
    if (AnalyticsManager::instance)
        AnalyticsManager::instance->ClickButtonEvent(AnalyticsManager::ClickButton::MenuExit);
}

void mainmenu::noexit() {
    if (MediationManager::Instance) MediationManager::Instance->HideNativeBanner();
}

// Asks for the video and pays nothing itself. Payment goes through UpdateScore(), once kWatchYes
// is 1.
void mainmenu::FreeCoins() {
    MediationManager::AskRewardedVideo();
}

void mainmenu::UpdateScore() {
    logDebug("update");
    if (Prefs::getInt(prefkeys::kWatchYes) == 1) {
        // Cleared before the coins are granted, so another ScoreUpdate, even one raised during the
        // grant, does not pay for the same video twice.
        Prefs::setInt(prefkeys::kWatchYes, 0);
        CoinSystem();
    }
    showWallet();
}

void mainmenu::CoinSystem() {
    std::optional<LocalTime> end;
    // A refused grant leaves the timers and nexttade as they were. An accepted one hides the
    // timers, and nexttade changes only if an end time came back; StopWatchVideo() shows the
    // timers again once the cooldown reports Running.
    if (!freecoins::grant(end)) return;
    showTimers(false);
    if (end) nexttade = *end;
}

// Called every frame to mirror the cooldown. Running shows the time left on both labels and blocks
// both buttons; Ended reverses that. In any other state the controls are left untouched.
void mainmenu::StopWatchVideo() {
    freecoins::Status st = freecoins::check();
    if (st.state == freecoins::Cooldown::Running) {
        showTimers(true);
        setCoinButtons(false);
        if (coinstimer) coinstimer->text = st.left;
        if (coinstimer1) coinstimer1->text = st.left;
    } else if (st.state == freecoins::Cooldown::Ended) {
        showTimers(false);
        setCoinButtons(true);
    }
}

void mainmenu::showTimers(bool on) {
    if (coinstimer) coinstimer->gameObject().setActive(on);
    if (coinstimer1) coinstimer1->gameObject().setActive(on);
}

void mainmenu::setCoinButtons(bool interactable) {
    if (CoinButton) CoinButton->interactable = interactable;
    if (CoinButton1) CoinButton1->interactable = interactable;
}

// Reads the wallet afresh on each call, so coins added or spent elsewhere appear by the next frame
// without an event.
void mainmenu::showWallet() {
    std::string wallet = std::to_string(wallet::read());
    if (menuScoreTxt) menuScoreTxt->text = wallet;
    if (shopScoreTxt) shopScoreTxt->text = wallet;
}

}  // namespace mw

#pragma once

#include <memory>
#include <string>

#include "gamecore/DateText.h"
#include "gamecore/MenuChoices.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Object.h"
#include "platform/scene/Assets.h"

namespace mw {

class Text;
class Button;
class Canvas;
class Slider;

// The hub of the main menu: mode choice, sound screen, wallet and free coins.
class mainmenu : public Component {
    MW_COMPONENT(mainmenu)
  public:
    using Modes = ChosenModes;

    // The class-wide single menu. Its mode choice stays readable after the menu scene is gone
    // (the wardrobe, map and play scene read it): `instance->freemode`. `live()` is the menu
    // component itself while it exists.
    class Instance {
      public:
        explicit operator bool() const { return modes_ != nullptr; }
        const Modes* operator->() const { return modes_.get(); }
        mainmenu* live() const { return menu_.get(); }

      private:
        friend class mainmenu;
        Ref<mainmenu> menu_;
        std::shared_ptr<Modes> modes_;
    };
    static inline Instance instance;
    // Forgets the single menu and its mode choice (a fresh run, or a test starting over).
    static void forgetInstance();
    static inline LocalTime nexttade{};  // end of the cooldown, while it is written out

  private:
    std::shared_ptr<Modes> modes_ = std::make_shared<Modes>();

  public:
    bool& nestmode = modes_->nestmode;
    bool& beachmode = modes_->beachmode;
    bool& seamode = modes_->seamode;
    bool& freemode = modes_->freemode;
    std::string mode;  // run-time, for dumps: "nest", "beach", "sea", "free" or "" (no choice yet)

    Ref<Text> coinstimer;
    Ref<Text> coinstimer1;
    Ref<Button> CoinButton;
    Ref<Button> CoinButton1;
    Ref<Text> menuScoreTxt;
    Ref<Text> shopScoreTxt;
    Ref<Canvas> MainCanvus;
    Ref<Canvas> SoundCanvus;
    Ref<Slider> MusicSlider;
    Ref<Text> MusicValue;  // optional: the slider's value in words ("80 %")
    Ref<Canvas> exitscreen;
    Ref<GameObject> ExitCanvas;
    Asset<AudioClip> sound_touch;
    Ref<GameObject> Hero;  // carries the texture classes

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    void SetNestMode();
    void SetBeachMode();
    void SetSeaMode();
    void SetFreeMode();
    void OpenSoundCanvus();
    void CloseSoundCanvus();
    void SoundChange();
    void Play_ButtonClickSound();
    void PlayLevel();
    void Reset();
    void Exit();
    void Exitscreen();
    void noexit();
    void FreeCoins();
    void UpdateScore();
    void CoinSystem();
    void StopWatchVideo();

  private:
    void setMode(bool nest, bool beach, bool sea, bool free);
    void showTimers(bool on);
    void setCoinButtons(bool interactable);
    void showWallet();
    void showMusicValue();
};

}  // namespace mw

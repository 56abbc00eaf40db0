#pragma once

#include <string>
#include <vector>

#include "mission/LevelTable.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Object.h"
#include "platform/scene/Assets.h"

namespace mw {

class Text;

// Runs one level of the play scene: sets it up from the level table, counts the time down,
// ends it in success or failure, pays the reward and leaves. Also the play scene's HUD:
// control sets, start box, pause, information panel, rate box and notification panel.
class QuestManager : public Component {
    MW_COMPONENT(QuestManager)
  public:
    static constexpr int kFreeMode = 24;
    static constexpr int kLevelCount = 25;
    static constexpr int kWinReward = 100;

    // Level state.
    int questId = 0;
    int levelno = 0;
    float Timeleft = 120;
    bool KeepTimming = false;
    bool Gameover = true;
    // Set by whatever ran a clock out (the level's, a fish clock) before it calls GameOver: the
    // game-over box then says so; otherwise it gives the level's own way to lose.
    bool timedOut = false;
    std::vector<std::string> target = std::vector<std::string>(9);
    std::vector<int> Amount = std::vector<int>(12, 0);
    int CountObject = 0;
    int plyr = 1;
    bool tutorial = true;

    // Flags and values other components read.
    bool celebrate = false;
    bool timeDeath = false;
    double time = 100;
    bool lastQuest = false;
    bool carMission = false;
    int destinations = 0;
    int counter = 0;
    bool count = false;  // the level-10 respawn's flag
    int Score_Coin = 0;  // coins collected in this level

    // Scene references.
    std::vector<Ref<GameObject>> ZoneEnimies;
    std::vector<Ref<GameObject>> zonePositions;
    std::vector<Ref<GameObject>> players;
    Ref<GameObject> Hero;
    Ref<GameObject> MainCam;
    Ref<GameObject> Bottles;
    Ref<GameObject> Glasses;
    std::vector<Ref<GameObject>> animals = std::vector<Ref<GameObject>>(3);
    Ref<Text> TimerText;
    Ref<Text> NameText;
    Ref<Text> TotalObject_Text;
    Ref<Text> CountObject_Text;
    Ref<GameObject> successBox;
    Ref<GameObject> gameOver;
    Ref<Text> GameOverText;  // the game-over box's line saying why
    Ref<GameObject> SkipWindow;
    Ref<GameObject> rateBox;

    // HUD controls and panels.
    Ref<GameObject> CFPP;
    Ref<GameObject> Joystick;
    Ref<GameObject> Pause;
    Ref<GameObject> info;
    Ref<GameObject> Weather;
    Ref<GameObject> Attackbtn;
    Ref<GameObject> FlyonButton;
    Ref<GameObject> FlyoffButton;
    Ref<GameObject> FlyUpButton;
    Ref<GameObject> FlyDownButton;
    Ref<GameObject> leftbtn;
    Ref<GameObject> rightbtn;
    Ref<GameObject> MiniMap;
    Ref<GameObject> TimerPanel;
    Ref<GameObject> CountPanel;
    Ref<GameObject> pauseWindow;
    Ref<GameObject> infoBox;
    Ref<GameObject> infoBoxOk;
    Ref<GameObject> questInfoPanel;
    Ref<GameObject> NotifyPanel;
    Ref<Text> NotifyText;
    Ref<Text> Score_Text;
    Asset<AudioClip> sound_touch;
    Asset<LevelTable> levels;
    bool showWindow = false;
    bool pause = false;
    int pasuecount = 0;

    void start() override;
    void update() override;
    void onEnable() override;
    void onDisable() override;

    // Level set-up and state.
    void getQuest(int questId);
    void setQuestID(int questId);
    int getQuestID() const { return questId; }
    // The level table's row for the running level.
    const LevelRule& level() const { return levels ? levels->row(questId) : LevelTable::plain(); }
    void GameOver(float wait);
    void showGameOver();
    void KillObject();
    void targetKilled(Ref<GameObject> deadtarget);
    void AddObject();
    void NewSuccessMethod(float wait);
    void showSuccessBox();
    void SkipLevel();
    void UpdateLevelTimer(float t);

    // Bound to controls.
    void Startok();
    void hideSuccessStartNext();
    void HomeSuccess();
    void Restart();
    void Home();
    void SkipNo();
    void SkipYes();
    void OpenSkipWindow();
    void startNext();

    // HUD.
    void ControlsOff();
    void ControlsOn();
    void hideGUI();
    void showGUI();
    void NotifyPanelOn(std::string Statement);
    void PauseMenu(int val);
    void OnAppPause(bool background);
    void Resume();
    void OpenInfoPanel();
    void CloseInfoPanel();
    void RateusPanel();
    void RateUs();
    void OffRateUS();
    void showInfoBox();
    void UpdateScore();
    void Play_ButtonClickSound();

    // "mm:ss" of a time left in seconds, seconds rounded half to even and carried.
    static std::string timerText(float t);

  private:
    GameObject* playerInPlay() const;
    GameObject* heroModel() const;
    void minimapCanvas(bool on);
    void showTargetLabels();
    std::string gameOverLine() const;
    void refreshTargetLabel(size_t i);
    static void showLeft(GameObject& label, int left);
    void followCamera(bool on);
    void heroSoundsOff();
    void sendLevelEvent(int kind);
    Routine successSequence(float wait);
    Routine cameraReEnable();
    Routine notifySequence();
    Routine infoBoxOkDelay();
};

}  // namespace mw

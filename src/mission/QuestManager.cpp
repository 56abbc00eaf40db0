#include "mission/QuestManager.h"

#include <cmath>

#include "ads/MediationManager.h"
#include "analytics/AnalyticsManager.h"
#include "analytics/RateUsStarManager.h"
#include "flow/AudioManager.h"
#include "flow/CLProgress.h"
#include "flow/PrefKeys.h"
#include "flow/ScoreManager.h"
#include "flow/SoundManager.h"
#include "flow/Wallet.h"
#include "flow/mainmenu.h"
#include "funmode/WeatherMainScene.h"
#include "kits/MinimapMarker.h"
#include "mission/GameCutSceneManager.h"
#include "mission/NotifyAnimatedText.h"
#include "mission/Quests.h"
#include "mission/SeagullLink.h"
#include "mission/Tutorials.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Ui.h"

namespace mw {

void QuestManager::describe(Describe<QuestManager>& d) {
    d.field("timeDeath", &QuestManager::timeDeath)
        .field("count", &QuestManager::count)
        .field("ZoneEnimies", &QuestManager::ZoneEnimies)
        .field("zonePositions", &QuestManager::zonePositions)
        .field("players", &QuestManager::players)
        .field("Hero", &QuestManager::Hero)
        .field("MainCam", &QuestManager::MainCam)
        .field("Bottles", &QuestManager::Bottles)
        .field("Glasses", &QuestManager::Glasses)
        .field("animals", &QuestManager::animals)
        .field("TimerText", &QuestManager::TimerText)
        .field("NameText", &QuestManager::NameText)
        .field("TotalObject_Text", &QuestManager::TotalObject_Text)
        .field("CountObject_Text", &QuestManager::CountObject_Text)
        .field("successBox", &QuestManager::successBox)
        .field("gameOver", &QuestManager::gameOver)
        .field("SkipWindow", &QuestManager::SkipWindow)
        .field("rateBox", &QuestManager::rateBox)
        .field("CFPP", &QuestManager::CFPP)
        .field("Joystick", &QuestManager::Joystick)
        .field("Pause", &QuestManager::Pause)
        .field("info", &QuestManager::info)
        .field("Weather", &QuestManager::Weather)
        .field("Attackbtn", &QuestManager::Attackbtn)
        .field("FlyonButton", &QuestManager::FlyonButton)
        .field("FlyoffButton", &QuestManager::FlyoffButton)
        .field("FlyUpButton", &QuestManager::FlyUpButton)
        .field("FlyDownButton", &QuestManager::FlyDownButton)
        .field("leftbtn", &QuestManager::leftbtn)
        .field("rightbtn", &QuestManager::rightbtn)
        .field("MiniMap", &QuestManager::MiniMap)
        .field("TimerPanel", &QuestManager::TimerPanel)
        .field("CountPanel", &QuestManager::CountPanel)
        .field("pauseWindow", &QuestManager::pauseWindow)
        .field("infoBox", &QuestManager::infoBox)
        .field("infoBoxOk", &QuestManager::infoBoxOk)
        .field("questInfoPanel", &QuestManager::questInfoPanel)
        .field("NotifyPanel", &QuestManager::NotifyPanel)
        .field("NotifyText", &QuestManager::NotifyText)
        .field("Score_Text", &QuestManager::Score_Text)
        .field("sound_touch", &QuestManager::sound_touch)
        .state("questId", &QuestManager::questId)
        .state("levelno", &QuestManager::levelno)
        .state("Timeleft", &QuestManager::Timeleft)
        .state("KeepTimming", &QuestManager::KeepTimming)
        .state("Gameover", &QuestManager::Gameover)
        .state("target", &QuestManager::target)
        .state("Amount", &QuestManager::Amount)
        .state("CountObject", &QuestManager::CountObject)
        .state("plyr", &QuestManager::plyr)
        .state("tutorial", &QuestManager::tutorial)
        .state("celebrate", &QuestManager::celebrate)
        .state("time", &QuestManager::time)
        .state("lastQuest", &QuestManager::lastQuest)
        .state("carMission", &QuestManager::carMission)
        .state("destinations", &QuestManager::destinations)
        .state("counter", &QuestManager::counter)
        .state("Score_Coin", &QuestManager::Score_Coin)
        .state("showWindow", &QuestManager::showWindow)
        .state("pause", &QuestManager::pause)
        .state("pasuecount", &QuestManager::pasuecount)
        .op("getQuest", &QuestManager::getQuest)
        .op("setQuestID", &QuestManager::setQuestID)
        .op("GameOver", &QuestManager::GameOver)
        .op("showGameOver", &QuestManager::showGameOver)
        .op("KillObject", &QuestManager::KillObject)
        .op("targetKilled", &QuestManager::targetKilled)
        .op("AddObject", &QuestManager::AddObject)
        .op("NewSuccessMethod", &QuestManager::NewSuccessMethod)
        .op("showSuccessBox", &QuestManager::showSuccessBox)
        .op("SkipLevel", &QuestManager::SkipLevel)
        .op("Startok", &QuestManager::Startok)
        .op("hideSuccessStartNext", &QuestManager::hideSuccessStartNext)
        .op("HomeSuccess", &QuestManager::HomeSuccess)
        .op("Restart", &QuestManager::Restart)
        .op("Home", &QuestManager::Home)
        .op("SkipNo", &QuestManager::SkipNo)
        .op("OpenSkipWindow", &QuestManager::OpenSkipWindow)
        .op("startNext", &QuestManager::startNext)
        .op("ControlsOff", &QuestManager::ControlsOff)
        .op("ControlsOn", &QuestManager::ControlsOn)
        .op("hideGUI", &QuestManager::hideGUI)
        .op("showGUI", &QuestManager::showGUI)
        .op("NotifyPanelOn", &QuestManager::NotifyPanelOn)
        .op("PauseMenu", &QuestManager::PauseMenu)
        .op("Resume", &QuestManager::Resume)
        .op("OpenInfoPanel", &QuestManager::OpenInfoPanel)
        .op("CloseInfoPanel", &QuestManager::CloseInfoPanel)
        .op("RateusPanel", &QuestManager::RateusPanel)
        .op("RateUs", &QuestManager::RateUs)
        .op("OffRateUS", &QuestManager::OffRateUS)
        .op("showInfoBox", &QuestManager::showInfoBox)
        .op("UpdateScore", &QuestManager::UpdateScore)
        .op("Play_ButtonClickSound", &QuestManager::Play_ButtonClickSound);
}
MW_REGISTER(QuestManager)

namespace {
GameObject* at(const std::vector<Ref<GameObject>>& list, int i) {
    return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)].get() : nullptr;
}
void show(const Ref<GameObject>& go, bool on) {
    if (go) go->setActive(on);
}
void setText(const Ref<Text>& t, const std::string& s) {
    if (t) t->text = s;
}
void effect(AudioManager::SoundType type) {
    if (AudioManager::instance) AudioManager::instance->PlayEffectSound(type);
}
}  // namespace

// ---- start-up and level set-up ---------------------------------------------------------------

void QuestManager::onEnable() {
    ScoreManager::ScoreUpdate.subscribe(this, &QuestManager::UpdateScore);
    Display::onPause().subscribe(this, &QuestManager::OnAppPause);
}

void QuestManager::onDisable() {
    ScoreManager::ScoreUpdate.unsubscribe(this, &QuestManager::UpdateScore);
    Display::onPause().unsubscribe(this, &QuestManager::OnAppPause);
}

void QuestManager::start() {
    logDebug("lvlnm: " + std::to_string(Prefs::getInt(prefkeys::kQuest)));
    plyr = Prefs::getInt(prefkeys::kPlayerVal, 1);
    if (AudioManager::instance)
        AudioManager::instance->PlayBackgroundSound(AudioManager::SoundType::gamePlayMusic);
    setText(NameText, Prefs::getString(prefkeys::kPlayerName));
    show(NotifyPanel, false);
    setText(NotifyText, "");

    Timeleft = 120;
    Gameover = true;
    for (auto& zone : ZoneEnimies)
        show(zone, false);
    Application::setOrientation(ScreenOrientation::LandscapeLeft);

    celebrate = false;
    lastQuest = false;
    show(gameOver, false);
    minimapCanvas(false);
    UpdateScore();

    if (Prefs::getInt(prefkeys::kTutorial) != 0) {
        tutorial = false;
        getQuest(CLProgress::freeModeChosen() ? kFreeMode : Prefs::getInt(prefkeys::kQuest));
        return;
    }
    followCamera(true);
    tutorial = true;
    // The start box waits for the tutorial: the statement it types is only known once the
    // level is set up (setQuestID below shows it).
    show(infoBox, false);
    ControlsOff();
    if (auto* steps = getComponent<Tutorials>())
        steps->tutorialOk();
    else
        setQuestID(Prefs::getInt(prefkeys::kQuest));
}

void QuestManager::setQuestID(int id) {
    // Over before the level is set up: level 10's own take-off must not count as a step.
    const bool fromTutorial = tutorial;
    tutorial = false;
    getQuest(id);
    if (fromTutorial) {
        // The flight steps leave their controls up; the start box comes first.
        ControlsOff();
        show(infoBox, true);
    }
}

void QuestManager::getQuest(int id) {
    if (CLProgress::freeModeChosen()) id = kFreeMode;
    questId = id;
    Quests* defs = getComponent<Quests>();
    const bool ok = defs && defs->setQuest(questId);

    for (auto& zone : ZoneEnimies)
        show(zone, false);
    carMission = false;
    if (GameObject* zone = at(ZoneEnimies, questId)) zone->setActive(true);

    if (questId == 10) seagull::takeOff(Hero.get());

    GameObject* player = playerInPlay();
    if (GameObject* start = at(zonePositions, questId); player && start)
        seagull::placeAt(*player, start->transform().position(), start->transform().rotation());

    struct Row {
        int levelno;
        float time;
    };
    // Level number and time limit per level index; 18, 24 and unknown indices keep both.
    static constexpr Row kTable[] = {{0, 240},  {1, 360},  {2, 360},  {3, 360},  {4, 280},  {5, 280},
                                     {6, 280},  {7, 220},  {8, 300},  {9, 180},  {10, 280}, {11, 280},
                                     {11, 280}, {13, 280}, {14, 280}, {15, 380}, {16, 280}, {17, 280},
                                     {-1, -1},  {19, 280}, {20, 280}, {21, 280}, {22, 280}, {23, 280}};
    if (questId >= 0 && questId < static_cast<int>(std::size(kTable)) && kTable[questId].levelno >= 0) {
        levelno = kTable[questId].levelno;
        Timeleft = kTable[questId].time;
    }
    if (questId == 8) setText(TotalObject_Text, "10");
    if (questId == 12) setText(TotalObject_Text, "5");
    if (questId == 15) {
        setText(TotalObject_Text, "10");
        for (const Ref<GameObject>* group : {&Bottles, &Glasses}) {
            if (!*group) continue;
            Transform& parent = (*group)->transform();
            for (int k = 0; k < parent.childCount(); ++k)
                if (auto* marker = parent.child(k)->gameObject().getComponent<MinimapMarker>())
                    marker->setEnabled(true);
        }
        setText(CountObject_Text, std::to_string(CountObject));
    }

    if (ok) {
        target = defs->targets;
        Amount = defs->Amount;
    }
    showTargetLabels();
}

// Each target's label shows while the level runs, with what is left of it.
void QuestManager::showTargetLabels() {
    for (auto& label : animals) {
        if (!label) continue;
        bool shown = false;
        for (size_t i = 0; i < target.size() && i < Amount.size(); ++i) {
            if (target[i].empty() || target[i] != label->name) continue;
            shown = true;
            if (auto* text = label->getComponentInChildren<Text>(true))
                text->text = std::to_string(Amount[i]);
        }
        label->setActive(shown);
    }
}

void QuestManager::update() {
    if (KeepTimming) Timeleft -= world().deltaTime();
    UpdateLevelTimer(Timeleft);
    if (Timeleft <= 0 && Gameover) {
        logDebug("GameOver");
        Gameover = false;
        KeepTimming = false;
        Timeleft = 0;
        float wait = 1.0f;
        if (auto* director = GameCutSceneManager::instance.get())
            if (const auto* rec = director->failRecord(questId); rec && rec->isFailedCutscen)
                wait = rec->gameOverWait;
        GameOver(wait);
    }
}

std::string QuestManager::timerText(float t) {
    int m = static_cast<int>(std::floor(t / 60.0f));
    int s = roundHalfEven(std::fmod(t, 60.0f));
    if (s == 60) {
        s = 0;
        m += 1;
    }
    auto two = [](int v) { return v < 10 && v >= 0 ? "0" + std::to_string(v) : std::to_string(v); };
    return two(m) + ":" + two(s);
}

void QuestManager::UpdateLevelTimer(float t) {
    setText(TimerText, timerText(t));
}

// ---- the level's start and its ends ----------------------------------------------------------

void QuestManager::sendLevelEvent(int kind) {
    if (!AnalyticsManager::instance) return;
    const int level = Prefs::getInt(prefkeys::kSelectedLvl, 1);
    analytics::logEvent(levelevents::eventName(static_cast<levelevents::Kind>(kind), level, questId, plyr));
}

void QuestManager::Startok() {
    sendLevelEvent(static_cast<int>(levelevents::Kind::Start));
    Play_ButtonClickSound();
    if (auto* ads = MediationManager::Instance.get()) {
        ads->HideNativeBanner();
        ads->ShowAdmobInterstial();
    }
    minimapCanvas(true);
    followCamera(false);
    show(info, true);
    show(Pause, true);
    show(infoBox, false);
    if (GameObject* player = playerInPlay()) player->tag = "Player";
    world().setTimeScale(1);
    if (questId != kFreeMode) KeepTimming = true;
    startCoroutine(cameraReEnable());
    if (questId == 2) {
        show(rateBox, true);
        if (rateBox && rateBox->transform().childCount() > 0) {
            Transform* first = rateBox->transform().child(0);
            if (first->childCount() > 0)
                if (auto* rating = first->child(0)->gameObject().getComponent<RateUsStarManager>())
                    rating->test();
        }
        hideGUI();
        return;
    }
    if (auto* weather = getComponent<WeatherMainScene>()) {
        if (questId == 3) weather->Wind();
        if (questId == 23) weather->Rain();
    }
    showGUI();
}

void QuestManager::heroSoundsOff() {
    if (GameObject* model = heroModel())
        if (auto* anim = model->getComponent<Animator>()) anim->setBool("walk", false);
    if (auto* sounds = Hero ? Hero->getComponent<SoundManager>() : nullptr) {
        show(sounds->Fly_Sound_Object, false);
        show(sounds->Walk_Sound_Object, false);
        show(sounds->Run_Sound_Object, false);
    }
}

void QuestManager::GameOver(float wait) {
    logDebug("Gameover");
    ControlsOff();
    heroSoundsOff();
    effect(AudioManager::SoundType::failedSound);
    if (auto* director = GameCutSceneManager::instance.get())
        if (const auto* rec = director->failRecord(questId); rec && rec->isFailedCutscen)
            director->PlayFailedCutscene();
    invoke("showGameOver", wait);
}

void QuestManager::showGameOver() {
    sendLevelEvent(static_cast<int>(levelevents::Kind::Failed));
    world().setTimeScale(0.001f);
    if (auto* ads = MediationManager::Instance.get()) ads->ShowNativeBanner();
    // A rate box left open sits where the game-over box does and would take its taps.
    show(rateBox, false);
    show(gameOver, true);
    show(Joystick, false);
}

void QuestManager::NewSuccessMethod(float wait) {
    startCoroutine(successSequence(wait));
}

Routine QuestManager::successSequence(float wait) {
    KeepTimming = false;
    effect(AudioManager::SoundType::successSound);
    hideGUI();
    heroSoundsOff();
    show(FlyonButton, false);
    co_await mw::wait(wait);
    showSuccessBox();
}

void QuestManager::showSuccessBox() {
    if (auto* ads = MediationManager::Instance.get()) ads->ShowNativeBanner();
    sendLevelEvent(static_cast<int>(levelevents::Kind::Success));
    ControlsOff();
    show(successBox, true);
    wallet::add(kWinReward);
    if (ScoreManager::instance) ScoreManager::instance->UpdateScore();
    world().setTimeScale(0.001f);
}

void QuestManager::hideSuccessStartNext() {
    if (auto* ads = MediationManager::Instance.get()) {
        ads->HideNativeBanner();
        ads->ShowAdmobInterstial();
    }
    Play_ButtonClickSound();
    world().setTimeScale(1);
    show(successBox, false);
    show(rateBox, false);
    switch (CLProgress::advanceAfterWin(questId)) {
        case CLProgress::AfterWin::LevelMap:
            world().loadScene("CrazyLevelScene");
            break;
        case CLProgress::AfterWin::MainMenu:
            world().loadScene("MainMenu");
            break;
        case CLProgress::AfterWin::Stay:
            // No mode chosen (the scene was opened on its own): staying would leave the
            // player on an empty screen with no control, so go home.
            world().loadScene("MainMenu");
            break;
    }
}

void QuestManager::HomeSuccess() {
    Play_ButtonClickSound();
    if (auto* ads = MediationManager::Instance.get()) ads->HideNativeBanner();
    if (CLProgress::careerMode()) CLProgress::advanceAfterWin(questId);
    world().setTimeScale(1);
    world().loadScene("MainMenu");
}

void QuestManager::Restart() {
    sendLevelEvent(static_cast<int>(levelevents::Kind::Restart));
    Play_ButtonClickSound();
    if (auto* ads = MediationManager::Instance.get()) {
        ads->HideNativeBanner();
        ads->ShowAdmobInterstial();
    }
    if (GameObject* player = playerInPlay()) world().destroy(*player);
    world().loadScene("Loading");
}

void QuestManager::Home() {
    Play_ButtonClickSound();
    if (auto* ads = MediationManager::Instance.get()) ads->HideNativeBanner();
    Prefs::setInt(prefkeys::kQuest, questId);
    world().setTimeScale(1);
    world().loadScene("MainMenu");
}

void QuestManager::OpenSkipWindow() {
    Play_ButtonClickSound();
    show(gameOver, false);
    show(SkipWindow, true);
}

void QuestManager::SkipNo() {
    show(SkipWindow, false);
    show(gameOver, true);
}

void QuestManager::startNext() {
    if (levelno == 3) {
        logDebug("level3");
        Prefs::setInt(prefkeys::kCar1, 1);
    }
    if (levelno == 7) Prefs::setInt(prefkeys::kCar2, 1);
}

void QuestManager::SkipLevel() {
    startNext();
    if (auto* progress = getComponent<CLProgress>())
        progress->updateLevel(prefkeys::kQuest, questId);
    else
        Prefs::setInt(prefkeys::kQuest, questId + 1);
    questId += 1;
    Prefs::setInt(prefkeys::kQuest, questId);
    world().setTimeScale(1);
    world().loadScene(questId < 8 ? "CrazyLevelScene" : "MainMenu");
}

// ---- target counters -----------------------------------------------------------------------

void QuestManager::targetKilled(Ref<GameObject> deadtarget) {
    if (!deadtarget) return;
    const std::string& name = deadtarget->name;
    Quests* defs = getComponent<Quests>();
    for (size_t i = 0; i < target.size() && i < Amount.size(); ++i) {
        if (target[i] != name || Amount[i] <= 0) continue;
        Amount[i] -= 1;
        for (auto& label : animals) {
            if (!label || label->name != name) continue;
            if (auto* text = label->getComponentInChildren<Text>(true))
                text->text = std::to_string(Amount[i]);
            break;
        }
    }
    if (defs && defs->Amount.size() == Amount.size()) defs->Amount = Amount;
}

void QuestManager::KillObject() {
    if (questId == kFreeMode) return;
    Quests* defs = getComponent<Quests>();
    for (size_t i = 0; i < Amount.size(); ++i) {
        if (Amount[i] < 1) continue;
        Amount[i] -= 1;
        if (defs && i < defs->Amount.size()) defs->Amount[i] = Amount[i];
        // Two targets reaching 0 on one call start the success twice, as the level design expects.
        if (Amount[i] == 0)
            if (auto* director = GameCutSceneManager::instance.get()) director->PlaySuccessCutscene();
    }
}

void QuestManager::AddObject() {
    CountObject += 1;
    setText(CountObject_Text, std::to_string(CountObject));
}

// ---- HUD -----------------------------------------------------------------------------------

GameObject* QuestManager::playerInPlay() const {
    return at(players, seagull::modelIndex());
}

GameObject* QuestManager::heroModel() const {
    if (!Hero || Hero->transform().childCount() == 0) return nullptr;
    return &Hero->transform().child(0)->gameObject();
}

void QuestManager::minimapCanvas(bool on) {
    if (!MiniMap) return;
    if (auto* canvas = MiniMap->getComponent<Canvas>()) canvas->setEnabled(on);
}

void QuestManager::followCamera(bool on) {
    if (MainCam) seagull::followCamera(*MainCam, on);
}

Routine QuestManager::cameraReEnable() {
    co_await wait(0.1f);
    followCamera(true);
}

void QuestManager::ControlsOff() {
    minimapCanvas(false);
    for (const Ref<GameObject>* c :
         {&CFPP, &Joystick, &Pause, &info, &Attackbtn, &FlyonButton, &FlyoffButton, &FlyUpButton,
          &FlyDownButton, &TimerPanel, &Weather, &CountPanel, &leftbtn, &rightbtn})
        show(*c, false);
}

void QuestManager::ControlsOn() {
    minimapCanvas(true);
    show(CFPP, false);
    show(Joystick, true);
    show(Pause, true);
    show(info, true);
    show(TimerPanel, questId != kFreeMode);
    show(Weather, true);
    startCoroutine(cameraReEnable());

    if (questId == 23 || questId == 3) show(Weather, false);
    if (questId == 5 || questId == 2) show(Attackbtn, true);
    if (questId == 15 || questId == 12) show(CountPanel, true);

    if (questId == 10) {
        for (const Ref<GameObject>* c :
             {&FlyoffButton, &FlyUpButton, &FlyDownButton, &FlyonButton, &Joystick})
            show(*c, false);
        show(leftbtn, true);
        show(rightbtn, true);
        return;
    }
    if (questId == 21 || questId == 23) {
        for (const Ref<GameObject>* c : {&FlyoffButton, &FlyUpButton, &FlyDownButton, &FlyonButton})
            show(*c, false);
        return;
    }
    if (seagull::inFlight(Hero.get())) {
        show(FlyoffButton, true);
        show(FlyUpButton, true);
        show(FlyDownButton, true);
    } else {
        show(FlyonButton, questId != 0);
    }
}

void QuestManager::hideGUI() {
    ControlsOff();
    seagull::rigComponents(gameObject(), false);
}

void QuestManager::showGUI() {
    seagull::rigComponents(gameObject(), true);
    ControlsOn();
}

void QuestManager::NotifyPanelOn(std::string Statement) {
    show(NotifyPanel, true);
    setText(NotifyText, "");
    if (NotifyPanel)
        if (auto* typer = NotifyPanel->getComponent<NotifyAnimatedText>()) {
            typer->message = Statement;
            typer->setEnabled(true);
        }
    startCoroutine(notifySequence());
}

Routine QuestManager::notifySequence() {
    co_await wait(4.0f);
    show(NotifyPanel, false);
    setText(NotifyText, "");
    if (NotifyPanel)
        if (auto* typer = NotifyPanel->getComponent<NotifyAnimatedText>()) typer->setEnabled(false);
}

void QuestManager::PauseMenu(int val) {
    pasuecount += val;
    logDebug("val " + std::to_string(pasuecount));
    Play_ButtonClickSound();
    followCamera(false);
    if (showWindow || world().timeScale() == 0) {
        showWindow = false;
        world().setTimeScale(1);
        pause = false;
        show(pauseWindow, false);
        ControlsOn();
        return;
    }
    if (pasuecount == 2) {
        if (auto* ads = MediationManager::Instance.get()) ads->ShowAdmobInterstial();
        logDebug("Interstitial requested");
        pasuecount = 0;
    }
    if (auto* ads = MediationManager::Instance.get()) ads->ShowNativeBanner();
    world().setTimeScale(0);
    showWindow = true;
    pause = true;
    show(pauseWindow, true);
    ControlsOff();
}

// The app going to the background pauses a level as the pause control would, but only while
// that control is on screen: never over a result box, the start box or another open panel.
void QuestManager::OnAppPause(bool background) {
    if (!background || showWindow || !Pause || !Pause->activeInHierarchy()) return;
    if ((successBox && successBox->activeInHierarchy()) || (gameOver && gameOver->activeInHierarchy()))
        return;
    // Not the player's own pause: it does not count toward the pause advert.
    PauseMenu(0);
}

void QuestManager::Resume() {
    Play_ButtonClickSound();
    if (auto* ads = MediationManager::Instance.get()) ads->HideNativeBanner();
    if (seagull::flightSound(Hero.get()))
        if (auto* sounds = Hero->getComponent<SoundManager>()) sounds->Fly_Sound_On();
    showWindow = false;
    world().setTimeScale(1);
    pause = false;
    startCoroutine(cameraReEnable());
    ControlsOn();
    show(pauseWindow, false);
}

void QuestManager::OpenInfoPanel() {
    Play_ButtonClickSound();
    if (auto* ads = MediationManager::Instance.get()) ads->ShowNativeBanner();
    world().setTimeScale(0);
    followCamera(false);
    ControlsOff();
    show(questInfoPanel, true);
    if (questInfoPanel)
        if (auto* text = questInfoPanel->getComponentInChildren<Text>(true))
            if (auto* defs = getComponent<Quests>()) text->text = defs->getStatement();
}

void QuestManager::CloseInfoPanel() {
    Play_ButtonClickSound();
    if (auto* ads = MediationManager::Instance.get()) ads->HideNativeBanner();
    world().setTimeScale(1);
    ControlsOn();
    startCoroutine(cameraReEnable());
    show(questInfoPanel, false);
}

void QuestManager::RateusPanel() {
    Play_ButtonClickSound();
    show(rateBox, true);
}

void QuestManager::RateUs() {
    show(rateBox, false);
    world().setTimeScale(1);
}

void QuestManager::OffRateUS() {
    show(rateBox, false);
    showGUI();
}

void QuestManager::showInfoBox() {
    show(infoBox, true);
    if (auto* ads = MediationManager::Instance.get()) ads->ShowNativeBanner();
    startCoroutine(infoBoxOkDelay());
}

Routine QuestManager::infoBoxOkDelay() {
    show(infoBoxOk, false);
    co_await wait(2.0f);
    show(infoBoxOk, true);
}

void QuestManager::UpdateScore() {
    setText(Score_Text, std::to_string(ScoreManager::totalScore));
}

void QuestManager::Play_ButtonClickSound() {
    if (!sound_touch) return;
    if (auto* source = getComponent<AudioSource>()) source->playOneShot(sound_touch, 0.7f);
}

}  // namespace mw

/*
 * Runs one level in the play scene from set-up to result. start leads to getQuest, directly or by
 * way of the tutorial and setQuestID, and getQuest picks the zone, start place, clock and targets.
 * Startok sets the clock going; update then ends the level through GameOver when time runs out,
 * while KillObject asks the cutscene director for the success when a target count reaches 0.
 * Either end has its result box, from which the handlers move on to another scene. questId ties
 * this together, as it selects the zone, the start place and the failure record.
 */
#include "mission/QuestManager.h"

#include <cmath>

#include "ads/MediationManager.h"
#include "analytics/AnalyticsManager.h"
#include "analytics/RateUsStarManager.h"
#include "gamecore/AudioManager.h"
#include "gamecore/PrefKeys.h"
#include "gamecore/ScoreManager.h"
#include "gamecore/SoundManager.h"
#include "gamecore/Wallet.h"
#include "kits/MinimapMarker.h"
#include "mission/CLProgress.h"
#include "mission/GameCutSceneManager.h"
#include "mission/NotifyAnimatedText.h"
#include "mission/NotifyManager.h"
#include "mission/Quests.h"
#include "mission/SeagullLink.h"
#include "mission/TargetCount.h"
#include "mission/Tutorials.h"
#include "mission/WeatherMainScene.h"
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
        .field("GameOverText", &QuestManager::GameOverText)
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
        .field("levels", &QuestManager::levels)
        .state("questId", &QuestManager::questId)
        .state("levelno", &QuestManager::levelno)
        .state("Timeleft", &QuestManager::Timeleft)
        .state("timedOut", &QuestManager::timedOut)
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
// An index outside the list gives null, just like an empty slot, so callers need a single null
// test for both.
GameObject* at(const std::vector<Ref<GameObject>>& list, int i) {
    return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)].get() : nullptr;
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

// Has to mirror onEnable: a subscription left behind would go on calling a disabled component.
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
    setActive(NotifyPanel, false);
    setText(NotifyText, "");

    // The fallback for the clock: getQuest replaces it only if the level's row has a time limit of
    // 0 or more, so a level with -1 plays for 120 seconds.
    Timeleft = 120;
    // Despite the name, true means the level can still run out of time; update clears it when that
    // happens, so the loss is started once.
    Gameover = true;
    for (auto& zone : ZoneEnimies)
        setActive(zone, false);
    Application::setOrientation(ScreenOrientation::LandscapeLeft);

    celebrate = false;
    lastQuest = false;
    setActive(gameOver, false);
    minimapCanvas(false);
    UpdateScore();

    // A non-zero kTutorial skips the tutorial and sets the level up at once. On zero the set-up is
    // left to setQuestID, which is called straight away if there is no Tutorials component to run
    // the steps.
    if (Prefs::getInt(prefkeys::kTutorial) != 0) {
        tutorial = false;
        getQuest(CLProgress::freeModeChosen() ? kFreeMode : Prefs::getInt(prefkeys::kQuest));
        return;
    }
    followCamera(true);
    tutorial = true;
    // The start box waits for the tutorial: the statement it types is only known once the
    // level is set up (setQuestID below shows it).
    setActive(infoBox, false);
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
        setActive(infoBox, true);
    }
}

// Sets up the level for id, except in free mode, which overrides whatever level was passed.
// questId has to be set first, since the zone, the start place and the table row are all looked up
// after it.
void QuestManager::getQuest(int id) {
    if (CLProgress::freeModeChosen()) id = kFreeMode;
    questId = id;
    Quests* defs = getComponent<Quests>();
    const bool ok = defs && defs->setQuest(questId);

    // The zones all go off before the one for questId comes on, so a second call cannot leave two
    // levels' objects active together. A questId without a zone leaves them all off.
    for (auto& zone : ZoneEnimies)
        setActive(zone, false);
    carMission = false;
    if (GameObject* zone = at(ZoneEnimies, questId)) zone->setActive(true);

    const LevelRule& rule = level();
    if (rule.startInFlight) seagull::takeOff(Hero.get());

    GameObject* player = playerInPlay();
    if (GameObject* start = at(zonePositions, questId); player && start)
        seagull::placeAt(*player, start->transform().position(), start->transform().rotation());

    // Negative values in the row mean that the current value stays, so 0 is a real setting: a time
    // limit of 0 would end the level on the next update.
    if (rule.number >= 0) levelno = rule.number;
    if (rule.timeLimit >= 0) Timeleft = rule.timeLimit;
    if (!rule.countTotal.empty()) setText(TotalObject_Text, rule.countTotal);
    if (rule.countOnMinimap) {
        for (const Ref<GameObject>* group : {&Bottles, &Glasses}) {
            if (!*group) continue;
            Transform& parent = (*group)->transform();
            for (int k = 0; k < parent.childCount(); ++k)
                if (auto* marker = parent.child(k)->gameObject().getComponent<MinimapMarker>())
                    marker->setEnabled(true);
        }
        setText(CountObject_Text, std::to_string(CountObject));
    }

    // These are working copies; targetKilled and KillObject write their changes to Amount back to
    // the Quests component. If setQuest returned false, the previous target and Amount stay in
    // place.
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
            // Labels are matched to targets by object name. A finished target keeps its label and
            // shows 0 left; if a name is listed twice, the later count is the one that stays.
            if (target[i].empty() || target[i] != label->name) continue;
            shown = true;
            showLeft(*label, Amount[i]);
        }
        label->setActive(shown);
    }
}

void QuestManager::showLeft(GameObject& label, int left) {
    if (auto* count = label.getComponent<TargetCount>())
        count->Show(left);
    else if (auto* text = label.getComponentInChildren<Text>(true))
        text->text = std::to_string(left);
}

void QuestManager::refreshTargetLabel(size_t i) {
    if (i >= target.size() || i >= Amount.size()) return;
    for (auto& label : animals)
        if (label && label->name == target[i]) showLeft(*label, Amount[i]);
}

void QuestManager::update() {
    if (KeepTimming) Timeleft -= world().deltaTime();
    UpdateLevelTimer(Timeleft);
    // Gameover goes false before GameOver is called, otherwise each later frame with Timeleft at 0
    // would start the loss again. The last frame's overshoot below zero is cut to 0 as well.
    if (Timeleft <= 0 && Gameover) {
        logDebug("GameOver");
        Gameover = false;
        KeepTimming = false;
        Timeleft = 0;
        timedOut = true;
        // The game-over box waits 1 second, or the record's own time if this level has a failure
        // cutscene, which leaves the cutscene time to play before the box opens.
        float wait = 1.0f;
        if (auto* director = GameCutSceneManager::instance.get())
            if (const auto* rec = director->failRecord(questId); rec && rec->isFailedCutscen)
                wait = rec->gameOverWait;
        GameOver(wait);
    }
}

std::string QuestManager::timerText(float t) {
    int m = static_cast<int>(std::floor(t / 60.0f));
    // Seconds are rounded, not cut off, so they can reach 60 and have to carry into the minutes:
    // 119.7 gives 1 minute and 59.7 seconds, which rounds to 60 and becomes "02:00", while 125.4
    // gives "02:05".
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
    // The event carries the level saved in kSelectedLvl, not questId; PointsAndDestinations sets
    // that preference for a level reached without the map. The local name hides the method
    // level(), hence this->level() below.
    const int level = Prefs::getInt(prefkeys::kSelectedLvl, 1);
    analytics::logEvent(
        levelevents::eventName(static_cast<levelevents::Kind>(kind), level, this->level().analytics, plyr));
}

void QuestManager::Startok() {
    sendLevelEvent(static_cast<int>(levelevents::Kind::Start));
    Play_ButtonClickSound();
    ads::banner(false);
    ads::showInterstitial();
    minimapCanvas(true);
    followCamera(false);
    setActive(info, true);
    setActive(Pause, true);
    setActive(infoBox, false);
    if (GameObject* player = playerInPlay()) player->tag = "Player";
    world().setTimeScale(1);
    // The level's clock starts here and not at set-up, so time spent reading the start box is not
    // charged; free mode does not start it.
    if (questId != kFreeMode) KeepTimming = true;
    startCoroutine(cameraReEnable());
    const LevelRule& rule = level();
    // On a level that opens the rate box first, the HUD stays hidden and the method returns before
    // any weather is forced. OffRateUS later brings the controls on with showGUI.
    if (rule.rateBoxFirst) {
        setActive(rateBox, true);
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
        if (rule.weather == "Wind") weather->Wind();
        if (rule.weather == "Rain") weather->Rain();
    }
    showGUI();
}

// Shared by the winning and the losing path: it stops the walk animation and switches off the fly,
// walk and run sound objects, so that they do not go on under the result.
void QuestManager::heroSoundsOff() {
    if (GameObject* model = heroModel())
        if (auto* anim = model->getComponent<Animator>()) anim->setBool("walk", false);
    if (auto* sounds = Hero ? Hero->getComponent<SoundManager>() : nullptr) {
        setActive(sounds->Fly_Sound_Object, false);
        setActive(sounds->Walk_Sound_Object, false);
        setActive(sounds->Run_Sound_Object, false);
    }
}

// The first half of losing a level; showGameOver follows after wait seconds. The world keeps its
// speed during the wait, because it is showGameOver that slows it. The cutscene is played only if
// the level's record marks one.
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
    // Nearly stops the world but keeps the scale above 0, which PauseMenu would take for a game
    // already paused and answer by resuming.
    world().setTimeScale(0.001f);
    ads::banner(true);
    if (GameOverText) GameOverText->text = gameOverLine();
    // A rate box left open sits where the game-over box does and would take its taps.
    setActive(rateBox, false);
    setActive(gameOver, true);
    setActive(Joystick, false);
}

// Running out of time takes precedence over the level's own failure line, and "Caught!" covers a
// level without a line or a scene without a NotifyManager.
std::string QuestManager::gameOverLine() const {
    if (timedOut) return "Out of time!";
    std::string why = NotifyManager::instance ? NotifyManager::instance->failedLine() : "";
    return why.empty() ? "Caught!" : why;
}

void QuestManager::NewSuccessMethod(float wait) {
    startCoroutine(successSequence(wait));
}

Routine QuestManager::successSequence(float wait) {
    // The clock has to stop before the wait, or update could still call GameOver while the success
    // is playing.
    KeepTimming = false;
    effect(AudioManager::SoundType::successSound);
    hideGUI();
    heroSoundsOff();
    setActive(FlyonButton, false);
    // The parameter hides the function of the same name, so the qualified name is needed.
    co_await mw::wait(wait);
    showSuccessBox();
}

void QuestManager::showSuccessBox() {
    ads::banner(true);
    sendLevelEvent(static_cast<int>(levelevents::Kind::Success));
    ControlsOff();
    setActive(successBox, true);
    // The win is paid when the box opens, not when it is left, so the reward does not depend on
    // which button follows.
    wallet::add(kWinReward);
    if (ScoreManager::instance) ScoreManager::instance->UpdateScore();
    world().setTimeScale(0.001f);
}

void QuestManager::hideSuccessStartNext() {
    ads::banner(false);
    ads::showInterstitial();
    Play_ButtonClickSound();
    world().setTimeScale(1);
    setActive(successBox, false);
    setActive(rateBox, false);
    // advanceAfterWin takes questId by reference and may move it on, so the field can already name
    // the next level before the scene changes.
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
    ads::banner(false);
    // Going home keeps the win: progress advances as it does in hideSuccessStartNext, but the
    // returned destination is ignored. Without a career mode nothing is advanced.
    if (CLProgress::careerMode()) CLProgress::advanceAfterWin(questId);
    world().setTimeScale(1);
    world().loadScene("MainMenu");
}

void QuestManager::Restart() {
    sendLevelEvent(static_cast<int>(levelevents::Kind::Restart));
    Play_ButtonClickSound();
    ads::banner(false);
    ads::showInterstitial();
    if (GameObject* player = playerInPlay()) world().destroy(*player);
    world().loadScene("Loading");
}

void QuestManager::Home() {
    Play_ButtonClickSound();
    ads::banner(false);
    // Stores the running level in kQuest, the preference start reads when the scene is opened
    // again.
    Prefs::setInt(prefkeys::kQuest, questId);
    world().setTimeScale(1);
    world().loadScene("MainMenu");
}

// The skip window takes the place of the game-over box and SkipNo swaps them back; neither touches
// the time scale, so the world stays slowed behind both.
void QuestManager::OpenSkipWindow() {
    Play_ButtonClickSound();
    setActive(gameOver, false);
    setActive(SkipWindow, true);
}

void QuestManager::SkipNo() {
    setActive(SkipWindow, false);
    setActive(gameOver, true);
}

// Loads nothing: it only sets the row's unlock preferences to 1, and SkipLevel calls it while
// questId still names the level being left.
void QuestManager::startNext() {
    for (const std::string& key : level().unlocks) {
        logDebug("unlocked " + key);
        Prefs::setInt(key, 1);
    }
}

void QuestManager::SkipLevel() {
    startNext();
    // Has to be read before questId is raised below; afterwards level() would give the next
    // level's row and so possibly another scene.
    const std::string next = level().skipTo;
    // Both branches write questId + 1 to kQuest, so skipping level 12 stores 13; going through
    // CLProgress also raises the map's lock bound.
    if (auto* progress = getComponent<CLProgress>())
        progress->updateLevel(prefkeys::kQuest, questId);
    else
        Prefs::setInt(prefkeys::kQuest, questId + 1);
    questId += 1;
    Prefs::setInt(prefkeys::kQuest, questId);
    world().setTimeScale(1);
    world().loadScene(next);
}

// ---- target counters -----------------------------------------------------------------------

void QuestManager::targetKilled(Ref<GameObject> deadtarget) {
    if (!deadtarget) return;
    const std::string& name = deadtarget->name;
    Quests* defs = getComponent<Quests>();
    // Each entry that bears the dead object's name and has something left loses one, and a count
    // of 0 stays at 0. Unlike KillObject, this starts no success cutscene.
    for (size_t i = 0; i < target.size() && i < Amount.size(); ++i) {
        if (target[i] != name || Amount[i] <= 0) continue;
        Amount[i] -= 1;
        refreshTargetLabel(i);
    }
    // Copied back only if both lists have the same length, so that entries still match by index.
    if (defs && defs->Amount.size() == Amount.size()) defs->Amount = Amount;
}

void QuestManager::KillObject() {
    if (questId == kFreeMode) return;
    Quests* defs = getComponent<Quests>();
    // One call takes one from each target that still has some left: {3, 1} becomes {2, 0}, and the
    // second entry reaching 0 asks for the success cutscene. Finished entries are skipped, so they
    // cannot ask for it again.
    for (size_t i = 0; i < Amount.size(); ++i) {
        if (Amount[i] < 1) continue;
        Amount[i] -= 1;
        if (defs && i < defs->Amount.size()) defs->Amount[i] = Amount[i];
        refreshTargetLabel(i);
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

// The model is taken to be Hero's first child, so the order of children in the scene matters.
GameObject* QuestManager::heroModel() const {
    if (!Hero || Hero->transform().childCount() == 0) return nullptr;
    return &Hero->transform().child(0)->gameObject();
}

// Only the Canvas is switched; the minimap object itself is not deactivated.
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
        setActive(*c, false);
}

void QuestManager::ControlsOn() {
    minimapCanvas(true);
    setActive(CFPP, false);
    const LevelRule& rule = level();
    setActive(Joystick, rule.shows("stick"));
    setActive(Pause, true);
    setActive(info, true);
    setActive(TimerPanel, rule.shows("timer"));
    setActive(Weather, rule.shows("weather"));
    startCoroutine(cameraReEnable());

    // The level's own controls come on; the others keep what the last call left.
    if (rule.shows("attack")) setActive(Attackbtn, true);
    if (rule.shows("count")) setActive(CountPanel, true);
    if (rule.shows("steer")) {
        setActive(leftbtn, true);
        setActive(rightbtn, true);
    }
    const bool flight = rule.shows("flight");
    const bool takeOff = rule.shows("takeOff");
    // A level with neither group gets all four flight buttons switched off, so none is left over
    // from an earlier call.
    if (!flight && !takeOff) {
        for (const Ref<GameObject>* c : {&FlyoffButton, &FlyUpButton, &FlyDownButton, &FlyonButton})
            setActive(*c, false);
        return;
    }
    // Whether the gull is flying decides which buttons appear. Neither branch hides the buttons of
    // the other, so changing from one set to the other relies on ControlsOff having run before.
    if (seagull::inFlight(Hero.get())) {
        if (flight)
            for (const Ref<GameObject>* c : {&FlyoffButton, &FlyUpButton, &FlyDownButton})
                setActive(*c, true);
    } else {
        setActive(FlyonButton, takeOff);
    }
}

// Goes further than ControlsOff by also switching off the seagull's rig components on this object;
// showGUI switches them on again before it shows the controls.
void QuestManager::hideGUI() {
    ControlsOff();
    seagull::rigComponents(gameObject(), false);
}

void QuestManager::showGUI() {
    seagull::rigComponents(gameObject(), true);
    ControlsOn();
}

void QuestManager::NotifyPanelOn(std::string Statement) {
    setActive(NotifyPanel, true);
    setText(NotifyText, "");
    if (NotifyPanel)
        if (auto* typer = NotifyPanel->getComponent<NotifyAnimatedText>()) {
            // The message has to be in place before the typewriter is enabled, because enabling it
            // is what starts the typing.
            typer->message = Statement;
            typer->setEnabled(true);
        }
    startCoroutine(notifySequence());
}

// Switching the typewriter off matters as much as hiding the panel: the next NotifyPanelOn can
// then enable it anew and so start the typing.
Routine QuestManager::notifySequence() {
    co_await wait(4.0f);
    setActive(NotifyPanel, false);
    setText(NotifyText, "");
    if (NotifyPanel)
        if (auto* typer = NotifyPanel->getComponent<NotifyAnimatedText>()) typer->setEnabled(false);
}

// Works as a toggle: with the pause window open, or the world stopped for another reason, the call
// resumes play instead. val is added to the advert count either way.
void QuestManager::PauseMenu(int val) {
    pasuecount += val;
    logDebug("val " + std::to_string(pasuecount));
    Play_ButtonClickSound();
    followCamera(false);
    if (showWindow || world().timeScale() == 0) {
        showWindow = false;
        world().setTimeScale(1);
        pause = false;
        setActive(pauseWindow, false);
        ControlsOn();
        return;
    }
    // Two pauses with val 1, each closed through Resume, bring the count from 0 to 2: the second
    // one asks for the interstitial and the count starts again at 0.
    if (pasuecount == 2) {
        ads::showInterstitial();
        logDebug("Interstitial requested");
        pasuecount = 0;
    }
    ads::banner(true);
    world().setTimeScale(0);
    showWindow = true;
    pause = true;
    setActive(pauseWindow, true);
    ControlsOff();
}

// The app going to the background pauses a level as the pause control would, but only while
// that control is on screen: never over a result box, the start box or another open panel.
void QuestManager::OnAppPause(bool background) {
    // PauseMenu is a toggle, so it must not be called while the pause window is open, or it would
    // resume the game in the background.
    if (!background || showWindow || !Pause || !Pause->activeInHierarchy()) return;
    if ((successBox && successBox->activeInHierarchy()) || (gameOver && gameOver->activeInHierarchy()))
        return;
    // Not the player's own pause: it does not count toward the pause advert.
    PauseMenu(0);
}

// Closes the pause window without going through PauseMenu, so the advert count does not change.
void QuestManager::Resume() {
    Play_ButtonClickSound();
    ads::banner(false);
    if (seagull::flightSound(Hero.get()))
        if (auto* sounds = Hero->getComponent<SoundManager>()) sounds->Fly_Sound_On();
    showWindow = false;
    world().setTimeScale(1);
    pause = false;
    startCoroutine(cameraReEnable());
    ControlsOn();
    setActive(pauseWindow, false);
}

void QuestManager::OpenInfoPanel() {
    Play_ButtonClickSound();
    ads::banner(true);
    // Stops the world without setting showWindow. ControlsOff below hides Pause, which keeps
    // OnAppPause from calling PauseMenu, where a time scale of 0 would count as paused and resume
    // play behind the panel.
    world().setTimeScale(0);
    followCamera(false);
    ControlsOff();
    setActive(questInfoPanel, true);
    if (questInfoPanel)
        if (auto* text = questInfoPanel->getComponentInChildren<Text>(true))
            if (auto* defs = getComponent<Quests>()) text->text = defs->getStatement();
}

void QuestManager::CloseInfoPanel() {
    Play_ButtonClickSound();
    ads::banner(false);
    world().setTimeScale(1);
    ControlsOn();
    startCoroutine(cameraReEnable());
    setActive(questInfoPanel, false);
}

void QuestManager::RateusPanel() {
    Play_ButtonClickSound();
    setActive(rateBox, true);
}

void QuestManager::RateUs() {
    setActive(rateBox, false);
    world().setTimeScale(1);
}

void QuestManager::OffRateUS() {
    setActive(rateBox, false);
    showGUI();
}

void QuestManager::showInfoBox() {
    setActive(infoBox, true);
    ads::banner(true);
    startCoroutine(infoBoxOkDelay());
}

// The OK button stays hidden for the first 2 seconds, so the start box cannot be closed with it by
// a hasty tap.
Routine QuestManager::infoBoxOkDelay() {
    setActive(infoBoxOk, false);
    co_await wait(2.0f);
    setActive(infoBoxOk, true);
}

// This is also the handler for ScoreManager::ScoreUpdate; start calls it once so that the text is
// filled before the first event.
void QuestManager::UpdateScore() {
    setText(Score_Text, std::to_string(ScoreManager::totalScore));
}

void QuestManager::Play_ButtonClickSound() {
    if (!sound_touch) return;
    if (auto* source = getComponent<AudioSource>()) source->playOneShot(sound_touch, 0.7f);
}

}  // namespace mw

/*
 * Plays the closing scene with coroutines. Execute starts DelayExecute, which runs the timeline
 * and starts FadeEnter beside it for the white flash. The two share no signal and stay in step
 * only through their wait times. At the end the timeline calls Success, and SuccessDelay reports
 * the target to the mission manager.
 */
#include "cutscenes/LastCutScene.h"

#include "cutscenes/CutsceneSteps.h"

namespace mw {

void LastCutScene::describe(Describe<LastCutScene>& d) {
    d.field("QuestM", &LastCutScene::QuestM)
        .field("WhiteScreen", &LastCutScene::WhiteScreen)
        .field("VehicleCutsceneModel", &LastCutScene::VehicleCutsceneModel)
        .field("CutSceneCamera", &LastCutScene::CutSceneCamera)
        .field("LastText", &LastCutScene::LastText)
        .field("isSuccess", &LastCutScene::isSuccess)
        .op("Execute", &LastCutScene::Execute)
        .op("Success", &LastCutScene::Success)
        .op("Fadein", &LastCutScene::Fadein)
        .op("FadeOut", &LastCutScene::FadeOut);
}
MW_REGISTER(LastCutScene)

namespace {
// The route walker comes with the waypoint walkers; it is reached by name so this scene
// does not depend on its header.
void startWalker(const Ref<GameObject>& model) {
    if (!model) return;
    Component* walker = model->getComponent("patrolling");
    if (!walker) {
        logError("LastCutScene: " + model->path() + " has no patrolling walker");
        return;
    }
    walker->setEnabled(true);
    if (!walker->setField("moving", OpArg(true))) logError("LastCutScene: the walker has no moving flag");
}
}  // namespace

void LastCutScene::start() {
    cutscene::questOf(*this, QuestM);
    setActive(WhiteScreen, false);
    if (Graphic* white = cutscene::whiteOf(WhiteScreen)) white->setAlpha(0.0f);
}

void LastCutScene::Execute() {
    startCoroutine(DelayExecute());
}

void LastCutScene::Success() {
    startCoroutine(SuccessDelay());
}

void LastCutScene::Fadein() {
    if (Graphic* white = cutscene::whiteOf(WhiteScreen)) white->crossFadeAlpha(1.0f, 1.0f, false);
}

void LastCutScene::FadeOut() {
    if (Graphic* white = cutscene::whiteOf(WhiteScreen)) white->crossFadeAlpha(0.0f, 1.0f, true);
}

Routine LastCutScene::DelayExecute() {
    if (QuestManager* q = cutscene::questOf(*this, QuestM)) q->ControlsOff();
    startCoroutine(FadeEnter());
    co_await wait(1.0f);
    // One second in, FadeEnter's fade to white is just complete, so the hero and the vehicle model
    // change places behind a full screen. If this wait and the fade time drift apart, the player
    // sees the swap.
    if (QuestManager* q = cutscene::questOf(*this, QuestM)) setActive(q->Hero, false);
    setActive(VehicleCutsceneModel, true);
    startWalker(VehicleCutsceneModel);
    setActive(CutSceneCamera, true);
    co_await wait(1.5f);
    setActive(LastText, true);
    co_await wait(1.5f);
    // Cleared before the call, so running Execute again replays the scene without a second report.
    // Success itself has no such guard when called directly.
    if (isSuccess) {
        isSuccess = false;
        Success();
    }
}

Routine LastCutScene::FadeEnter() {
    setActive(WhiteScreen, true);
    if (Graphic* white = cutscene::whiteOf(WhiteScreen)) white->setAlpha(0.0f);
    Fadein();
    co_await wait(1.0f);
    FadeOut();
    co_await wait(1.0f);
    setActive(WhiteScreen, false);
}

Routine LastCutScene::SuccessDelay() {
    setActive(LastText, false);
    co_await wait(0.1f);
    // With the waits of 1, 1.5, 1.5 and 0.1 seconds, the report comes about 4.1 seconds after
    // Execute.
    cutscene::reportSuccess(*this, cutscene::questOf(*this, QuestM));
}

}  // namespace mw

/*
 * Plays a short cake-cutting scene in a coroutine and then reports the quest step. Execute()
 * places the gull, waits a second, locks the controls and starts the knife, cut and claps; a
 * second later it hides the knife and unlocks. Success() adds its own second, so the report comes
 * about three seconds after Execute().
 */
#include "cutscenes/CakeCutscene.h"

#include "cutscenes/CutsceneSteps.h"
#include "platform/anim/Animator.h"

namespace mw {

void CakeCutscene::describe(Describe<CakeCutscene>& d) {
    d.field("QuestM", &CakeCutscene::QuestM)
        .field("Anim", &CakeCutscene::Anim)
        .field("isSuccess", &CakeCutscene::isSuccess)
        .field("cutAnimation", &CakeCutscene::cutAnimation)
        .field("PlayerPosition", &CakeCutscene::PlayerPosition)
        .field("Knife", &CakeCutscene::Knife)
        .op("Execute", &CakeCutscene::Execute)
        .op("Success", &CakeCutscene::Success);
}
MW_REGISTER(CakeCutscene)

void CakeCutscene::start() {
    cutscene::questOf(*this, QuestM);
}

void CakeCutscene::Execute() {
    startCoroutine(DelayExecute());
}

void CakeCutscene::Success() {
    startCoroutine(SuccessDelay());
}

Routine CakeCutscene::DelayExecute() {
    cutscene::placeActiveSeagull(cutscene::questOf(*this, QuestM), PlayerPosition, "CakeCutscene");
    co_await wait(1.0f);
    QuestManager* q = cutscene::questOf(*this, QuestM);
    if (q) q->ControlsOff();
    // A negative index turns into a huge size_t, so the one size check covers both ends.
    const auto model = static_cast<size_t>(rig::modelIndex());
    if (model < Knife.size()) setActive(Knife[model], true);
    if (Animator* gull = rig::seagullAnimator(q); gull && cutAnimation) gull->play(cutAnimation->name);
    for (auto& guest : Anim)
        if (guest) guest->setBool("Clap", true);
    co_await wait(1.0f);
    if (model < Knife.size()) setActive(Knife[model], false);
    if (QuestManager* again = cutscene::questOf(*this, QuestM)) again->ControlsOn();
    if (isSuccess) {
        // Cleared before the call, so running Execute() again replays the scene without a second
        // report from here.
        isSuccess = false;
        Success();
    }
}

Routine CakeCutscene::SuccessDelay() {
    co_await wait(1.0f);
    cutscene::reportSuccess(*this, cutscene::questOf(*this, QuestM));
}

}  // namespace mw

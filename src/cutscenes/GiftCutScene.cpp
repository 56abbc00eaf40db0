/*
 * Sets "Joy" on the receivers' animators shortly after Execute and then reports success. With the
 * 0.1 s and 1 s waits, the report comes about 1.1 s after the call.
 */
#include "cutscenes/GiftCutScene.h"

#include "cutscenes/CutsceneSteps.h"
#include "platform/anim/Animator.h"

namespace mw {

void GiftCutScene::describe(Describe<GiftCutScene>& d) {
    d.field("QuestM", &GiftCutScene::QuestM)
        .field("isSuccess", &GiftCutScene::isSuccess)
        .field("Anim", &GiftCutScene::Anim)
        .op("Execute", &GiftCutScene::Execute)
        .op("Success", &GiftCutScene::Success);
}
MW_REGISTER(GiftCutScene)

void GiftCutScene::start() {
    cutscene::questOf(*this, QuestM);
}

void GiftCutScene::Execute() {
    startCoroutine(DelayExecute());
}

void GiftCutScene::Success() {
    startCoroutine(SuccessDelay());
}

Routine GiftCutScene::DelayExecute() {
    co_await wait(0.1f);
    for (auto& a : Anim)
        if (a) a->setBool("Joy", true);
    if (isSuccess) {
        // Cleared first, so a second Execute sets "Joy" again but does not count again.
        isSuccess = false;
        Success();
    }
}

Routine GiftCutScene::SuccessDelay() {
    co_await wait(1.0f);
    cutscene::reportSuccess(*this, cutscene::questOf(*this, QuestM));
}

}  // namespace mw

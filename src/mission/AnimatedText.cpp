/*
 * On start, fetches the level statement from the Quests component beside the quest manager, clears
 * the text box and starts a coroutine that types the statement. Without a quest manager nothing is
 * cleared or typed.
 */
#include "mission/AnimatedText.h"

#include "mission/QuestManager.h"
#include "mission/Quests.h"
#include "platform/core/World.h"

namespace mw {

void AnimatedText::describe(Describe<AnimatedText>& d) {
    d.field("Qm", &AnimatedText::Qm)
        .field("letterPaused", &AnimatedText::letterPaused)
        .field("message", &AnimatedText::message)
        .field("textComp", &AnimatedText::textComp)
        .field("TickSound", &AnimatedText::TickSound);
}
MW_REGISTER(AnimatedText)

void AnimatedText::start() {
    Qm = world().findObjectOfType<QuestManager>();
    if (!Qm) return;
    // Without a Quests component the message already in the field is typed instead.
    if (auto* defs = Qm->getComponent<Quests>()) message = defs->getStatement();
    if (textComp) textComp->text.clear();
    startCoroutine(TypeText(*this, message, textComp, letterPaused, TickSound));
}

}  // namespace mw

/*
 * Clears the text box and starts typing the message on each enable. The message is handed to the
 * typewriter at that moment, so set it before enabling.
 */
#include "mission/NotifyAnimatedText.h"

#include "mission/QuestManager.h"

namespace mw {

void NotifyAnimatedText::describe(Describe<NotifyAnimatedText>& d) {
    d.field("Qm", &NotifyAnimatedText::Qm)
        .field("letterPaused", &NotifyAnimatedText::letterPaused)
        .field("message", &NotifyAnimatedText::message)
        .field("textComp", &NotifyAnimatedText::textComp)
        .field("TickSound", &NotifyAnimatedText::TickSound);
}
MW_REGISTER(NotifyAnimatedText)

void NotifyAnimatedText::onEnable() {
    // Done first so that text from an earlier showing does not remain.
    if (textComp) textComp->text.clear();
    startCoroutine(TypeText(*this, message, textComp, letterPaused, TickSound));
}

}  // namespace mw

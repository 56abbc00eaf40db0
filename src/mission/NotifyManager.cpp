/*
 * Finds the text for the running level and shows it on one shared panel for a short time. The
 * level's start-up, success and failure texts come from separate lists, but all of them go through
 * show, which turns the panel on, writes the text and starts the coroutine that turns it off. The
 * level number comes from the QuestManager found in start.
 */
#include "mission/NotifyManager.h"

#include "mission/QuestManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Ui.h"

namespace mw {

void NotifyManager::CutSceneInfo::describe(Describe<CutSceneInfo>& d) {
    d.field("info", &CutSceneInfo::info);
}

void NotifyManager::describe(Describe<NotifyManager>& d) {
    d.field("notifyPanel", &NotifyManager::notifyPanel)
        .field("startup_info", &NotifyManager::startup_info)
        .field("success_info", &NotifyManager::success_info)
        .field("failed_info", &NotifyManager::failed_info)
        .state("qm", &NotifyManager::qm)
        .op("ShowStartUpInfo", &NotifyManager::ShowStartUpInfo)
        .op("ShowLevelSuccessInfo", &NotifyManager::ShowLevelSuccessInfo)
        .op("ShowLevelFailedInfo", &NotifyManager::ShowLevelFailedInfo)
        .op("ShowRandomInfo", &NotifyManager::ShowRandomInfo);
}
MW_REGISTER(NotifyManager)

void NotifyManager::start() {
    instance = this;
    qm = world().findObjectOfType<QuestManager>();
}

// Without a QuestManager the texts of level 0 are used.
int NotifyManager::level() const {
    return qm ? qm->questId : 0;
}

namespace {
// Gives a pointer into the list, not a copy, so it holds only as long as the list is unchanged;
// null means the index is out of range.
template <class T>
const T* entry(const std::vector<T>& list, int i) {
    return i >= 0 && static_cast<size_t>(i) < list.size() ? &list[static_cast<size_t>(i)] : nullptr;
}
}  // namespace

// A list without the asked entry is a content fault: logged, and nothing is shown.
void NotifyManager::ShowStartUpInfo(int val) {
    // Two lookups in turn: the level picks a record, then val picks a text inside it, counted from
    // 0.
    const CutSceneInfo* rec = entry(startup_info, level());
    const std::string* text = rec ? entry(rec->info, val) : nullptr;
    if (!text) {
        logError("NotifyManager: no start-up text " + std::to_string(val) + " for level " +
                 std::to_string(level()));
        return;
    }
    show(*text);
}

void NotifyManager::ShowLevelSuccessInfo() {
    if (const std::string* text = entry(success_info, level()))
        show(*text);
    else
        logError("NotifyManager: no success text for level " + std::to_string(level()));
}

void NotifyManager::ShowLevelFailedInfo() {
    if (const std::string* text = entry(failed_info, level()))
        show(*text);
    else
        logError("NotifyManager: no failure text for level " + std::to_string(level()));
}

std::string NotifyManager::failedLine() const {
    const std::string* text = entry(failed_info, level());
    if (!text) return "";
    // The line breaks are replaced in a copy, so ShowLevelFailedInfo still shows the text with
    // them.
    std::string line = *text;
    for (char& c : line)
        if (c == '\n') c = ' ';
    return line;
}

void NotifyManager::ShowRandomInfo(std::string text) {
    show(text);
}

void NotifyManager::show(const std::string& text) {
    if (!notifyPanel) return;
    notifyPanel->setActive(true);
    // The text goes to the panel's first child; without a child or a Text on it, the panel opens
    // unchanged.
    if (notifyPanel->transform().childCount() > 0)
        if (auto* t = notifyPanel->transform().child(0)->gameObject().getComponent<Text>()) t->text = text;
    startCoroutine(hideLater());
}

Routine NotifyManager::hideLater() {
    co_await wait(kShowTime);
    if (notifyPanel) notifyPanel->setActive(false);
}

}  // namespace mw

/*
 * Runs a zone's switch: Execute() counts the run, fires the scene event and then shows and hides
 * the two lists. The list work is a static method that takes the owner, so other components can
 * reuse it without having this one attached.
 */
#include "objectives/EnableDisableObjects.h"

#include "kits/MinimapMarker.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace mw {

void EnableDisableObjects::describe(Describe<EnableDisableObjects>& d) {
    d.field("EnableObjects", &EnableDisableObjects::EnableObjects)
        .field("DisableObjects", &EnableDisableObjects::DisableObjects)
        .field("trighrevent", &EnableDisableObjects::trighrevent)
        .field("Success", &EnableDisableObjects::Success)
        .state("executed", &EnableDisableObjects::executed)
        .op("Execute", &EnableDisableObjects::Execute)
        .op("CallEvent", &EnableDisableObjects::CallEvent);
}
MW_REGISTER(EnableDisableObjects)

void EnableDisableObjects::switchLists(GameObject& owner, const std::vector<Ref<GameObject>>& enable,
                                       const std::vector<Ref<GameObject>>& disable) {
    // Showing comes before hiding, so an object named in both lists ends up hidden. Empty
    // references are skipped.
    for (const auto& e : enable)
        if (e) e->setActive(true);
    for (const auto& d : disable)
        if (d) d->setActive(false);
    // Something hidden means this zone is done: it leaves the minimap (once, however many went).
    if (!disable.empty())
        if (auto* marker = owner.getComponent<MinimapMarker>()) owner.world().destroy(*marker);
}

void EnableDisableObjects::CallEvent() {
    // Only the log line depends on there being calls; the event is invoked either way.
    if (!trighrevent.calls.empty()) logDebug("call event");
    trighrevent.invoke();
}

void EnableDisableObjects::Execute() {
    executed += 1;
    // The event fires before the lists are switched, so its listeners still find the objects in
    // their earlier state.
    CallEvent();
    switchLists(gameObject(), EnableObjects, DisableObjects);
}

}  // namespace mw

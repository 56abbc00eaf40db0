/*
 * Registers canvases with the UI system while they are enabled, and works out what the canvases
 * and groups on an object's parent chain make of it. The queries walk up the parents on each call
 * and cache nothing, so a change higher up takes effect at the next call.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/World.h"
#include "platform/ui/UiSystem.h"

namespace mw {

void Canvas::describe(Describe<Canvas>& d) {
    d.field("sortOrder", &Canvas::sortOrder);
}
MW_REGISTER(Canvas)

void Canvas::onEnable() {
    world().service<UiSystem>().add(*this);
}

void Canvas::onDisable() {
    world().service<UiSystem>().remove(*this);
}

void CanvasGroup::describe(Describe<CanvasGroup>& d) {
    d.field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}
MW_REGISTER(CanvasGroup)

namespace ui {

bool isTopCanvas(const GameObject& go) {
    if (!go.getComponent<Canvas>()) return false;
    for (const GameObject* p = go.parentObject(); p; p = p->parentObject())
        if (p->getComponent<Canvas>()) return false;
    return true;
}

GroupState groupStateOf(const GameObject& go) {
    GroupState s;
    for (const GameObject* g = &go; g; g = g->parentObject())
        for (CanvasGroup* cg : g->getComponents<CanvasGroup>()) {
            // A group that is switched off neither fades nor locks its subtree. Two active ones at
            // alpha 0.5 give 0.25.
            if (!cg->isActiveAndEnabled()) continue;
            s.alpha *= cg->alpha;
            s.interactable = s.interactable && cg->interactable;
            s.blocksRaycasts = s.blocksRaycasts && cg->blocksRaycasts;
        }
    return s;
}

bool isShown(const GameObject& go) {
    if (!go.activeInHierarchy()) return false;
    bool any = false;
    for (const GameObject* g = &go; g; g = g->parentObject())
        if (Canvas* c = g->getComponent<Canvas>()) {
            if (!c->isActiveAndEnabled()) return false;
            any = true;
        }
    // An active object with no canvas on its chain is not shown.
    return any;
}

}  // namespace ui
}  // namespace mw

#include "seagull/DesktopKeys.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/input/VirtualControls.h"
#include "platform/ui/Ui.h"

namespace mw {

void DesktopKeys::Binding::describe(Describe<Binding>& d) {
    d.field("key", &Binding::key).field("control", &Binding::control);
}
void DesktopKeys::AxisKeys::describe(Describe<AxisKeys>& d) {
    d.field("axis", &AxisKeys::axis)
        .field("negative", &AxisKeys::negative)
        .field("positive", &AxisKeys::positive);
}
void DesktopKeys::describe(Describe<DesktopKeys>& d) {
    d.field("bindings", &DesktopKeys::bindings).field("axes", &DesktopKeys::axes);
}
MW_REGISTER(DesktopKeys)

// The kit keeps its key map across scenes; a scene loaded again must not add its keys twice.
void DesktopKeys::awake() {
    const std::vector<std::string> known = VirtualControls::describeKeyMap();
    for (const AxisKeys& a : axes) {
        const std::string line = a.negative + " / " + a.positive + " -> " + a.axis + " -1 / +1";
        if (std::find(known.begin(), known.end(), line) == known.end())
            VirtualControls::mapAxisKeys(a.axis, a.negative, a.positive);
    }
    held_.assign(bindings.size(), Ref<GameObject>());
}

void DesktopKeys::update() {
    if (held_.size() != bindings.size()) held_.resize(bindings.size());
    // Which controls are shown is read before any acts: one key on the take-off and the land
    // control must not take off and land in the same frame.
    std::vector<bool> shown(bindings.size());
    for (size_t i = 0; i < bindings.size(); ++i)
        shown[i] = bindings[i].control && bindings[i].control->activeInHierarchy();
    std::vector<std::string> used;
    for (size_t i = 0; i < bindings.size(); ++i) {
        const Binding& b = bindings[i];
        if (b.key.empty()) continue;
        // Let go of a hold even when its control was hidden meanwhile.
        if (held_[i] && Input::getKeyUp(b.key)) {
            if (auto* v = held_[i]->getComponent<VirtualButton>()) v->onRelease.invoke();
            held_[i] = Ref<GameObject>();
        }
        if (!shown[i] || !b.control || !Input::getKeyDown(b.key)) continue;
        if (std::find(used.begin(), used.end(), b.key) != used.end()) continue;
        used.push_back(b.key);
        if (auto* button = b.control->getComponent<Button>()) {
            if (button->isActiveAndEnabled() && button->isInteractable()) button->click();
        } else if (auto* v = b.control->getComponent<VirtualButton>()) {
            if (!v->isActiveAndEnabled()) continue;
            v->onPress.invoke();
            held_[i] = b.control;
        }
    }
}

}  // namespace mw

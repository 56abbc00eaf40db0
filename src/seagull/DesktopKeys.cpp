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
    // Let go of a hold even when its control was hidden meanwhile.
    bool anyDown = false;
    for (size_t i = 0; i < bindings.size(); ++i) {
        const std::string& key = bindings[i].key;
        if (key.empty()) continue;
        if (held_[i] && Input::getKeyUp(key)) {
            if (auto* v = held_[i]->getComponent<VirtualButton>()) v->onRelease.invoke();
            held_[i] = Ref<GameObject>();
        }
        anyDown = anyDown || Input::getKeyDown(key);
    }
    if (!anyDown) return;

    // Which controls are shown is read before any acts: one key on the take-off and the land
    // control must not take off and land in the same frame.
    shown_.assign(bindings.size(), false);
    for (size_t i = 0; i < bindings.size(); ++i)
        shown_[i] = bindings[i].control && bindings[i].control->activeInHierarchy();
    for (size_t i = 0; i < bindings.size(); ++i) {
        const Binding& b = bindings[i];
        if (!shown_[i] || b.key.empty() || !Input::getKeyDown(b.key)) continue;
        // The first shown control of a key takes the press.
        bool taken = false;
        for (size_t j = 0; j < i && !taken; ++j)
            taken = shown_[j] && bindings[j].key == b.key;
        if (taken) continue;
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

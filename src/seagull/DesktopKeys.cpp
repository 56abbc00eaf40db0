/*
 * Turns key and pad presses into presses of on-screen controls, and gives the virtual axes extra
 * keys. Each update takes over changed keys, samples the left stick, lets go of finished holds and
 * only then presses controls. keys_, actions_ and held_ run parallel to bindings by index, so they
 * are brought to its size before anything is looked up in them. Rebinding touches only Settings; a
 * component notices by comparing the settings revision with the one it last applied.
 */
#include "seagull/DesktopKeys.h"

#include <algorithm>
#include <cctype>

#include "platform/input/Input.h"
#include "platform/input/VirtualControls.h"
#include "platform/prefs/Settings.h"
#include "platform/ui/Ui.h"

namespace mw {

void DesktopKeys::Binding::describe(Describe<Binding>& d) {
    d.field("key", &Binding::key).field("control", &Binding::control).field("action", &Binding::action);
}
void DesktopKeys::AxisKeys::describe(Describe<AxisKeys>& d) {
    d.field("axis", &AxisKeys::axis)
        .field("negative", &AxisKeys::negative)
        .field("positive", &AxisKeys::positive)
        .field("negativeAction", &AxisKeys::negativeAction)
        .field("positiveAction", &AxisKeys::positiveAction);
}
void DesktopKeys::describe(Describe<DesktopKeys>& d) {
    d.field("bindings", &DesktopKeys::bindings).field("axes", &DesktopKeys::axes);
}
MW_REGISTER(DesktopKeys)

std::vector<DesktopKeys::AxisKeys> DesktopKeys::mapped_;

namespace {
// Count is also the size of padTaken_, so an action without a pad button must be ruled out before
// its pad value is used as an index there.
constexpr PadButton kNoPad = PadButton::Count;
// Steering in level 10 from the left stick: pushed past this much, let go below the lower.
constexpr float kStickOn = 0.5f, kStickOff = 0.35f;
}  // namespace

// Built once and never changed: findAction hands out pointers into this list, and components keep
// them in actions_ and compare them by address.
const std::vector<DesktopKeys::Action>& DesktopKeys::actions() {
    static const std::vector<Action> all = {
        {"forward", "Forward", "w", kNoPad},
        {"back", "Back", "s", kNoPad},
        {"turnLeft", "Turn left", "a", kNoPad},
        {"turnRight", "Turn right", "d", kNoPad},
        {"takeOff", "Take off / Land", "space", PadButton::South},
        {"climb", "Climb", "q", PadButton::RightShoulder},
        {"climbAlt", "Climb (second key)", "pageup", kNoPad},
        {"descend", "Descend", "e", PadButton::LeftShoulder},
        {"descendAlt", "Descend (second key)", "pagedown", kNoPad},
        {"context", "Eat, pick up, drop, ride, smash", "g", PadButton::East},
        {"attack", "Peck", "f", PadButton::West},
        {"pause", "Pause", "p", PadButton::Start},
        {"pauseAlt", "Pause (second key)", "escape", kNoPad},
        {"mission", "Mission panel", "tab", kNoPad},
        {"camera", "Switch camera", "c", PadButton::Back},
        {"steerLeft", "Steer left (level 10)", "left", kNoPad},
        {"steerRight", "Steer right (level 10)", "right", kNoPad},
        {"ok", "OK on the start box", "return", PadButton::South},
    };
    return all;
}

const DesktopKeys::Action* DesktopKeys::findAction(const std::string& name) {
    for (const Action& a : actions())
        if (name == a.name) return &a;
    return nullptr;
}

// An empty stored key means the player made no change, so the default answers. An unknown action
// gives an empty key.
std::string DesktopKeys::keyFor(const std::string& action) {
    const Action* a = findAction(action);
    if (!a) return "";
    std::string k = Settings::boundKey(action);
    return k.empty() ? a->defaultKey : k;
}

// The check runs against the keys in effect, not the defaults. With forward on w and back on s,
// forward cannot take s until back has moved elsewhere, after which s is free. Giving an action
// the key it already has passes, as the action itself is left out of the comparison.
std::string DesktopKeys::rebind(const std::string& action, const std::string& key) {
    const Action* a = findAction(action);
    if (!a) return "no such control";
    if (key.empty() || key.size() > 24) return "not a key";
    for (const Action& other : actions())
        if (&other != a && keyFor(other.name) == key)
            return keyLabel(key) + " is already used for " + other.label;
    // The default is stored as "no change", so later defaults would follow.
    Settings::bindKey(action, key == a->defaultKey ? "" : key);
    return "";
}

std::string DesktopKeys::keyLabel(const std::string& key) {
    std::string out = key;
    if (key == "pageup") return "Page Up";
    if (key == "pagedown") return "Page Down";
    if (key == "return") return "Enter";
    bool start = true;
    for (char& c : out) {
        // The cast matters for bytes above 127: toupper is undefined for negative char values.
        if (start) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        start = c == ' ';
    }
    return out;
}

void DesktopKeys::refreshKeys() {
    applied_ = Settings::revision();
    keys_.resize(bindings.size());
    actions_.resize(bindings.size());
    for (size_t i = 0; i < bindings.size(); ++i) {
        actions_[i] = findAction(bindings[i].action);
        // A binding whose action is empty or unknown keeps its own fixed key.
        keys_[i] = actions_[i] ? keyFor(bindings[i].action) : bindings[i].key;
    }
    // What was mapped last time is removed by the keys it was mapped with. This has to come before
    // mapped_ is refilled, since the old keys can no longer be worked out once the settings have
    // changed.
    for (const AxisKeys& m : mapped_)
        VirtualControls::unmapAxisKeys(m.axis, m.negative, m.positive);
    mapped_.clear();
    for (const AxisKeys& a : axes) {
        AxisKeys now = a;
        // Each end is replaced separately, so an axis may have one rebindable end and one fixed
        // key.
        if (findAction(a.negativeAction)) now.negative = keyFor(a.negativeAction);
        if (findAction(a.positiveAction)) now.positive = keyFor(a.positiveAction);
        VirtualControls::unmapAxisKeys(now.axis, now.negative, now.positive);
        VirtualControls::mapAxisKeys(now.axis, now.negative, now.positive);
        mapped_.push_back(now);
    }
}

void DesktopKeys::awake() {
    refreshKeys();
    held_.assign(bindings.size(), Ref<GameObject>());
}

// True only in the frame the press begins. Actions without a pad button get none, except the two
// steering ones, which read the left stick as if it were a button: on now, off in the last update.
bool DesktopKeys::padDown(size_t i) const {
    const Action* a = actions_[i];
    if (!a) return false;
    if (a->pad != kNoPad) return Gamepad::buttonDown(a->pad);
    static const Action* const left = findAction("steerLeft");
    static const Action* const right = findAction("steerRight");
    if (a == left) return stickLeft_ && !stickLeftWas_;
    if (a == right) return stickRight_ && !stickRightWas_;
    return false;
}

bool DesktopKeys::padUp(size_t i) const {
    const Action* a = actions_[i];
    if (!a) return false;
    if (a->pad != kNoPad) return Gamepad::buttonUp(a->pad);
    static const Action* const left = findAction("steerLeft");
    static const Action* const right = findAction("steerRight");
    if (a == left) return !stickLeft_ && stickLeftWas_;
    if (a == right) return !stickRight_ && stickRightWas_;
    return false;
}

void DesktopKeys::update() {
    // The size test catches bindings filled or changed after awake, when the settings revision
    // alone would show no difference.
    if (applied_ != Settings::revision() || keys_.size() != bindings.size()) refreshKeys();
    if (held_.size() != bindings.size()) held_.resize(bindings.size());
    // The old stick state must be saved before the new sample overwrites it; padDown and padUp
    // compare the two to find the moment of change.
    stickLeftWas_ = stickLeft_;
    stickRightWas_ = stickRight_;
    const float x = Gamepad::axis(PadAxis::LeftX);
    // The limit depends on the state so far, which stops flicker near one threshold. From rest, x
    // = -0.4 does nothing; -0.55 switches left on, -0.4 then keeps it on, and -0.3 lets it go.
    stickLeft_ = x < -(stickLeft_ ? kStickOff : kStickOn);
    stickRight_ = x > (stickRight_ ? kStickOff : kStickOn);

    auto pressed = [&](size_t i) { return (!keys_[i].empty() && Input::getKeyDown(keys_[i])) || padDown(i); };
    // Let go of a hold even when its control was hidden meanwhile.
    bool anyDown = false;
    for (size_t i = 0; i < bindings.size(); ++i) {
        const std::string& key = keys_[i];
        if (held_[i] && ((!key.empty() && Input::getKeyUp(key)) || padUp(i))) {
            if (auto* v = held_[i]->getComponent<VirtualButton>()) v->onRelease.invoke();
            held_[i] = Ref<GameObject>();
        }
        anyDown = anyDown || pressed(i);
    }
    // While the settings screen is up the keys are its own, and under a full-screen advert
    // nobody's; holds above still let go.
    if (!anyDown || Settings::screenOpen() || Input::gameControlsHeld()) return;

    // Which controls are shown is read before any acts: one key on the take-off and the land
    // control must not take off and land in the same frame.
    shown_.assign(bindings.size(), false);
    for (size_t i = 0; i < bindings.size(); ++i)
        shown_[i] = bindings[i].control && bindings[i].control->activeInHierarchy();
    // A box's OK goes first for a pad button it shares: south must not take off under a start box.
    order_.clear();
    // Two passes put the OK bindings in front and leave the rest in their listed order.
    for (size_t i = 0; i < bindings.size(); ++i)
        if (bindings[i].action == "ok") order_.push_back(i);
    for (size_t i = 0; i < bindings.size(); ++i)
        if (bindings[i].action != "ok") order_.push_back(i);
    padTaken_.assign(static_cast<size_t>(PadButton::Count), false);
    for (size_t i : order_) {
        const Binding& b = bindings[i];
        const Action* act = actions_[i];
        const bool byKey = !keys_[i].empty() && Input::getKeyDown(keys_[i]);
        bool byPad = padDown(i);
        // Only the pad half of the press is dropped; a key pressed in the same frame still counts.
        // With a start box up, south clicks OK first, and the take-off binding then finds south
        // taken.
        if (byPad && act && act->pad != kNoPad && padTaken_[static_cast<size_t>(act->pad)]) byPad = false;
        if (!shown_[i] || (!byKey && !byPad)) continue;
        // The first shown control of a key takes the press.
        bool taken = false;
        // First means lowest in bindings, not in order_. If take-off and land share space and both
        // are shown, the later one is skipped; if only the later is shown, it acts. A shown
        // control claims the key even when it turns out not to be interactable.
        for (size_t j = 0; j < i && !taken && byKey && !byPad; ++j)
            taken = shown_[j] && keys_[j] == keys_[i];
        if (taken) continue;
        bool acted = false;
        if (auto* button = b.control->getComponent<Button>()) {
            if (button->isActiveAndEnabled() && button->isInteractable()) {
                button->click();
                acted = true;
            }
        } else if (auto* v = b.control->getComponent<VirtualButton>()) {
            if (!v->isActiveAndEnabled()) continue;
            v->onPress.invoke();
            // Remembers the object itself, so the release reaches it even if the binding has been
            // pointed at another control by then.
            held_[i] = b.control;
            acted = true;
        }
        // A pad button acts once, and is then no menu click either.
        if (acted && byPad && act && act->pad != kNoPad) {
            // Reached only after a control really acted: a shown but disabled button leaves the
            // pad press to later bindings.
            padTaken_[static_cast<size_t>(act->pad)] = true;
            Gamepad::markUsed(act->pad);
        }
    }
}

}  // namespace mw

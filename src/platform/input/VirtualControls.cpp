#include "platform/input/VirtualControls.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <set>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/prefs/Settings.h"

namespace mw {
namespace {

// Must differ from every finger id, because seenPointers and captured_ hold both kinds in one
// list.
constexpr int kMousePointer = INT_MIN;  // the mouse acts as one more finger

struct KeyButton {
    std::string key, button;
};
struct KeyAxis {
    std::string axis, negative, positive;
};

struct Pointer {
    int id;
    Vec2 pos;    // reference pixels
    Vec2 delta;  // reference pixels since the last frame
    bool ending;
    bool isNew;  // not seen last frame
};

// A handful of names at most: flat vectors that keep their storage from frame to frame, so
// a frame's state is rebuilt without allocating.
struct NameSet {
    std::vector<std::string> names;
    bool count(const std::string& n) const { return std::find(names.begin(), names.end(), n) != names.end(); }
    void insert(const std::string& n) {
        if (!count(n)) names.push_back(n);
    }
    void erase(const std::string& n) { std::erase(names, n); }
    void clear() { names.clear(); }
    bool empty() const { return names.empty(); }
    auto begin() const { return names.begin(); }
    auto end() const { return names.end(); }
    void assign(const NameSet& o) { names.assign(o.names.begin(), o.names.end()); }
};
struct AxisMap {
    std::vector<std::pair<std::string, float>> values;
    // The pointer goes into the vector, so it is good only until an entry is added or erased. Null
    // means the name has no entry.
    const float* find(const std::string& n) const {
        for (auto& [k, v] : values)
            if (k == n) return &v;
        return nullptr;
    }
    // Adds a missing name at 0, as std::map would. A later insertion can move the storage, so the
    // reference should be used at once and not kept.
    float& operator[](const std::string& n) {
        for (auto& [k, v] : values)
            if (k == n) return v;
        values.emplace_back(n, 0.0f);
        return values.back().second;
    }
    void erase(const std::string& n) {
        std::erase_if(values, [&n](const auto& kv) { return kv.first == n; });
    }
    void clear() { values.clear(); }
    auto begin() const { return values.begin(); }
    auto end() const { return values.end(); }
};

struct ControlState {
    std::vector<std::pair<std::string, bool>> pendingButtons;
    std::vector<std::pair<std::string, float>> pendingAxes;
    NameSet injectedHeld, releaseNext;
    AxisMap injectedAxes;
    NameSet held, down, up;
    AxisMap axes;
    // The frame being built, swapped in at the end of beginFrame.
    NameSet nextHeld, pressedNow;
    AxisMap nextAxes;
    std::vector<Pointer> pointers;
    std::map<std::string, float> published;
    std::set<int> hidden;
    uint64_t zonesVersion = 0;  // raised by each change of `hidden`
    std::vector<KeyButton> keyButtons;
    std::vector<KeyAxis> keyAxes;
    std::vector<VirtualButton*> buttons;
    std::vector<TouchZone*> zones;
    std::vector<Vec4> buttonRects;
    std::set<int> seenPointers;
    Vec2 lastMouse{0.0f};
};

// Clears both maps first, so calling it again restores the defaults without duplicates. The loop
// maps key "1" to "Fire1" and so on up to "5".
void defaultKeys(ControlState& c) {
    c.keyButtons.clear();
    c.keyAxes.clear();
    c.keyAxes.push_back({"Horizontal", "left", "right"});
    c.keyAxes.push_back({"Vertical", "down", "up"});
    for (int i = 1; i <= 5; ++i)
        c.keyButtons.push_back({std::to_string(i), "Fire" + std::to_string(i)});
    c.keyButtons.push_back({"space", "Touch"});
    c.keyButtons.push_back({"r", "Rotate"});
    c.keyButtons.push_back({"f", "WaterShoot"});
}

// The first access fills in the default keys, so mappings added before any frame extend the
// defaults.
ControlState& cs() {
    static ControlState s = [] {
        ControlState c;
        defaultKeys(c);
        return c;
    }();
    return s;
}

// The stronger push wins and sources are never summed: 0.4 followed by -0.7 leaves -0.7. An empty
// name is skipped, so zones can pass unset axis names without a check.
void merge(AxisMap& m, const std::string& name, float v) {
    if (name.empty()) return;
    float& cur = m[name];
    if (std::fabs(v) > std::fabs(cur)) cur = v;
}

// The canvas's reference units: one uniform scale, the same the UI draws with.
float referenceScale() {
    return std::min(static_cast<float>(std::max(1, Screen::width())) / 1920.0f,
                    static_cast<float>(std::max(1, Screen::height())) / 1080.0f);
}

Vec2 toReferenceDelta(Vec2 px) {
    return px / referenceScale();
}

bool contains(const Vec4& r, Vec2 p) {
    return p.x >= r.x && p.y >= r.y && p.x < r.x + r.z && p.y < r.y + r.w;
}

VirtualControls::LaidOut layoutHook = nullptr;

void gatherPointers(ControlState& s) {
    std::vector<Pointer>& out = s.pointers;
    out.clear();
    for (const Touch& t : Input::touches()) {
        bool ending = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        out.push_back({t.fingerId, VirtualControls::toReference(t.position),
                       toReferenceDelta(t.deltaPosition), ending, !s.seenPointers.count(t.fingerId)});
    }
    // The window already turns the left button into finger 0; a bare mouse (scripts, tests) is one finger.
    Vec2 mouse = Input::mousePosition();
    if (out.empty() && (Input::getMouseButton(0) || Input::getMouseButtonUp(0))) {
        bool isNew = !s.seenPointers.count(kMousePointer);
        Vec2 delta = isNew ? Vec2(0.0f) : mouse - s.lastMouse;
        out.push_back({kMousePointer, VirtualControls::toReference(mouse), toReferenceDelta(delta),
                       !Input::getMouseButton(0), isNew});
    }
    s.lastMouse = mouse;
    s.seenPointers.clear();
    for (auto& p : out)
        if (!p.ending) s.seenPointers.insert(p.id);
}

}  // namespace

// The rectangle is x, y, width, height, with the right and top edges excluded, so rectangles that
// share an edge do not both claim a point on it.
bool insideRect(Vec4 r, Vec2 p) {
    return p.x >= r.x && p.y >= r.y && p.x < r.x + r.z && p.y < r.y + r.w;
}

Vec2 VirtualControls::toReference(Vec2 px) {
    return px / referenceScale();
}

Vec4 VirtualControls::stretchedToReference(Vec4 r) {
    // The whole window in reference units, as the top canvas covers it.
    const float s = referenceScale();
    const float kx = static_cast<float>(std::max(1, Screen::width())) / s / 1920.0f;
    const float ky = static_cast<float>(std::max(1, Screen::height())) / s / 1080.0f;
    return {r.x * kx, r.y * ky, r.z * kx, r.w * ky};
}

void VirtualControls::setLayout(LaidOut f) {
    layoutHook = f;
}

bool VirtualControls::laidOut(const GameObject& go, Vec4& rect) {
    return layoutHook && layoutHook(go, rect);
}

Vec4 VirtualControls::touchRect(const VirtualButton& b) {
    Vec4 r;
    return laidOut(b.gameObject(), r) ? r : stretchedToReference(b.rect);
}

Vec4 VirtualControls::touchRect(const TouchZone& z) {
    Vec4 r;
    return laidOut(z.gameObject(), r) ? r : stretchedToReference(z.rect);
}

bool VirtualControls::getButton(const std::string& n) {
    return !Input::gameControlsHeld() && cs().held.count(n) > 0;
}
bool VirtualControls::getButtonDown(const std::string& n) {
    return !Input::gameControlsHeld() && cs().down.count(n) > 0;
}
bool VirtualControls::getButtonUp(const std::string& n) {
    return cs().up.count(n) > 0;
}
float VirtualControls::getAxis(const std::string& n) {
    if (Input::gameControlsHeld()) return 0.0f;
    auto& s = cs();
    float v = 0;
    if (const float* a = s.axes.find(n)) v = *a;
    if (auto it = s.published.find(n); it != s.published.end() && std::fabs(it->second) > std::fabs(v))
        v = it->second;
    return std::clamp(v, -1.0f, 1.0f);
}

void VirtualControls::setButtonDown(const std::string& n) {
    cs().pendingButtons.emplace_back(n, true);
}
void VirtualControls::setButtonUp(const std::string& n) {
    cs().pendingButtons.emplace_back(n, false);
}
void VirtualControls::setAxis(const std::string& n, float v) {
    // Non-finite values become 0, which beginFrame takes as letting the axis go.
    cs().pendingAxes.emplace_back(n, std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f);
}

void VirtualControls::showZone(int i) {
    if (cs().hidden.erase(i)) ++cs().zonesVersion;
}
void VirtualControls::hideZone(int i) {
    if (cs().hidden.insert(i).second) ++cs().zonesVersion;
}
uint64_t VirtualControls::zonesVersion() {
    return cs().zonesVersion;
}
bool VirtualControls::isZoneShown(int i) {
    return !cs().hidden.count(i);
}

void VirtualControls::mapKey(const std::string& key, const std::string& button) {
    // Mappings are added, not replaced, so one key can press several buttons and one button can
    // have several keys.
    cs().keyButtons.push_back({key, button});
}
void VirtualControls::mapAxisKeys(const std::string& axis, const std::string& neg, const std::string& pos) {
    cs().keyAxes.push_back({axis, neg, pos});
}
void VirtualControls::unmapAxisKeys(const std::string& axis, const std::string& neg, const std::string& pos) {
    std::erase_if(cs().keyAxes,
                  [&](const KeyAxis& a) { return a.axis == axis && a.negative == neg && a.positive == pos; });
}
void VirtualControls::clearKeyMap() {
    cs().keyButtons.clear();
    cs().keyAxes.clear();
}
void VirtualControls::useDefaultKeyMap() {
    defaultKeys(cs());
}
std::vector<std::string> VirtualControls::describeKeyMap() {
    std::vector<std::string> out;
    for (auto& a : cs().keyAxes)
        out.push_back(a.negative + " / " + a.positive + " -> " + a.axis + " -1 / +1");
    for (auto& b : cs().keyButtons)
        out.push_back(b.key + " -> " + b.button);
    return out;
}

void VirtualControls::publishAxis(const std::string& n, float v) {
    // Readable at once, without waiting for beginFrame, and kept until withdrawn or reset.
    cs().published[n] = v;
}
void VirtualControls::withdrawAxis(const std::string& n) {
    cs().published.erase(n);
}

void VirtualControls::add(VirtualButton* b) {
    cs().buttons.push_back(b);
}
void VirtualControls::remove(VirtualButton* b) {
    std::erase(cs().buttons, b);
}
void VirtualControls::add(TouchZone* z) {
    cs().zones.push_back(z);
}
void VirtualControls::remove(TouchZone* z) {
    std::erase(cs().zones, z);
}

void VirtualControls::reset() {
    auto& s = cs();
    auto buttons = std::move(s.buttons);
    auto zones = std::move(s.zones);
    const uint64_t zonesVersion = s.zonesVersion;
    s = ControlState{};
    s.zonesVersion = zonesVersion + 1;  // every zone shown again
    // Components still alive stay registered; only their press state goes.
    s.buttons = std::move(buttons);
    s.zones = std::move(zones);
    for (auto* b : s.buttons)
        b->pressed_ = false;
    for (auto* z : s.zones)
        z->captured_.clear();
    useDefaultKeyMap();
}

void VirtualControls::beginFrame() {
    auto& s = cs();
    // Injected buttons; a press and release before one frame holds for this frame only.
    for (auto& n : s.releaseNext)
        s.injectedHeld.erase(n);
    s.releaseNext.clear();
    NameSet& pressedNow = s.pressedNow;
    pressedNow.clear();
    for (auto& [n, d] : s.pendingButtons) {
        if (d) {
            s.injectedHeld.insert(n);
            pressedNow.insert(n);
        } else if (pressedNow.count(n)) {
            s.releaseNext.insert(n);
        } else {
            s.injectedHeld.erase(n);
        }
    }
    s.pendingButtons.clear();
    for (auto& [n, v] : s.pendingAxes) {
        if (v == 0)
            s.injectedAxes.erase(n);
        else
            s.injectedAxes[n] = v;
    }
    s.pendingAxes.clear();

    NameSet& held = s.nextHeld;
    held.assign(s.injectedHeld);
    AxisMap& axes = s.nextAxes;
    axes.clear();
    for (auto& [n, v] : s.injectedAxes)
        merge(axes, n, v);
    for (auto& k : s.keyButtons)
        if (Input::getKey(k.key)) held.insert(k.button);
    for (auto& a : s.keyAxes)
        merge(axes, a.axis,
              (Input::getKey(a.positive) ? 1.0f : 0.0f) - (Input::getKey(a.negative) ? 1.0f : 0.0f));

    gatherPointers(s);
    const std::vector<Pointer>& pointers = s.pointers;
    auto buttonShown = [&](const VirtualButton* b) {
        return b->isActiveAndEnabled() && (b->zone < 0 || !s.hidden.count(b->zone));
    };

    // Laid out once a frame: a rect is the same for every pointer. No pointer, no layout.
    std::vector<Vec4>& buttonRects = s.buttonRects;
    buttonRects.clear();
    for (VirtualButton* b : s.buttons)
        buttonRects.push_back(!pointers.empty() && buttonShown(b) ? touchRect(*b) : Vec4(0.0f));
    for (size_t i = 0; i < s.buttons.size(); ++i) {
        VirtualButton* b = s.buttons[i];
        b->pressed_ = false;
        if (!buttonShown(b)) continue;
        for (auto& p : pointers)
            if ((!p.ending || p.isNew) && contains(buttonRects[i], p.pos)) b->pressed_ = true;
        // An injected press of a shown button's name presses it as a finger would, so its
        // press and release events run too.
        if (!b->buttonName.empty() && s.injectedHeld.count(b->buttonName)) b->pressed_ = true;
        if (b->pressed_ && !b->buttonName.empty()) held.insert(b->buttonName);
    }

    World* w = World::currentOrNull();
    const float dt = w && w->unscaledDeltaTime() > 0 ? w->unscaledDeltaTime() : 1.0f / 60.0f;
    for (TouchZone* z : s.zones) {
        if (!z->isActiveAndEnabled() || s.hidden.count(z->index)) {
            z->captured_.clear();
            continue;
        }
        // Fingers let go last frame are gone now (a tap is held for the frame it began in).
        std::erase_if(z->captured_, [&](int id) {
            auto it =
                std::find_if(pointers.begin(), pointers.end(), [id](const Pointer& p) { return p.id == id; });
            return it == pointers.end() || (it->ending && !it->isNew);
        });
        const Vec4 zoneRect = pointers.empty() ? Vec4(0.0f) : touchRect(*z);
        for (auto& p : pointers) {
            if (!p.isNew || !contains(zoneRect, p.pos)) continue;
            // A press on an on-screen button belongs to that button.
            bool onButton = false;
            for (size_t i = 0; i < s.buttons.size() && !onButton; ++i)
                onButton = buttonShown(s.buttons[i]) && contains(buttonRects[i], p.pos);
            if (!onButton) z->captured_.push_back(p.id);
        }
        if (z->captured_.empty()) continue;
        if (!z->buttonName.empty()) held.insert(z->buttonName);
        // Two fingers in one zone: the faster drag wins, so a finger reported twice does not double it.
        Vec2 drag(0.0f);
        for (int id : z->captured_)
            for (auto& p : pointers)
                if (p.id == id) {
                    if (std::fabs(p.delta.x) > std::fabs(drag.x)) drag.x = p.delta.x;
                    if (std::fabs(p.delta.y) > std::fabs(drag.y)) drag.y = p.delta.y;
                }
        // The player's drag sensitivity: more reaches full turn with a shorter drag.
        const float full = (z->dragSpeed > 0 ? z->dragSpeed : 1000.0f) / Settings::dragSensitivity();
        merge(axes, z->axisName, std::clamp(drag.x / dt / full, -1.0f, 1.0f));
        merge(axes, z->verticalAxisName, std::clamp(drag.y / dt / full, -1.0f, 1.0f));
    }

    s.down.clear();
    s.up.clear();
    for (auto& n : held)
        if (!s.held.count(n)) s.down.insert(n);
    for (auto& n : s.held)
        if (!held.count(n)) s.up.insert(n);
    std::swap(s.held, s.nextHeld);
    std::swap(s.axes, s.nextAxes);
}

// ---- components -------------------------------------------------------------------------

void VirtualButton::describe(Describe<VirtualButton>& d) {
    d.field("buttonName", &VirtualButton::buttonName)
        .field("rect", &VirtualButton::rect)
        .field("zone", &VirtualButton::zone)
        .field("onPress", &VirtualButton::onPress)
        .field("onRelease", &VirtualButton::onRelease);
}
MW_REGISTER(VirtualButton)

void VirtualButton::onEnable() {
    // The list keeps a bare pointer that beginFrame follows each frame, so onDisable must take it
    // out before the component goes away.
    VirtualControls::add(this);
}
void VirtualButton::onDisable() {
    VirtualControls::remove(this);
    // Both flags drop together, so disabling a pressed button does not invoke onRelease, and it
    // starts unpressed when enabled again.
    pressed_ = reported_ = false;
}
void VirtualButton::update() {
    // reported_ is the state last announced, so each change fires one event, from update and not
    // from inside beginFrame.
    if (pressed_ == reported_) return;
    reported_ = pressed_;
    (pressed_ ? onPress : onRelease).invoke();
}

void TouchZone::describe(Describe<TouchZone>& d) {
    d.field("index", &TouchZone::index)
        .field("buttonName", &TouchZone::buttonName)
        .field("axisName", &TouchZone::axisName)
        .field("verticalAxisName", &TouchZone::verticalAxisName)
        .field("rect", &TouchZone::rect)
        .field("dragSpeed", &TouchZone::dragSpeed)
        .op("ShowZone", &TouchZone::ShowZone)
        .op("HideZone", &TouchZone::HideZone);
}
MW_REGISTER(TouchZone)

void TouchZone::onEnable() {
    VirtualControls::add(this);
}
void TouchZone::onDisable() {
    VirtualControls::remove(this);
    // Forgotten captures keep an old finger id from matching a later touch once the zone is
    // enabled again.
    captured_.clear();
}

}  // namespace mw

#include "platform/input/Input.h"

#include "platform/input/Device.h"
#include "platform/input/Gamepad.h"
#include "platform/input/VirtualControls.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/core/World.h"

namespace mw {
namespace {

// Every world reads input first thing in a frame.
class InputFrame final : public Subsystem {
  public:
    void beginFrame() override { Input::beginFrame(); }
};
// Registration happens as a side effect of initializing this constant; nothing here reads its
// value, hence maybe_unused.
[[maybe_unused]] const bool kInputFrameRegistered = World::registerStandardSubsystem(
    [](World&) -> std::unique_ptr<Subsystem> { return std::make_unique<InputFrame>(); });

// Keys, buttons and touches keep their arrival order, because a press and a release queued between
// two frames must both be replayed. The mouse needs only its latest position.
struct Pending {
    std::vector<std::pair<std::string, bool>> keys;
    std::vector<std::pair<int, bool>> buttons;
    struct TouchEvent {
        int id;
        int kind;  // 0 down, 1 move, 2 up, 3 cancel
        Vec2 pos;
    };
    std::vector<TouchEvent> touches;
    bool mouseMoved = false;
    Vec2 mouse{0.0f};
};

struct State {
    std::set<std::string> held, down, up;
    bool buttons[3] = {false, false, false};
    bool buttonsDown[3] = {false, false, false};
    bool buttonsUp[3] = {false, false, false};
    Vec2 mouse{0.0f};
    std::vector<Touch> touches;
    Pending pending;
};

// Being local to the function, the state is built on first use, so it is ready even for a call
// made during static initialization.
State& st() {
    static State s;
    return s;
}

int screenW = 1920, screenH = 1080;
int controlHolds = 0;

}  // namespace

bool Input::getKey(const std::string& key) {
    return st().held.count(key) > 0;
}
bool Input::getKeyDown(const std::string& key) {
    return st().down.count(key) > 0;
}
bool Input::getKeyUp(const std::string& key) {
    return st().up.count(key) > 0;
}
bool Input::anyKeyDown() {
    return !st().down.empty() ||
           std::any_of(std::begin(st().buttonsDown), std::end(st().buttonsDown), [](bool b) { return b; });
}
std::vector<std::string> Input::keysDown() {
    return {st().down.begin(), st().down.end()};
}
bool Input::getMouseButton(int b) {
    return b >= 0 && b < 3 && st().buttons[b];
}
bool Input::getMouseButtonDown(int b) {
    return b >= 0 && b < 3 && st().buttonsDown[b];
}
bool Input::getMouseButtonUp(int b) {
    return b >= 0 && b < 3 && st().buttonsUp[b];
}
Vec2 Input::mousePosition() {
    return st().mouse;
}
int Input::touchCount() {
    return static_cast<int>(st().touches.size());
}
Touch Input::getTouch(int i) {
    // A bad index gives a default Touch, which has finger 0 and phase Began, so the result alone
    // does not reveal a miss.
    if (i < 0 || i >= touchCount()) return {};
    return st().touches[static_cast<size_t>(i)];
}
const std::vector<Touch>& Input::touches() {
    return st().touches;
}

void Input::injectKey(const std::string& key, bool down) {
    st().pending.keys.emplace_back(key, down);
}
void Input::injectMouseButton(int button, bool down) {
    st().pending.buttons.emplace_back(button, down);
}
void Input::injectMousePosition(Vec2 p) {
    st().pending.mouseMoved = true;
    st().pending.mouse = p;
}
void Input::injectTouchDown(int id, Vec2 p) {
    st().pending.touches.push_back({id, 0, p});
}
void Input::injectTouchMove(int id, Vec2 p) {
    st().pending.touches.push_back({id, 1, p});
}
void Input::injectTouchUp(int id, Vec2 p) {
    st().pending.touches.push_back({id, 2, p});
}
void Input::injectTouchCancel(int id) {
    // The position is a filler: beginFrame ignores it for a cancel and leaves the touch where it
    // was.
    st().pending.touches.push_back({id, 3, Vec2(0.0f)});
}

void Input::holdGameControls(bool on) {
    controlHolds = std::max(0, controlHolds + (on ? 1 : -1));
}
bool Input::gameControlsHeld() {
    return controlHolds > 0;
}

void Input::beginFrame() {
    State& s = st();
    s.down.clear();
    s.up.clear();
    for (int i = 0; i < 3; ++i)
        s.buttonsDown[i] = s.buttonsUp[i] = false;
    // Touches that ended last frame are gone; the rest stand still unless moved.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vec2(0.0f);
    }
    Pending p = std::move(s.pending);
    s.pending = {};
    for (auto& [k, d] : p.keys) {
        if (d && !s.held.count(k)) {
            s.held.insert(k);
            s.down.insert(k);
        } else if (!d && s.held.count(k)) {
            s.held.erase(k);
            s.up.insert(k);
        }
    }
    if (p.mouseMoved) s.mouse = p.mouse;
    // A press and its release that land in one frame (a quick tap on a slow frame) would never be
    // seen held: the release waits for the next frame, and so does whatever came after it.
    for (auto& [b, d] : p.buttons) {
        if (b < 0 || b >= 3) continue;
        if (!d && s.buttonsDown[b]) {
            s.pending.buttons.emplace_back(b, d);
            continue;
        }
        if (d && !s.buttons[b]) s.buttonsDown[b] = true;
        if (!d && s.buttons[b]) s.buttonsUp[b] = true;
        s.buttons[b] = d;
    }
    std::vector<int> deferred;  // fingers whose later events wait for the next frame
    for (auto& e : p.touches) {
        auto it = std::find_if(s.touches.begin(), s.touches.end(),
                               [&](const Touch& t) { return t.fingerId == e.id; });
        bool waits = std::find(deferred.begin(), deferred.end(), e.id) != deferred.end();
        if (!waits && e.kind >= 2 && it != s.touches.end() && it->phase == TouchPhase::Began) {
            deferred.push_back(e.id);
            waits = true;
        }
        if (waits) {
            s.pending.touches.push_back(e);
            continue;
        }
        if (e.kind == 0) {
            if (it == s.touches.end()) s.touches.push_back({e.id, TouchPhase::Began, e.pos, Vec2(0.0f)});
        } else if (it != s.touches.end()) {
            if (e.kind == 1) {
                it->deltaPosition += e.pos - it->position;
                it->position = e.pos;
                if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
            } else if (e.kind == 2) {
                it->deltaPosition += e.pos - it->position;
                it->position = e.pos;
                it->phase = TouchPhase::Ended;
            } else {
                it->phase = TouchPhase::Canceled;
            }
        }
    }
    Gamepad::beginFrame();
    VirtualControls::beginFrame();
}

void Input::reset() {
    st() = State{};
    controlHolds = 0;
    VirtualControls::reset();
    Gamepad::reset();
    Device::resetVibrateCount();
}

int Screen::width() {
    return screenW;
}
int Screen::height() {
    return screenH;
}
void Screen::setSize(int w, int h) {
    // At least 1, because VirtualControls::toReference divides by both sizes.
    screenW = std::max(1, w);
    screenH = std::max(1, h);
}

}  // namespace mw

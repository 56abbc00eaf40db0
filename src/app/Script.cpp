#include "app/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>

#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/input/MovementJoystick.h"
#include "platform/input/VirtualControls.h"
#include "platform/prefs/PrefStore.h"
#include "platform/scene/Assets.h"
#include "platform/ui/PadNavigation.h"
#include "platform/ui/Ui.h"

namespace mw {
namespace {

constexpr double kDefaultTimeout = 30.0;
constexpr int kMaxIncludeDepth = 8;

// A number from a step: a JSON number or its text. NaN and infinities never count, or a
// "timeout": "nan" would never expire.
bool toDouble(const std::string& s, double& v) {
    try {
        size_t used = 0;
        v = std::stod(s, &used);
        return used == s.size() && std::isfinite(v);
    } catch (...) {
        return false;
    }
}

// Which arguments of a verb are numbers (1) or durations (2, never below 0), by position.
const std::map<std::string, std::vector<int>> kNumberArgs = {
    {"wait", {2}},         {"waitScene", {0, 2}},   {"waitLog", {0, 2}},    {"waitObject", {0, 2}},
    {"tap", {1, 1}},       {"hold", {0, 2}},        {"axis", {0, 1}},       {"joystick", {1, 1, 2}},
    {"padHold", {0, 2}},   {"padStick", {1, 1, 2}}, {"padLook", {1, 1, 2}}, {"flyTo", {0, 2, 2}},
    {"walkTo", {0, 2, 2}},
};

// A step is one JSON object: its verb key, plus the modifiers the verb takes.
// Each verb maps its JSON onto plain text arguments, the same for every verb.
struct VerbForm {
    const char* key;       // the verb's own value
    const char* extra[2];  // further keys, in argument order (nullptr: none)
    bool extraOptional;
};
const std::map<std::string, VerbForm> kVerbs = {
    {"wait", {"seconds", {nullptr, nullptr}, false}},
    {"waitScene", {"scene", {"timeout", nullptr}, true}},
    {"waitLog", {"text", {"timeout", nullptr}, true}},
    {"waitObject", {"path", {"timeout", nullptr}, true}},
    {"click", {"path", {nullptr, nullptr}, false}},
    {"tap", {"point", {nullptr, nullptr}, false}},
    {"key", {"key", {nullptr, nullptr}, false}},
    {"keyDown", {"key", {nullptr, nullptr}, false}},
    {"keyUp", {"key", {nullptr, nullptr}, false}},
    {"press", {"button", {nullptr, nullptr}, false}},
    {"hold", {"button", {"seconds", nullptr}, false}},
    {"axis", {"axis", {"value", nullptr}, false}},
    {"joystick", {"value", {"seconds", nullptr}, true}},
    {"type", {"path", {"text", nullptr}, false}},
    {"expectLog", {"text", {nullptr, nullptr}, false}},
    {"expectActive", {"path", {"active", nullptr}, false}},
    {"quit", {"quit", {nullptr, nullptr}, false}},
    // The virtual gamepad (SDL's virtual joystick where SDL is there).
    {"padAttach", {"attach", {nullptr, nullptr}, false}},
    {"pad", {"button", {nullptr, nullptr}, false}},
    {"padHold", {"button", {"seconds", nullptr}, false}},
    {"padStick", {"value", {"seconds", nullptr}, true}},
    {"padLook", {"value", {"seconds", nullptr}, true}},
    {"expectFocus", {"path", {nullptr, nullptr}, false}},
    {"flyTo", {"to", {"timeout", "reach"}, true}},
    {"walkTo", {"to", {"timeout", "reach"}, true}},
};

std::string argText(const Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    return v.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

std::optional<Script> Script::parse(const std::string& text, const std::string& file, std::string& error) {
    Script s;
    s.file_ = file;
    std::vector<std::string> chain{file};
    if (!parseInto(s, text, file, 0, chain, error)) return std::nullopt;
    return s;
}

bool Script::parseInto(Script& s, const std::string& text, const std::string& file, int depth,
                       std::vector<std::string>& chain, std::string& error) {
    Json doc;
    std::string notJson;
    if (!assets::parseJson(text, doc, notJson)) {
        error = file + ": a script is a JSON list of steps (" + notJson + ")";
        return false;
    }
    if (!doc.is_array()) {
        error = file + ": a script is a JSON list of steps";
        return false;
    }
    for (size_t i = 0; i < doc.size(); ++i) {
        const Json& j = doc[i];
        Step st;
        st.line = static_cast<int>(i + 1);
        st.file = file;
        st.text = j.dump(-1, ' ', false, Json::error_handler_t::replace);
        auto bad = [&](const std::string& why) {
            error = file + ": step " + std::to_string(i + 1) + " " + st.text + ": " + why;
            return false;
        };
        if (!j.is_object() || j.empty())
            return bad("a step is an object such as {\"click\": \"Canvas/Play\"}");
        // Shared steps, from a path taken relative to this script's folder.
        if (j.contains("include")) {
            if (j.size() != 1 || !j["include"].is_string())
                return bad("an include is {\"include\": \"file.json\"}");
            if (depth + 1 >= kMaxIncludeDepth) return bad("includes nested too deep");
            const std::string path =
                (std::filesystem::path(file).parent_path() / j["include"].get<std::string>())
                    .lexically_normal()
                    .string();
            if (std::find(chain.begin(), chain.end(), path) != chain.end())
                return bad("the include includes itself");
            std::string inner, why;
            if (!assets::readFile(path, inner, why, size_t{1} << 20))
                return bad("cannot open \"" + path + "\"");
            chain.push_back(path);
            const bool ok = parseInto(s, inner, path, depth + 1, chain, error);
            chain.pop_back();
            if (!ok) return false;
            continue;
        }
        // Preference steps name the type by their second key.
        if (j.contains("expectPref") || j.contains("setPref")) {
            st.verb = j.contains("expectPref") ? "expectPref" : "setPref";
            if (!j[st.verb].is_string()) return bad("the preference key must be a string");
            std::string type;
            for (const char* t : {"int", "float", "string"})
                if (j.contains(t)) type = t;
            if (st.verb == "expectPref" && j.contains("absent")) {
                if (!j["absent"].is_boolean() || !j["absent"].get<bool>() || j.size() != 2)
                    return bad("\"absent\" takes true and nothing else beside the key");
                st.args = {"absent", j[st.verb].get<std::string>(), ""};
                st.numbers.assign(3, 0.0);
                s.steps_.push_back(std::move(st));
                continue;
            }
            if (type.empty() || j.size() != 2)
                return bad("give the value as \"int\", \"float\" or \"string\"" +
                           std::string(st.verb == "expectPref" ? " (or \"absent\": true)" : ""));
            st.args = {type, j[st.verb].get<std::string>(), argText(j[type])};
            st.numbers.assign(3, 0.0);
            const std::string& want = st.args[2];
            if (type == "int") {
                int v = 0;
                auto r = std::from_chars(want.data(), want.data() + want.size(), v);
                if (r.ec != std::errc() || r.ptr != want.data() + want.size())
                    return bad("bad int \"" + want + "\"");
                st.numbers[2] = v;
            } else if (type == "float" && !toDouble(want, st.numbers[2])) {
                return bad("bad number \"" + want + "\"");
            }
            s.steps_.push_back(std::move(st));
            continue;
        }
        for (auto& [k, v] : j.items())
            if (kVerbs.count(k)) st.verb = k;
        if (st.verb.empty()) return bad("unknown step");
        const VerbForm& form = kVerbs.at(st.verb);
        const Json& main = j[st.verb];
        if (st.verb == "flyTo" || st.verb == "walkTo") {
            // A path to an object, or a place [x, y, z].
            if (main.is_array()) {
                if (main.size() != 3 || !main[0].is_number() || !main[1].is_number() || !main[2].is_number())
                    return bad("expected a path or [x, y, z]");
                for (const Json& v : main)
                    st.point.push_back(v.get<double>());
                if (!std::all_of(st.point.begin(), st.point.end(), [](double v) { return std::isfinite(v); }))
                    return bad("expected a path or [x, y, z]");
            } else if (!main.is_string() || main.get<std::string>().empty()) {
                return bad("expected a path or [x, y, z]");
            }
            st.args = {argText(main)};
        } else if (st.verb == "tap" || st.verb == "joystick" || st.verb == "padStick" ||
                   st.verb == "padLook") {
            if (!main.is_array() || main.size() != 2 || !main[0].is_number() || !main[1].is_number())
                return bad("expected [x, y]");
            st.args = {argText(main[0]), argText(main[1])};
        } else if (st.verb != "quit") {
            st.args = {argText(main)};
        }
        size_t used = 1;
        for (const char* extra : form.extra) {
            if (!extra) break;
            if (j.contains(extra)) {
                st.args.push_back(argText(j[extra]));
                ++used;
            } else if (!form.extraOptional) {
                return bad(std::string("missing \"") + extra + "\"");
            } else if (st.verb == "flyTo" || st.verb == "walkTo") {
                // Both modifiers stand in their places, so a reach alone is not read as a timeout.
                st.args.push_back(std::string(extra) == "timeout" ? std::to_string(kDefaultTimeout)
                                                                  : std::to_string(kDefaultReach));
            }
        }
        if (used != j.size()) return bad("unknown keys in the step");
        // Arguments typed up front: a bad number fails here, before anything runs.
        st.numbers.assign(st.args.size(), 0.0);
        if (auto it = kNumberArgs.find(st.verb); it != kNumberArgs.end())
            for (size_t a = 0; a < st.args.size() && a < it->second.size(); ++a) {
                if (it->second[a] == 0) continue;
                if (!toDouble(st.args[a], st.numbers[a])) return bad("bad number \"" + st.args[a] + "\"");
                if (it->second[a] == 2 && st.numbers[a] < 0) return bad("a time cannot be negative");
            }
        if (st.verb == "expectActive" && st.args[1] != "true" && st.args[1] != "false")
            return bad("expected true or false");
        if (st.verb == "padAttach" && st.args[0] != "true" && st.args[0] != "false")
            return bad("expected true or false");
        if ((st.verb == "pad" || st.verb == "padHold") && !Gamepad::buttonByName(st.args[0]))
            return bad("no gamepad button \"" + st.args[0] + "\"");
        s.steps_.push_back(std::move(st));
    }
    return true;
}

std::optional<Script> Script::load(const std::string& file, std::string& error) {
    // The size is checked while reading: /dev/zero has none and never ends.
    std::string text, why;
    if (!assets::readFile(file, text, why, size_t{1} << 20)) {
        error = file + (why == "file too large" ? ": script too large" : ": cannot open the script");
        return std::nullopt;
    }
    return parse(text, file, error);
}

Script::Status Script::fail(const Step& s, const std::string& reason) {
    if (World* w = World::currentOrNull()) letGoOfClimb(*w);
    error_ = s.file + ": step " + std::to_string(s.line) + " " + s.text + ": " + reason;
    logError("script failed: " + error_);
    next_ = steps_.size();
    return Status::Failed;
}

bool Script::usesGamepad() const {
    for (const Step& s : steps_)
        if (s.verb.rfind("pad", 0) == 0) return true;
    return false;
}

Script::Status Script::tick(World& world) {
    for (auto& r : release_) {
        if (r.rfind("key:", 0) == 0)
            Input::injectKey(r.substr(4), false);
        else if (r.rfind("pad:", 0) == 0)
            Gamepad::setVirtualButton(*Gamepad::buttonByName(r.substr(4)), false);
        else
            VirtualControls::setButtonUp(r);
    }
    release_.clear();
    while (next_ < steps_.size()) {
        const Step& s = steps_[next_];
        bool first = !started_;
        if (first) {
            started_ = true;
            stepStart_ = world.unscaledTime();
        }
        std::string reason;
        bool finished = run(world, s, first, reason);
        if (!reason.empty()) return fail(s, reason);
        if (!finished) return Status::Running;
        ++next_;
        started_ = false;
        goalSeen_ = false;
        if (s.verb == "quit") {
            next_ = steps_.size();
            Application::quit();
        }
    }
    return Status::Done;
}

bool Script::run(World& world, const Step& s, bool first, std::string& reason) {
    const auto& a = s.args;
    double elapsed = world.unscaledTime() - stepStart_;
    const auto& n = s.numbers;  // checked by parse
    auto timeout = [&](size_t idx) { return a.size() > idx ? n[idx] : kDefaultTimeout; };

    if (s.verb == "wait") return elapsed >= n[0] - 1e-9;
    if (s.verb == "waitScene") {
        double t = timeout(1);
        if (world.sceneName() == a[0]) return true;
        if (elapsed > t)
            reason = "scene \"" + a[0] + "\" not loaded within " + std::to_string(t) + " s (now \"" +
                     world.sceneName() + "\")";
        return false;
    }
    if (s.verb == "waitLog") {
        double t = timeout(1);
        const auto& lines = logsink::lines();
        for (size_t i = logCursor_; i < lines.size(); ++i)
            if (lines[i].text.find(a[0]) != std::string::npos) {
                logCursor_ = i + 1;
                return true;
            }
        if (elapsed > t) reason = "no log line with \"" + a[0] + "\" within " + std::to_string(t) + " s";
        return false;
    }
    if (s.verb == "waitObject") {
        double t = timeout(1);
        GameObject* g = world.find(a[0]);
        if (g && g->activeInHierarchy()) return true;
        if (elapsed > t) reason = "object \"" + a[0] + "\" not active within " + std::to_string(t) + " s";
        return false;
    }
    if (s.verb == "expectLog") {
        if (!logsink::contains(a[0])) reason = "no log line with \"" + a[0] + "\"";
        return true;
    }
    if (s.verb == "expectActive") {
        GameObject* g = world.find(a[0]);
        bool want = a[1] == "true";
        if (!g) {
            reason = "no object \"" + a[0] + "\"";
        } else if (g->activeInHierarchy() != want) {
            reason = "object is " + std::string(g->activeInHierarchy() ? "active" : "inactive");
        }
        return true;
    }
    if (s.verb == "click") {
        if (!ui::click(world, a[0])) reason = "cannot click \"" + a[0] + "\"";
        return true;
    }
    if (s.verb == "tap") {
        double x = n[0], y = n[1];
        // Reference-screen pixels to window pixels.
        Vec2 p(static_cast<float>(x) * Screen::width() / 1920.0f,
               static_cast<float>(y) * Screen::height() / 1080.0f);
        if (first) {
            Input::injectMousePosition(p);
            Input::injectMouseButton(0, true);
            return false;
        }
        Input::injectMouseButton(0, false);
        return true;
    }
    if (s.verb == "key") {
        Input::injectKey(a[0], true);
        release_.push_back("key:" + a[0]);
        return true;
    }
    if (s.verb == "keyDown" || s.verb == "keyUp") {
        Input::injectKey(a[0], s.verb == "keyDown");
        return true;
    }
    if (s.verb == "press") {
        VirtualControls::setButtonDown(a[0]);
        release_.push_back(a[0]);
        return true;
    }
    if (s.verb == "hold") {
        double t = n[1];
        if (first) VirtualControls::setButtonDown(a[0]);
        if (elapsed >= t - 1e-9) {
            VirtualControls::setButtonUp(a[0]);
            return true;
        }
        return false;
    }
    if (s.verb == "axis") {
        VirtualControls::setAxis(a[0], static_cast<float>(n[1]));
        return true;
    }
    if (s.verb == "joystick") {
        double x = n[0], y = n[1], t = a.size() > 2 ? n[2] : 0.0;
        auto* stick = world.findObjectOfType<MovementJoystick>();
        if (!stick) {
            reason = "no movement joystick in the scene";
            return true;
        }
        stick->setValue(Vec2(static_cast<float>(x), static_cast<float>(y)));
        if (t <= 0) return true;
        if (elapsed >= t - 1e-9) {
            stick->setValue(Vec2(0.0f));
            return true;
        }
        return false;
    }
    if (s.verb == "expectFocus") {
        auto* nav = PadNavigation::of(world);
        Selectable* f = nav ? nav->focused() : nullptr;
        const std::string at = f ? f->gameObject().path() : "nothing";
        if (at != a[0]) reason = "the gamepad's focus is on " + at;
        return true;
    }
    if (s.verb == "padAttach") {
        if (a[0] == "false") {
            Gamepad::detachVirtual();
        } else if (!Gamepad::attachVirtual()) {
            reason = "cannot attach the virtual gamepad";
        }
        return true;
    }
    if (s.verb == "pad") {
        Gamepad::setVirtualButton(*Gamepad::buttonByName(a[0]), true);
        release_.push_back("pad:" + a[0]);
        return true;
    }
    if (s.verb == "padHold") {
        const PadButton b = *Gamepad::buttonByName(a[0]);
        if (first) Gamepad::setVirtualButton(b, true);
        if (elapsed >= n[1] - 1e-9) {
            Gamepad::setVirtualButton(b, false);
            return true;
        }
        return false;
    }
    if (s.verb == "padStick" || s.verb == "padLook") {
        const bool left = s.verb == "padStick";
        const double t = a.size() > 2 ? n[2] : 0.0;
        auto set = [&](float x, float y) {
            Gamepad::setVirtualAxis(left ? PadAxis::LeftX : PadAxis::RightX, x);
            Gamepad::setVirtualAxis(left ? PadAxis::LeftY : PadAxis::RightY, y);
        };
        if (first) set(static_cast<float>(n[0]), static_cast<float>(n[1]));
        if (t <= 0) return true;
        if (elapsed >= t - 1e-9) {
            set(0, 0);
            return true;
        }
        return false;
    }
    if (s.verb == "flyTo" || s.verb == "walkTo") return steer(world, s, s.verb == "flyTo", elapsed, reason);
    if (s.verb == "type") {
        GameObject* g = world.find(a[0]);
        auto* field = g ? g->getComponent<InputField>() : nullptr;
        if (!field) {
            reason = "no input field \"" + a[0] + "\"";
            return true;
        }
        field->setText(a[1]);
        field->submit();
        return true;
    }
    if (s.verb == "expectPref" || s.verb == "setPref") {
        const std::string& type = a[0];
        const std::string& key = a[1];
        const std::string& want = a[2];
        bool set = s.verb == "setPref";
        // What the key holds, for a failed check: an absent key is said to be absent, not 0.
        auto holds = [&](const std::string& shown) {
            return "\"" + key + "\" is " + (Prefs::hasKey(key) ? shown : std::string("absent"));
        };
        if (type == "absent") {
            if (Prefs::hasKey(key)) reason = "\"" + key + "\" is present, expected absent";
        } else if (type == "int") {
            int v = static_cast<int>(n[2]);
            if (set)
                Prefs::setInt(key, v);
            else if (!Prefs::hasKey(key) || Prefs::getInt(key) != v)
                reason = holds(std::to_string(Prefs::getInt(key)));
        } else if (type == "float") {
            double v = n[2];
            if (set)
                Prefs::setFloat(key, static_cast<float>(v));
            else if (!Prefs::hasKey(key) || std::abs(Prefs::getFloat(key) - v) > 1e-5)
                reason = holds(std::to_string(Prefs::getFloat(key)));
        } else if (type == "string") {
            if (set)
                Prefs::setString(key, want);
            else if (!Prefs::hasKey(key) || Prefs::getString(key) != want)
                reason = holds("\"" + Prefs::getString(key) + "\"");
        } else {
            reason = "type must be int, float or string";
        }
        return true;
    }
    return true;  // quit
}

namespace {

constexpr const char* kTakeOff = "Canvas/FlyonButton";
constexpr const char* kClimb = "Canvas/FlyUpButton";
constexpr const char* kDescend = "Canvas/FlyDownButton";

VirtualButton* shownHold(World& world, const char* path) {
    GameObject* g = world.find(path);
    auto* b = g && g->activeInHierarchy() ? g->getComponent<VirtualButton>() : nullptr;
    return b && b->isActiveAndEnabled() ? b : nullptr;
}

}  // namespace

void Script::letGoOfClimb(World& world) {
    if (climb_ == 0) return;
    // Let go even if the control was hidden meanwhile, as a finger lifted off it would.
    GameObject* g = world.find(climb_ > 0 ? kClimb : kDescend);
    if (auto* b = g ? g->getComponent<VirtualButton>() : nullptr) b->onRelease.invoke();
    climb_ = 0;
}

// Steers the gull as a player would: the stick turns it and pushes it on, the take-off
// button lifts it, the climb and descend controls are held and let go. The gull is the
// stick's target, so a scene without one cannot be steered.
bool Script::steer(World& world, const Step& s, bool fly, double elapsed, std::string& reason) {
    const double timeout = s.args.size() > 1 ? s.numbers[1] : kDefaultTimeout;
    const double reach = s.args.size() > 2 ? s.numbers[2] : kDefaultReach;
    auto* stick = world.findObjectOfType<MovementJoystick>();
    GameObject* gull = stick ? stick->xAxisTarget.get() : nullptr;
    auto stopAll = [&] {
        if (stick) stick->setValue(Vec2(0.0f));
        letGoOfClimb(world);
    };
    Vec3 goal;
    if (!s.point.empty()) {
        goal = Vec3(static_cast<float>(s.point[0]), static_cast<float>(s.point[1]),
                    static_cast<float>(s.point[2]));
    } else if (GameObject* g = world.find(s.args[0]); g && (g->activeInHierarchy() || !goalSeen_)) {
        goal = g->transform().position();
        goalSeen_ = goalSeen_ || g->activeInHierarchy();
    } else {
        // A coin or a home zone goes when the gull touches it, a bike is hidden as the gull
        // hops on: gone or hidden after it was there is reached.
        stopAll();
        if (!goalSeen_) reason = "no object \"" + s.args[0] + "\"";
        return true;
    }
    if (!gull) {
        // The stick may be hidden for a moment (a box, a cutscene): wait for it.
        if (elapsed <= timeout) return false;
        stopAll();
        reason = "no movement joystick with a target to steer";
        return true;
    }
    const Vec3 at = gull->transform().position();
    const Vec3 fwd = gull->transform().forward();
    const float dx = goal.x - at.x, dz = goal.z - at.z, dy = goal.y - at.y;
    const float flat = std::sqrt(dx * dx + dz * dz);
    const bool takeOffShown = world.find(kTakeOff) && world.find(kTakeOff)->activeInHierarchy();
    const bool airborne = shownHold(world, kClimb) || shownHold(world, kDescend);

    if (flat <= reach && (!fly || std::fabs(dy) <= std::max(reach, 1.5))) {
        stopAll();
        return true;
    }
    if (elapsed > timeout) {
        stopAll();
        char where[160];
        std::snprintf(where, sizeof where, " within %.1f s (at %.1f, %.1f, %.1f, %.1f m short)", timeout,
                      at.x, at.y, at.z, std::sqrt(flat * flat + (fly ? dy * dy : 0.0f)));
        reason = "did not reach \"" + s.args[0] + "\"" + where;
        return true;
    }

    // Off the ground first, when the goal is more than a hop up or a short walk away.
    if (fly && takeOffShown && !airborne && (dy > 1.5f || flat > 8.0f)) {
        stick->setValue(Vec2(0.0f));
        if (!ui::click(world, kTakeOff)) reason = "cannot click \"" + std::string(kTakeOff) + "\"";
        return false;
    }

    // Height: climb before going on when far below; keep the height until the goal is near
    // enough to glide down to (the descent is half the forward speed).
    int want = 0;
    bool holdOn = false;
    if (fly && airborne) {
        if (dy > 0.6f) {
            want = 1;
            holdOn = dy > 3.0f;
        } else if (dy < -0.6f && flat < 2.0f * -dy + 3.0f) {
            want = -1;
        }
    }
    if (want != climb_) {
        letGoOfClimb(world);
        if (want != 0)
            if (VirtualButton* b = shownHold(world, want > 0 ? kClimb : kDescend)) {
                b->onPress.invoke();
                climb_ = want;
            }
    }

    // Heading: turn towards the goal, full stick beyond 15 degrees, and go on only when
    // roughly facing it, slowing down in the last two metres.
    float turn = 0, push = 0;
    if (flat > reach) {
        const float heading = std::atan2(dx, dz) * 57.29578f;
        const float facing = std::atan2(fwd.x, fwd.z) * 57.29578f;
        float err = std::fmod(heading - facing + 540.0f, 360.0f) - 180.0f;
        turn = std::clamp(err / 15.0f, -1.0f, 1.0f);
        if (std::fabs(turn) < 0.2f && std::fabs(err) > 0.5f) turn = std::copysign(0.2f, err);
        if (std::fabs(err) < 45.0f && !holdOn) push = std::clamp(flat / 2.0f, 0.35f, 1.0f);
    }
    stick->setValue(Vec2(turn, push));
    return false;
}

}  // namespace mw

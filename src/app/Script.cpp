/*
 * Reads a JSON list of steps into a checked script and plays it against a running world, one
 * tick() at a time. Parsing splices included files in where they stand and holds each step against
 * one table of verbs, so handlers can use typed arguments without testing them again. tick() runs
 * handlers in order until one has to wait, and a handler fails the run by filling in a reason.
 * Some state outlives a single handler call: inputs to release at the next tick, the place reached
 * in the log, whether a goal was seen, and the climb control being held.
 */
#include "app/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>

#include "mission/QuestManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/input/MovementJoystick.h"
#include "platform/input/VirtualControls.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/Display.h"
#include "platform/scene/Assets.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PadNavigation.h"
#include "platform/ui/Ui.h"

namespace mw {
namespace {

// Seconds a waiting or steering step may take when it names no "timeout" of its own.
constexpr double kDefaultTimeout = 30.0;
// Counts files, the outermost included: that one has depth 0, and a file at depth 7 can include
// nothing more.
constexpr int kMaxIncludeDepth = 8;

// A number from a step: a JSON number or its text. NaN and infinities never count, or a
// "timeout": "nan" would never expire.
bool toDouble(const std::string& s, double& v) {
    // stod throws on text that is no number and on one out of range; both end as false. It also
    // stops quietly at trailing text, so "5s" uses one character of two and is refused by the size
    // test. `v` may have been written even when the result is false.
    try {
        size_t used = 0;
        v = std::stod(s, &used);
        return used == s.size() && std::isfinite(v);
    } catch (...) {
        return false;
    }
}

// Gives a JSON value the same text as its quoted form, so true and "true" are one to the checks
// that follow. Other values become their JSON text, and broken UTF-8 is replaced instead of
// throwing.
std::string argText(const Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    return v.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

// What a handler sees on each frame its step runs.
struct Script::Turn {
    // These references are good for one handler call; run() builds a new Turn on the stack each
    // time.
    Script& self;
    World& world;
    const Step& s;
    bool first;           // the step's first frame
    double elapsed;       // unscaled seconds since the step began
    std::string& reason;  // set to fail the run

    // An optional timeout left out of a text step has no slot in `args`, hence the size test
    // before reading the number.
    double timeout(size_t arg) const { return s.args.size() > arg ? s.numbers[arg] : kDefaultTimeout; }
};

// One row of the verb table. Parsing uses everything except `run` to read and check a step, and
// Script::run() uses `run` to play it.
struct Script::Verb {
    // How the verb's own value is written.
    enum class Shape {
        Text,         // a string, number or bool, taken as text
        Pair,         // [x, y]
        PathOrPoint,  // an object's path or a place [x, y, z]
        None,         // the value is not read ({"quit": true})
        Pref,         // a preference key, its value under "int", "float" or "string"
    };
    // What each argument is, by position: text, a number, or a time (a number never below 0).
    enum Arg { T, N, S };

    Shape shape;
    const char* extra[2];  // further keys, in argument order (nullptr: none)
    // Holds for all the extra keys of the verb together. A missing optional key adds no argument,
    // except with PathOrPoint, where a default fills its slot.
    bool extraOptional;
    // May be shorter than the step's arguments; positions past its end are taken as text.
    std::vector<Arg> args;
    bool (*check)(const std::vector<std::string>& args, std::string& why);  // more, at parse
    // Returns true when the step is done. Setting `reason` fails the run whichever value is
    // returned.
    bool (*run)(Turn& t);
};

namespace {

// `I` is the position of the argument to test. The step must be sure to have that argument, since
// the index is not checked.
template <size_t I>
bool trueOrFalse(const std::vector<std::string>& args, std::string& why) {
    if (args[I] == "true" || args[I] == "false") return true;
    why = "expected true or false";
    return false;
}

// Refusing unknown names here is what lets the pad handlers and tick() dereference buttonByName()
// without a test.
bool padButton(const std::vector<std::string>& args, std::string& why) {
    if (Gamepad::buttonByName(args[0])) return true;
    why = "no gamepad button \"" + args[0] + "\"";
    return false;
}

}  // namespace

std::optional<Script> Script::parse(const std::string& text, const std::string& file, std::string& error) {
    Script s;
    s.file_ = file;
    // The files being read at the moment, outermost first; an include that names one of them would
    // never end.
    std::vector<std::string> chain{file};
    if (!parseInto(s, text, file, 0, chain, error)) return std::nullopt;
    return s;
}

// Appends steps to `s` as it goes, so the steps of an include land exactly where the include
// stood. On failure the earlier steps are still in `s`, and parse() throws the whole script away.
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
        // The step's place in its file counted from 1, not a line of text. Included steps count
        // within their own file, which is why the file name is kept beside it.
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
            // In "tests/a.json", an include of "../lib/b.json" becomes "lib/b.json". Without the
            // normal form, one file could appear in the chain under several spellings and the
            // comparison below would miss it.
            const std::string path =
                (std::filesystem::path(file).parent_path() / j["include"].get<std::string>())
                    .lexically_normal()
                    .string();
            if (std::find(chain.begin(), chain.end(), path) != chain.end())
                return bad("the include includes itself");
            std::string inner, why;
            // Reads at most 1 MiB, 1048576 bytes, the same limit load() sets for the outer script.
            if (!assets::readFile(path, inner, why, size_t{1} << 20))
                return bad("cannot open \"" + path + "\"");
            chain.push_back(path);
            const bool ok = parseInto(s, inner, path, depth + 1, chain, error);
            // Taken off again once read, so the same file may be included twice in a row; it is
            // refused only inside itself.
            chain.pop_back();
            if (!ok) return false;
            continue;
        }
        const Verb* verb = nullptr;
        // The verb can stand anywhere among the keys. If a step names two, the later one found is
        // kept, and the other makes the step fail below as a key too many.
        for (auto& [k, v] : j.items())
            if (auto it = verbs().find(k); it != verbs().end()) {
                st.verb = k;
                verb = &it->second;
            }
        if (!verb) return bad("unknown step");
        // Preference steps name the type by their second key.
        if (verb->shape == Verb::Shape::Pref) {
            // Tested first because get<std::string>() throws on any other type.
            if (!j[st.verb].is_string()) return bad("the preference key must be a string");
            std::string type;
            // With two type keys the last in this list is kept, but the size test below then
            // refuses the step.
            for (const char* t : {"int", "float", "string"})
                if (j.contains(t)) type = t;
            if (st.verb == "expectPref" && j.contains("absent")) {
                if (!j["absent"].is_boolean() || !j["absent"].get<bool>() || j.size() != 2)
                    return bad("\"absent\" takes true and nothing else beside the key");
                // The same three slots as the other preference steps: type, key, value. The empty
                // value is needed because the handler binds the third slot before it looks at the
                // type.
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
            // The whole text must be an int in range: "3.5" stops at the point and is refused, and
            // so is 3000000000 where int has 32 bits.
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
        const Json& main = j[st.verb];
        if (verb->shape == Verb::Shape::PathOrPoint) {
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
            // For a place this is its JSON text, used in messages; the handlers look at `point`
            // first and treat the text as an object's path only when it is empty.
            st.args = {argText(main)};
        } else if (verb->shape == Verb::Shape::Pair) {
            if (!main.is_array() || main.size() != 2 || !main[0].is_number() || !main[1].is_number())
                return bad("expected [x, y]");
            // A pair fills two slots, so an extra key such as "seconds" becomes argument 2, not 1.
            st.args = {argText(main[0]), argText(main[1])};
        } else if (verb->shape != Verb::Shape::None) {
            st.args = {argText(main)};
        }
        // Counts the keys understood so far, starting with the verb itself.
        size_t used = 1;
        for (const char* extra : verb->extra) {
            if (!extra) break;
            if (j.contains(extra)) {
                st.args.push_back(argText(j[extra]));
                ++used;
            } else if (!verb->extraOptional) {
                return bad(std::string("missing \"") + extra + "\"");
            } else if (verb->shape == Verb::Shape::PathOrPoint) {
                // Both modifiers stand in their places, so a reach alone is not read as a timeout.
                st.args.push_back(std::string(extra) == "timeout" ? std::to_string(kDefaultTimeout)
                                                                  : std::to_string(kDefaultReach));
            }
        }
        // Catches misspelt keys that would otherwise be ignored: {"waitLog": "x", "timeot": 5} has
        // two keys but one understood, so it fails instead of waiting the default time.
        if (used != j.size()) return bad("unknown keys in the step");
        // Arguments typed up front: a bad number fails here, before anything runs.
        st.numbers.assign(st.args.size(), 0.0);
        for (size_t a = 0; a < st.args.size() && a < verb->args.size(); ++a) {
            if (verb->args[a] == Verb::T) continue;
            if (!toDouble(st.args[a], st.numbers[a])) return bad("bad number \"" + st.args[a] + "\"");
            if (verb->args[a] == Verb::S && st.numbers[a] < 0) return bad("a time cannot be negative");
        }
        // Runs last, when required extra keys are known to be there; this is what makes reading
        // `args[1]` in a check sound.
        if (std::string why; verb->check && !verb->check(st.args, why)) return bad(why);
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

// Ends the run: releases a held climb control, records where and why, and moves past the last
// step. Failed is returned just this once; a further tick() finds no steps left and returns Done,
// so the caller has to act on the first result.
Script::Status Script::fail(const Step& s, const std::string& reason) {
    if (World* w = World::currentOrNull()) letGoOfClimb(*w);
    error_ = s.file + ": step " + std::to_string(s.line) + " " + s.text + ": " + reason;
    logError("script failed: " + error_);
    next_ = steps_.size();
    return Status::Failed;
}

bool Script::usesGamepad() const {
    // Goes by the name alone, so a new gamepad verb must start with "pad" to count, and other
    // verbs must not.
    for (const Step& s : steps_)
        if (s.verb.rfind("pad", 0) == 0) return true;
    return false;
}

Script::Status Script::tick(World& world) {
    // Lets go of what "key", "pad" and "press" steps pushed in the last tick, so each press lasts
    // from one tick to the next. The prefix tells the kinds apart: "key:Space" releases the key
    // "Space", and a name without a prefix is a virtual button.
    for (auto& r : release_) {
        if (r.rfind("key:", 0) == 0)
            Input::injectKey(r.substr(4), false);
        else if (r.rfind("pad:", 0) == 0)
            Gamepad::setVirtualButton(*Gamepad::buttonByName(r.substr(4)), false);
        else
            VirtualControls::setButtonUp(r);
    }
    // Cleared before the steps run, so whatever they press now stays down until the next tick.
    release_.clear();
    // Steps that finish at once follow each other within the same tick. Two "key" steps in a row
    // therefore go down together, and a check right after a click runs before another frame has
    // passed; put a wait between them where the game needs time.
    while (next_ < steps_.size()) {
        const Step& s = steps_[next_];
        bool first = !started_;
        if (first) {
            // The start time is taken once per step, so its first call sees 0 seconds elapsed and
            // later calls measure from there.
            started_ = true;
            stepStart_ = world.unscaledTime();
        }
        std::string reason;
        bool finished = run(world, s, first, reason);
        // The reason is looked at before the result, so a handler that fails may return either
        // value.
        if (!reason.empty()) return fail(s, reason);
        if (!finished) return Status::Running;
        ++next_;
        started_ = false;
        // The sighting belongs to one flyTo or walkTo; carried over, it would let a later step
        // with a missing goal pass as reached.
        goalSeen_ = false;
        // Steps after "quit" are dropped: the loop ends here and tick() returns Done.
        if (s.verb == "quit") {
            next_ = steps_.size();
            Application::quit();
        }
    }
    return Status::Done;
}

// Every verb in one place: how its step is written, what its arguments are, and its handler,
// which runs once per frame until it says the step is done.
const std::map<std::string, Script::Verb>& Script::verbs() {
    using enum Verb::Arg;
    // The small slack absorbs rounding in summed frame times: ten frames of 0.1 s add up to
    // 0.9999999999999999, which should still count as 1 s. The other timed handlers use it too.
    auto runWait = [](Turn& turn) -> bool {
        const auto& n = turn.s.numbers;  // checked by parse
        const double elapsed = turn.elapsed;
        return elapsed >= n[0] - 1e-9;
    };
    auto runWaitScene = [](Turn& turn) -> bool {
        World& world = turn.world;
        const auto& a = turn.s.args;
        const double elapsed = turn.elapsed;
        std::string& reason = turn.reason;
        double t = turn.timeout(1);
        // Looked at before the timeout, so a scene that arrives during one long frame still
        // passes.
        if (world.sceneName() == a[0]) return true;
        if (elapsed > t)
            reason = "scene \"" + a[0] + "\" not loaded within " + std::to_string(t) + " s (now \"" +
                     world.sceneName() + "\")";
        return false;
    };
    auto runWaitLog = [](Turn& turn) -> bool {
        const auto& a = turn.s.args;
        const double elapsed = turn.elapsed;
        std::string& reason = turn.reason;
        double t = turn.timeout(1);
        // The store's writer thread logs too: the sink is read under its lock.
        if (auto i = logsink::find(a[0], turn.self.logCursor_)) {
            // Moves past the line found: a match at 7 sets the cursor to 8, so a second wait for
            // the same text needs another line. Lines logged before this step began still count if
            // the cursor has not passed them.
            turn.self.logCursor_ = *i + 1;
            return true;
        }
        if (elapsed > t) reason = "no log line with \"" + a[0] + "\" within " + std::to_string(t) + " s";
        return false;
    };
    auto runWaitObject = [](Turn& turn) -> bool {
        World& world = turn.world;
        const auto& a = turn.s.args;
        const double elapsed = turn.elapsed;
        std::string& reason = turn.reason;
        double t = turn.timeout(1);
        GameObject* g = world.find(a[0]);
        if (g && g->activeInHierarchy()) return true;
        if (elapsed > t) reason = "object \"" + a[0] + "\" not active within " + std::to_string(t) + " s";
        return false;
    };
    auto runExpectLog = [](Turn& turn) -> bool {
        const auto& a = turn.s.args;
        std::string& reason = turn.reason;
        // Searches without the cursor and leaves it alone, so this check does not affect later
        // "waitLog" steps.
        if (!logsink::contains(a[0])) reason = "no log line with \"" + a[0] + "\"";
        return true;
    };
    auto runExpectActive = [](Turn& turn) -> bool {
        World& world = turn.world;
        const auto& a = turn.s.args;
        std::string& reason = turn.reason;
        GameObject* g = world.find(a[0]);
        bool want = a[1] == "true";
        // A missing object fails even when "active" is false; the step asks for an object that
        // exists and is inactive.
        if (!g) {
            reason = "no object \"" + a[0] + "\"";
        } else if (g->activeInHierarchy() != want) {
            reason = "object is " + std::string(g->activeInHierarchy() ? "active" : "inactive");
        }
        return true;
    };
    // An object within `within` metres of a place [x, y, z] or of another object.
    auto runExpectNear = [](Turn& turn) -> bool {
        // Argument 0 is the place or object to measure from, argument 1 the object being checked
        // and argument 2 the distance allowed.
        const Step& s = turn.s;
        GameObject* g = turn.world.find(s.args[1]);
        Vec3 to(0.0f);
        if (s.point.size() == 3) {
            to = Vec3(s.point[0], s.point[1], s.point[2]);
        } else if (GameObject* other = turn.world.find(s.args[0])) {
            to = other->transform().position();
        } else {
            turn.reason = "no object \"" + s.args[0] + "\"";
            return true;
        }
        if (!g) {
            turn.reason = "no object \"" + s.args[1] + "\"";
            return true;
        }
        const Vec3 at = g->transform().position();
        const float d = glm::length(at - to);
        // The distance is a straight line, height included. An object at (3, 0, 4) is 5 m from [0,
        // 0, 0] and passes with "within" set to 5, as only a greater distance fails.
        if (d > s.numbers[2])
            turn.reason = "the object is at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ", " +
                          std::to_string(at.z) + "), " + std::to_string(d) + " m away";
        return true;
    };
    auto runExpectNoLog = [](Turn& turn) -> bool {
        if (logsink::contains(turn.s.args[0])) turn.reason = "a log line has \"" + turn.s.args[0] + "\"";
        return true;
    };
    auto runExpectText = [](Turn& turn) -> bool {
        const auto& a = turn.s.args;
        GameObject* g = turn.world.find(a[0]);
        // The text may sit on a child, so the path of a button finds its label. Part of the text
        // is enough: "Play" matches "Play again".
        const Text* t = g ? g->getComponentInChildren<Text>(true) : nullptr;
        if (!t)
            turn.reason = "no text at \"" + a[0] + "\"";
        else if (t->text.find(a[1]) == std::string::npos)
            turn.reason = "the text is \"" + t->text + "\"";
        return true;
    };
    auto runFocus = [](Turn& turn) -> bool {
        // The window losing or getting back focus, as the desktop reports it.
        Display::reportFocus(turn.s.args[0] == "true");
        return true;
    };
    auto runExpectClip = [](Turn& turn) -> bool {
        const auto& a = turn.s.args;
        GameObject* g = turn.world.find(a[0]);
        AudioSource* src = g ? g->getComponent<AudioSource>() : nullptr;
        if (!src) {
            turn.reason = "no audio source on \"" + a[0] + "\"";
        } else if (!src->isPlaying() || src->clip.path() != a[1]) {
            turn.reason =
                "it plays " + (src->isPlaying() ? "\"" + src->clip.path() + "\"" : std::string("nothing"));
        }
        return true;
    };
    auto runCloseAdvert = [](Turn& turn) -> bool {
        // The full-screen house advert holds the game until closed; whether one was asked
        // for depends on the install's advert pacing, so none up is no failure.
        GameObject* advert = turn.world.find("HouseAdvert");
        if (advert && !advert->destroyPending() && !ui::click(turn.world, "HouseAdvert/Close"))
            turn.reason = "cannot close the advert";
        return true;
    };
    auto runClick = [](Turn& turn) -> bool {
        World& world = turn.world;
        const auto& a = turn.s.args;
        std::string& reason = turn.reason;
        // Tries once and does not wait; a button that appears later needs a "waitObject" step
        // before this one.
        if (!ui::click(world, a[0])) reason = "cannot click \"" + a[0] + "\"";
        return true;
    };
    auto runTap = [](Turn& turn) -> bool {
        const auto& n = turn.s.numbers;  // checked by parse
        const bool first = turn.first;
        double x = n[0], y = n[1];
        // Reference-screen pixels to window pixels.
        Vec2 p(static_cast<float>(x) * Screen::width() / 1920.0f,
               static_cast<float>(y) * Screen::height() / 1080.0f);
        if (first) {
            Input::injectMousePosition(p);
            Input::injectMouseButton(0, true);
            // Returning false ends the tick with the button down, so the game gets a frame to see
            // the press before the release.
            return false;
        }
        Input::injectMouseButton(0, false);
        return true;
    };
    auto runKey = [](Turn& turn) -> bool {
        const auto& a = turn.s.args;
        Input::injectKey(a[0], true);
        turn.self.release_.push_back("key:" + a[0]);
        return true;
    };
    auto runKeyDownKeyUp = [](Turn& turn) -> bool {
        const Step& s = turn.s;
        const auto& a = turn.s.args;
        // Nothing is queued for release here: after "keyDown" the key stays down until a "keyUp"
        // with the same name.
        Input::injectKey(a[0], s.verb == "keyDown");
        return true;
    };
    auto runPress = [](Turn& turn) -> bool {
        const auto& a = turn.s.args;
        VirtualControls::setButtonDown(a[0]);
        turn.self.release_.push_back(a[0]);
        return true;
    };
    auto runHold = [](Turn& turn) -> bool {
        const auto& a = turn.s.args;
        const auto& n = turn.s.numbers;  // checked by parse
        const bool first = turn.first;
        const double elapsed = turn.elapsed;
        double t = n[1];
        // Pressed on the first frame and let go by this handler itself, not through `release_`.
        // With 0 seconds both happen in the same call.
        if (first) VirtualControls::setButtonDown(a[0]);
        if (elapsed >= t - 1e-9) {
            VirtualControls::setButtonUp(a[0]);
            return true;
        }
        return false;
    };
    auto runAxis = [](Turn& turn) -> bool {
        const auto& a = turn.s.args;
        const auto& n = turn.s.numbers;  // checked by parse
        // The value stays until something sets the axis again; a script that is done with it has
        // to send 0.
        VirtualControls::setAxis(a[0], static_cast<float>(n[1]));
        return true;
    };
    auto runJoystick = [](Turn& turn) -> bool {
        World& world = turn.world;
        const auto& a = turn.s.args;
        const auto& n = turn.s.numbers;  // checked by parse
        const double elapsed = turn.elapsed;
        std::string& reason = turn.reason;
        double x = n[0], y = n[1], t = a.size() > 2 ? n[2] : 0.0;
        auto* stick = MovementJoystick::acting(world);
        if (!stick) {
            reason = "no movement joystick in the scene";
            return true;
        }
        // Set again on each frame of the step. Without "seconds" the stick is left at this value,
        // and with them it is centred at the end.
        stick->setValue(Vec2(static_cast<float>(x), static_cast<float>(y)));
        if (t <= 0) return true;
        if (elapsed >= t - 1e-9) {
            stick->setValue(Vec2(0.0f));
            return true;
        }
        return false;
    };
    auto runExpectFocus = [](Turn& turn) -> bool {
        World& world = turn.world;
        const auto& a = turn.s.args;
        std::string& reason = turn.reason;
        auto* nav = PadNavigation::of(world);
        Selectable* f = nav ? nav->focused() : nullptr;
        // The word "nothing" stands for no focus, so {"expectFocus": "nothing"} checks that no
        // control has it.
        const std::string at = f ? f->gameObject().path() : "nothing";
        if (at != a[0]) reason = "the gamepad's focus is on " + at;
        return true;
    };
    auto runPadAttach = [](Turn& turn) -> bool {
        const auto& a = turn.s.args;
        std::string& reason = turn.reason;
        if (a[0] == "false") {
            Gamepad::detachVirtual();
        } else if (!Gamepad::attachVirtual()) {
            reason = "cannot attach the virtual gamepad";
        }
        return true;
    };
    auto runPad = [](Turn& turn) -> bool {
        const auto& a = turn.s.args;
        Gamepad::setVirtualButton(*Gamepad::buttonByName(a[0]), true);
        // Queued for tick() to release, as with a key; the prefix keeps it apart from virtual
        // buttons of the same name.
        turn.self.release_.push_back("pad:" + a[0]);
        return true;
    };
    auto runPadHold = [](Turn& turn) -> bool {
        const auto& a = turn.s.args;
        const auto& n = turn.s.numbers;  // checked by parse
        const bool first = turn.first;
        const double elapsed = turn.elapsed;
        const PadButton b = *Gamepad::buttonByName(a[0]);
        if (first) Gamepad::setVirtualButton(b, true);
        if (elapsed >= n[1] - 1e-9) {
            Gamepad::setVirtualButton(b, false);
            return true;
        }
        return false;
    };
    auto runPadStickPadLook = [](Turn& turn) -> bool {
        const Step& s = turn.s;
        const auto& a = turn.s.args;
        const auto& n = turn.s.numbers;  // checked by parse
        const bool first = turn.first;
        const double elapsed = turn.elapsed;
        // One handler serves both sticks: "padStick" moves the left and "padLook" the right.
        const bool left = s.verb == "padStick";
        const double t = a.size() > 2 ? n[2] : 0.0;
        auto set = [&](float x, float y) {
            Gamepad::setVirtualAxis(left ? PadAxis::LeftX : PadAxis::RightX, x);
            Gamepad::setVirtualAxis(left ? PadAxis::LeftY : PadAxis::RightY, y);
        };
        // Unlike the on-screen joystick, the axes are set just once, on the first frame; without
        // "seconds" they keep their values after the step.
        if (first) set(static_cast<float>(n[0]), static_cast<float>(n[1]));
        if (t <= 0) return true;
        if (elapsed >= t - 1e-9) {
            set(0, 0);
            return true;
        }
        return false;
    };
    auto runFlyToWalkTo = [](Turn& turn) -> bool {
        World& world = turn.world;
        const Step& s = turn.s;
        const double elapsed = turn.elapsed;
        std::string& reason = turn.reason;
        return turn.self.steer(world, s, s.verb == "flyTo", elapsed, reason);
    };
    auto runType = [](Turn& turn) -> bool {
        World& world = turn.world;
        const auto& a = turn.s.args;
        std::string& reason = turn.reason;
        GameObject* g = world.find(a[0]);
        auto* field = g ? g->getComponent<InputField>() : nullptr;
        if (!field) {
            reason = "no input field \"" + a[0] + "\"";
            return true;
        }
        field->setText(a[1]);
        field->submit();
        return true;
    };
    auto runExpectPrefSetPref = [](Turn& turn) -> bool {
        const Step& s = turn.s;
        const auto& a = turn.s.args;
        const auto& n = turn.s.numbers;  // checked by parse
        std::string& reason = turn.reason;
        // The slots filled by the parser: the type, the key and the wanted value as text, with its
        // number in `n[2]` for int and float.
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
            // The check allows a small difference because the value is stored as a float: 0.1
            // comes back as about 0.1000000015 and must still match.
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
    };
    auto runQuit = [](Turn&) -> bool { return true; };  // tick() quits once the step is done

    // Winds the running level's clock on to its last seconds, once it reads "from" (what the
    // level's own limit leaves by then): a time-out loss without playing out the whole level.
    auto runLevelClock = [](Turn& turn) -> bool {
        // Runs once and does not wait, so the clock has to be near "from" in this very frame.
        // {"levelClock": 3, "from": 60} accepts 60.02 and sets the clock to 3, but fails at 58.
        auto* quest = turn.world.findObjectOfType<QuestManager>(true);
        if (!quest) {
            turn.reason = "no level running (no QuestManager)";
        } else if (turn.s.args.size() > 1 && std::abs(quest->Timeleft - turn.s.numbers[1]) > 0.05) {
            turn.reason = "the level clock reads " + std::to_string(quest->Timeleft) + " s";
        } else {
            quest->Timeleft = static_cast<float>(turn.s.numbers[0]);
        }
        return true;
    };

    // Built on the first call and kept, so pointers to its rows stay good. Each row gives the
    // shape, the extra keys, whether they may be left out, the argument types, the check and the
    // handler. The handlers capture nothing, which is what lets them be stored as plain function
    // pointers.
    static const std::map<std::string, Verb> table = {
        {"levelClock", {Verb::Shape::Text, {"from", nullptr}, true, {S, S}, nullptr, runLevelClock}},
        {"wait", {Verb::Shape::Text, {nullptr, nullptr}, false, {S}, nullptr, runWait}},
        {"waitScene", {Verb::Shape::Text, {"timeout", nullptr}, true, {T, S}, nullptr, runWaitScene}},
        {"waitLog", {Verb::Shape::Text, {"timeout", nullptr}, true, {T, S}, nullptr, runWaitLog}},
        {"waitObject", {Verb::Shape::Text, {"timeout", nullptr}, true, {T, S}, nullptr, runWaitObject}},
        {"expectLog", {Verb::Shape::Text, {nullptr, nullptr}, false, {}, nullptr, runExpectLog}},
        {"expectActive",
         {Verb::Shape::Text, {"active", nullptr}, false, {}, trueOrFalse<1>, runExpectActive}},
        {"click", {Verb::Shape::Text, {nullptr, nullptr}, false, {}, nullptr, runClick}},
        {"closeAdvert", {Verb::Shape::Text, {nullptr, nullptr}, false, {}, nullptr, runCloseAdvert}},
        {"expectNear",
         {Verb::Shape::PathOrPoint, {"object", "within"}, false, {T, T, S}, nullptr, runExpectNear}},
        {"expectNoLog", {Verb::Shape::Text, {nullptr, nullptr}, false, {}, nullptr, runExpectNoLog}},
        {"expectText", {Verb::Shape::Text, {"text", nullptr}, false, {}, nullptr, runExpectText}},
        {"expectClip", {Verb::Shape::Text, {"clip", nullptr}, false, {}, nullptr, runExpectClip}},
        {"focus", {Verb::Shape::Text, {nullptr, nullptr}, false, {}, trueOrFalse<0>, runFocus}},
        {"tap", {Verb::Shape::Pair, {nullptr, nullptr}, false, {N, N}, nullptr, runTap}},
        {"key", {Verb::Shape::Text, {nullptr, nullptr}, false, {}, nullptr, runKey}},
        {"keyDown", {Verb::Shape::Text, {nullptr, nullptr}, false, {}, nullptr, runKeyDownKeyUp}},
        {"keyUp", {Verb::Shape::Text, {nullptr, nullptr}, false, {}, nullptr, runKeyDownKeyUp}},
        {"press", {Verb::Shape::Text, {nullptr, nullptr}, false, {}, nullptr, runPress}},
        {"hold", {Verb::Shape::Text, {"seconds", nullptr}, false, {T, S}, nullptr, runHold}},
        {"axis", {Verb::Shape::Text, {"value", nullptr}, false, {T, N}, nullptr, runAxis}},
        {"joystick", {Verb::Shape::Pair, {"seconds", nullptr}, true, {N, N, S}, nullptr, runJoystick}},
        {"expectFocus", {Verb::Shape::Text, {nullptr, nullptr}, false, {}, nullptr, runExpectFocus}},
        {"padAttach", {Verb::Shape::Text, {nullptr, nullptr}, false, {}, trueOrFalse<0>, runPadAttach}},
        {"pad", {Verb::Shape::Text, {nullptr, nullptr}, false, {}, padButton, runPad}},
        {"padHold", {Verb::Shape::Text, {"seconds", nullptr}, false, {T, S}, padButton, runPadHold}},
        {"padStick", {Verb::Shape::Pair, {"seconds", nullptr}, true, {N, N, S}, nullptr, runPadStickPadLook}},
        {"padLook", {Verb::Shape::Pair, {"seconds", nullptr}, true, {N, N, S}, nullptr, runPadStickPadLook}},
        {"flyTo", {Verb::Shape::PathOrPoint, {"timeout", "reach"}, true, {T, S, S}, nullptr, runFlyToWalkTo}},
        {"walkTo",
         {Verb::Shape::PathOrPoint, {"timeout", "reach"}, true, {T, S, S}, nullptr, runFlyToWalkTo}},
        {"type", {Verb::Shape::Text, {"text", nullptr}, false, {}, nullptr, runType}},
        {"expectPref", {Verb::Shape::Pref, {nullptr, nullptr}, false, {}, nullptr, runExpectPrefSetPref}},
        {"setPref", {Verb::Shape::Pref, {nullptr, nullptr}, false, {}, nullptr, runExpectPrefSetPref}},
        {"quit", {Verb::Shape::None, {nullptr, nullptr}, false, {}, nullptr, runQuit}},
    };
    return table;
}

bool Script::run(World& world, const Step& s, bool first, std::string& reason) {
    Turn t{*this, world, s, first, world.unscaledTime() - stepStart_, reason};
    // at() finds the verb because parsing stores only names taken from this same table.
    return verbs().at(s.verb).run(t);
}

namespace {

// Scene paths of the flight controls. steer() depends on them both to press the buttons and to
// tell whether the gull is flying.
constexpr const char* kTakeOff = "Canvas/FlyonButton";
constexpr const char* kClimb = "Canvas/FlyUpButton";
constexpr const char* kDescend = "Canvas/FlyDownButton";

// Returns the button if a player could hold it now, and null when it is missing, hidden or
// disabled.
VirtualButton* shownHold(World& world, const char* path) {
    GameObject* g = world.find(path);
    auto* b = g && g->activeInHierarchy() ? g->getComponent<VirtualButton>() : nullptr;
    return b && b->isActiveAndEnabled() ? b : nullptr;
}

}  // namespace

void Script::letGoOfClimb(World& world) {
    // `climb_` is 1 while the climb control is held, -1 for descend and 0 for neither, so calling
    // this twice releases once.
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
    auto* stick = MovementJoystick::acting(world);
    GameObject* gull = stick ? stick->xAxisTarget.get() : nullptr;
    // Called wherever the step ends here, reached or failed, so that no stick or climb input runs
    // on into the next step.
    auto stopAll = [&] {
        if (stick) stick->setValue(Vec2(0.0f));
        letGoOfClimb(world);
    };
    Vec3 goal;
    if (!s.point.empty()) {
        goal = Vec3(static_cast<float>(s.point[0]), static_cast<float>(s.point[1]),
                    static_cast<float>(s.point[2]));
    } else if (GameObject* g = world.find(s.args[0]); g && (g->activeInHierarchy() || !goalSeen_)) {
        // Read anew on every frame, so a moving goal is followed. Until the object has been seen
        // active, a hidden one is accepted as a goal too.
        goal = g->transform().position();
        goalSeen_ = goalSeen_ || g->activeInHierarchy();
    } else {
        // A coin or a home zone goes when the gull touches it, a bike is hidden as the gull
        // hops on: gone or hidden after it was there is reached.
        stopAll();
        // Gone without having been seen active means it was not there to reach, and that fails.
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
    // Flight is read off the screen: the gull counts as airborne while either height control can
    // be used.
    const bool airborne = shownHold(world, kClimb) || shownHold(world, kDescend);

    // Walking ignores height. Flying allows a height difference of `reach`, but at least 1.5 m: a
    // reach of 0.5 still accepts 1.5 m, and a reach of 4 accepts 4 m. Tested before the timeout,
    // so arriving on the last frame counts.
    if (flat <= reach && (!fly || std::fabs(dy) <= std::max(reach, 1.5))) {
        stopAll();
        return true;
    }
    if (elapsed > timeout) {
        stopAll();
        char where[160];
        // The distance given is the full one to the goal, without taking off the reach: 3 m along
        // the ground and 4 m of height show as 5.0 when flying and 3.0 when walking.
        std::snprintf(where, sizeof where, " within %.1f s (at %.1f, %.1f, %.1f, %.1f m short)", timeout,
                      at.x, at.y, at.z, std::sqrt(flat * flat + (fly ? dy * dy : 0.0f)));
        reason = "did not reach \"" + s.args[0] + "\"" + where;
        return true;
    }

    // Off the ground first, when the goal is more than a hop up or a short walk away.
    if (fly && takeOffShown && !airborne && (dy > 1.5f || flat > 8.0f)) {
        // The stick is centred and the click repeated on each frame until a height control shows
        // or the take-off button goes.
        stick->setValue(Vec2(0.0f));
        if (!ui::click(world, kTakeOff)) reason = "cannot click \"" + std::string(kTakeOff) + "\"";
        return false;
    }

    // Height: climb before going on when far below; keep the height until the goal is near
    // enough to glide down to (the descent is half the forward speed).
    int want = 0;
    bool holdOn = false;
    if (fly && airborne) {
        // A goal 5 m above means climbing on the spot, one 2 m above climbing while flying on, and
        // within 0.6 m either way the height is kept.
        if (dy > 0.6f) {
            want = 1;
            holdOn = dy > 3.0f;
        } else if (dy < -0.6f && flat < 2.0f * -dy + 3.0f) {
            // For a goal 5 m below, the descent starts once it is nearer than 2 * 5 + 3 = 13 m
            // along the ground.
            want = -1;
        }
    }
    // Acts on a change alone, so a control held over many frames gets one press. The old one is
    // released before the new one is pressed. If the new control is not shown, `climb_` stays 0
    // and the next frame tries again.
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
    // Within reach on the ground but not yet in height, turn and push stay 0 and the height
    // controls do the rest.
    if (flat > reach) {
        // Degrees from the z axis towards the x axis: a goal straight along x, with dx 1 and dz 0,
        // has heading 90.
        const float heading = std::atan2(dx, dz) * 57.29578f;
        const float facing = std::atan2(fwd.x, fwd.z) * 57.29578f;
        // Brings the difference into -180 to 180 so the gull turns the short way. Heading 170 and
        // facing -170 differ by 340; 880 modulo 360 is 160, less 180 is -20. Adding 540 keeps the
        // value given to fmod positive, since the difference is at least -360.
        float err = std::fmod(heading - facing + 540.0f, 360.0f) - 180.0f;
        turn = std::clamp(err / 15.0f, -1.0f, 1.0f);
        // An error of 2 degrees would give a turn of 0.13, so it is raised to 0.2; at half a
        // degree or less the small value stands, which avoids swinging to and fro.
        if (std::fabs(turn) < 0.2f && std::fabs(err) > 0.5f) turn = std::copysign(0.2f, err);
        // Full push from 2 m out, 0.5 at 1 m, and not below 0.35, so the gull keeps moving until
        // it is within reach.
        if (std::fabs(err) < 45.0f && !holdOn) push = std::clamp(flat / 2.0f, 0.35f, 1.0f);
    }
    stick->setValue(Vec2(turn, push));
    return false;
}

}  // namespace mw

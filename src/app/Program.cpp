#include "app/Program.h"

#include "app/Gamepads.h"
#include "app/SaveNotice.h"
#include "app/Script.h"
#include "app/Window.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/device/InstanceLock.h"
#include "platform/device/LinkOpener.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/Texture.h"
#include "platform/scene/Assets.h"
#include "platform/scene/SceneLoader.h"

namespace mw {
namespace {

struct Options {
    bool headless = false;
    bool validate = false;
    std::string scene;
    std::optional<double> seconds;
    std::optional<long> frames;
    std::string dump;
    std::string dataDir;
    std::string content;
    std::optional<uint64_t> seed;
    std::string screenshot;
    std::string script;
    bool fullscreen = false;
    bool verbose = false;
    bool help = false;
    int width = 1280, height = 720;
    bool sizeGiven = false;
};

void usage() {
    std::fprintf(stderr,
                 "usage: marlowind [--headless] [--scene NAME] [--seconds S] [--frames N] [--dump FILE]\n"
                 "                 [--data-dir DIR] [--seed N] [--content DIR] [--validate]\n"
                 "                 [--script FILE] [--screenshot FILE] [--fullscreen] [--window WxH]\n"
                 "                 [--verbose] [--help]\n");
}

void help(const std::filesystem::path& content) {
    std::printf(
        "usage: marlowind [options]\n"
        "  --scene NAME       start in this scene (default: the first of the build list)\n"
        "  --headless         no window, no sound; frames run as fast as they can\n"
        "  --seconds S        stop after S seconds of game time\n"
        "  --frames N         stop after N frames\n"
        "  --script FILE      play a scripted run (taps, waits, checks); exit 1 when it fails\n"
        "  --screenshot FILE  write the last frame as PNG (headless too, rendered off-screen)\n"
        "  --dump FILE        write the live scene as JSON at the end\n"
        "  --window WxH       window size in pixels, e.g. 2340x1080 (default 1280x720)\n"
        "  --fullscreen       fill the desktop\n"
        "  --data-dir DIR     where the saved game lives\n"
        "  --content DIR      the content folder (scenes, art, build.json)\n"
        "  --seed N           seed of the game's random numbers (default 1)\n"
        "  --validate         check every scene file and exit\n"
        "  --verbose          also print the game's debug lines\n"
        "  --help             this text\n");
    auto scenes = buildScenes(content);
    if (scenes.empty()) return;
    std::printf("scenes (for --scene; quote a name with a space):\n");
    for (auto& name : scenes) {
        if (name.find(' ') == std::string::npos)
            std::printf("  %s\n", name.c_str());
        else
            std::printf("  \"%s\"\n", name.c_str());
    }
}

template <class T>
bool parseNumber(const std::string& s, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        try {
            size_t used = 0;
            out = static_cast<T>(std::stod(s, &used));
            return used == s.size() && out >= 0;
        } catch (...) {
            return false;
        }
    } else {
        auto r = std::from_chars(s.data(), s.data() + s.size(), out);
        return r.ec == std::errc() && r.ptr == s.data() + s.size();
    }
}

bool parse(int argc, char** argv, Options& o) {
    std::vector<std::string> a(argv + 1, argv + argc);
    for (size_t i = 0; i < a.size(); ++i) {
        auto value = [&](std::string& out) {
            if (i + 1 >= a.size()) {
                std::fprintf(stderr, "marlowind: %s needs a value\n", a[i].c_str());
                return false;
            }
            out = a[++i];
            return true;
        };
        std::string v;
        if (a[i] == "--headless") {
            o.headless = true;
        } else if (a[i] == "--validate") {
            o.validate = true;
        } else if (a[i] == "--scene") {
            if (!value(o.scene)) return false;
        } else if (a[i] == "--screenshot") {
            if (!value(o.screenshot)) return false;
        } else if (a[i] == "--script") {
            if (!value(o.script)) return false;
        } else if (a[i] == "--fullscreen") {
            o.fullscreen = true;
        } else if (a[i] == "--verbose") {
            o.verbose = true;
        } else if (a[i] == "--window") {
            std::string err;
            if (!value(v)) return false;
            o.sizeGiven = true;
            if (!parseWindowSize(v, o.width, o.height, err))
                return std::fprintf(stderr, "marlowind: bad --window %s: %s\n", v.c_str(), err.c_str()),
                       false;
        } else if (a[i] == "--dump") {
            if (!value(o.dump)) return false;
        } else if (a[i] == "--data-dir") {
            if (!value(o.dataDir)) return false;
        } else if (a[i] == "--content") {
            if (!value(o.content)) return false;
        } else if (a[i] == "--seconds") {
            double s = 0;
            if (!value(v) || !parseNumber(v, s))
                return std::fprintf(stderr, "marlowind: bad --seconds\n"), false;
            o.seconds = s;
        } else if (a[i] == "--frames") {
            long f = 0;
            if (!value(v) || !parseNumber(v, f) || f < 0)
                return std::fprintf(stderr, "marlowind: bad --frames\n"), false;
            o.frames = f;
        } else if (a[i] == "--seed") {
            uint64_t s = 0;
            if (!value(v) || !parseNumber(v, s))
                return std::fprintf(stderr, "marlowind: bad --seed\n"), false;
            o.seed = s;
        } else if (a[i] == "--help" || a[i] == "-h") {
            o.help = true;
        } else {
            std::fprintf(stderr, "marlowind: unknown option %s\n", a[i].c_str());
            return false;
        }
    }
    return true;
}

// The second copy on one saved game says so (on screen too, when it has a surface) and leaves
// without touching the saves.
int tellAlreadyRunning(Window* window, const Options& o, const std::filesystem::path& content) {
    logError(kAlreadyRunning);
    if (!window) return kExitAlreadyRunning;
    PrefStore settings(":memory:");  // the saved ones belong to the other copy
    Prefs::use(&settings);
    World world;
    world.contentDir = content;
    if (windowmode::attachRenderer(world))
        SaveNotice::install(world, nullptr).show(kAlreadyRunning, "This window closes by itself.", 6, true);
    if (o.headless) {
        world.step(world.frameTime);
        world.step(world.frameTime);
        if (!o.screenshot.empty()) windowmode::writeScreenshot(world, o.screenshot);
    } else {
        windowmode::run(world, *window, 6.0, std::nullopt, nullptr);
    }
    Prefs::use(nullptr);
    return kExitAlreadyRunning;
}

}  // namespace

bool parseWindowSize(std::string_view text, int& width, int& height, std::string& error) {
    constexpr int kMin = 320, kMax = 8192;
    auto x = text.find('x');
    if (x == std::string_view::npos) x = text.find('X');
    int w = 0, h = 0;
    auto side = [](std::string_view s, int& out) {
        auto r = std::from_chars(s.data(), s.data() + s.size(), out);
        return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
    };
    if (x == std::string_view::npos || !side(text.substr(0, x), w) || !side(text.substr(x + 1), h)) {
        error = "expected WIDTHxHEIGHT in pixels, e.g. 1280x720";
        return false;
    }
    if (w < kMin || h < kMin || w > kMax || h > kMax) {
        error = "each side must be from " + std::to_string(kMin) + " to " + std::to_string(kMax) + " pixels";
        return false;
    }
    width = w;
    height = h;
    return true;
}

std::vector<std::string> buildScenes(const std::filesystem::path& content) {
    Json b;
    std::string err;
    std::vector<std::string> names;
    if (!assets::readJsonFile(content / "build.json", b, err) || !b.is_object() || !b.contains("scenes") ||
        !b["scenes"].is_array())
        return names;
    for (auto& s : b["scenes"])
        if (s.is_string()) names.push_back(s.get<std::string>());
    return names;
}

int runProgram(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        usage();
        return 2;
    }
    std::filesystem::path content =
        o.content.empty() ? std::filesystem::path(MW_SOURCE_CONTENT_DIR) : std::filesystem::path(o.content);
    if (o.help) {
        help(content);
        return 0;
    }
    logsink::setDebugEcho(o.verbose);

    if (o.validate) {
        auto problems = validateContent(content);
        for (auto& p : problems)
            std::fprintf(stderr, "%s\n", p.c_str());
        std::printf("content: %zu problem(s)\n", problems.size());
        return problems.empty() ? 0 : 1;
    }
    std::optional<Script> script;
    if (!o.script.empty()) {
        std::string err;
        script = Script::load(o.script, err);
        if (!script) {
            std::fprintf(stderr, "marlowind: %s\n", err.c_str());
            return 2;
        }
    }

    if (!o.dataDir.empty()) Application::setDataDir(o.dataDir);
    // One copy per saved game: a second one would keep its own stale wallet.
    std::unique_ptr<InstanceLock> lock;
    std::string lockWhy;
    const auto lockResult = InstanceLock::take(Application::persistentDataPath(), lock, lockWhy);
    if (lockResult == InstanceLock::Result::Unavailable) logWarning("marlowind: " + lockWhy);

    // The window, or an off-screen GL surface for a headless screenshot. It must outlive the world.
    std::unique_ptr<Window> window;
    if (!o.headless || !o.screenshot.empty()) {
        window = windowmode::open(o.headless, o.fullscreen, o.width, o.height);
        if (!window) return 1;
    } else if (o.sizeGiven) {
        Screen::setSize(o.width, o.height);  // no surface: the layout still takes the asked size
    }

    if (lockResult == InstanceLock::Result::HeldElsewhere)
        return tellAlreadyRunning(window.get(), o, content);
    Random::seed(o.seed.value_or(1));
    PrefStore prefs(Application::persistentDataPath() / "prefs.sqlite");
    Prefs::use(&prefs);

    // Game controllers: always with a window; headless only for a script that plays with one.
    std::unique_ptr<Gamepads> pads;
    if ((window && !o.headless) || (script && script->usesGamepad())) pads = Gamepads::start();

    World world;
    world.contentDir = content;
    if (window && !windowmode::attachRenderer(world)) return 1;
    // The notice over the scene, built the first time there is something to say.
    Ref<SaveNotice> notice;
    auto noticeNow = [&]() -> SaveNotice& {
        if (!notice) notice = Ref<SaveNotice>(&SaveNotice::install(world, &prefs));
        return *notice;
    };
    std::string scene = o.scene;
    if (scene.empty()) {
        auto scenes = buildScenes(content);
        if (!scenes.empty()) scene = scenes.front();
    }
    if (scene.empty()) {
        std::fprintf(stderr, "marlowind: no scene to start (no --scene and no build list)\n");
        return 2;
    }
    // The load logs what is wrong with the file; the scene is read and parsed once, there.
    world.loadScene(scene);
    world.step(0);  // the load takes effect at the end of this first frame
    if (world.sceneName() != scene) return 1;

    // A script runs before each frame; the run ends with it (or at a bound, which fails it).
    Script::Status scriptStatus = Script::Status::Done;
    auto beforeFrame = [&] {
        if (!notice && !prefs.saveProblem().empty()) noticeNow();
        if (!script) return true;
        scriptStatus = script->tick(world);
        return scriptStatus == Script::Status::Running;
    };

    Texture lastFrame;
    if (window && !o.headless) {
        audio::useSdlMixer();
        windowmode::run(world, *window, o.seconds, o.frames, o.screenshot.empty() ? nullptr : &lastFrame,
                        beforeFrame);
        // The player quit with progress still waiting for the disk: ask before it is dropped.
        // A run ended by a bound or a script has nobody to ask.
        const bool playerQuit = (window->closeRequested() || Application::quitRequested()) && !script;
        while (playerQuit && !prefs.flush(1500)) {
            noticeNow().askBeforeQuit(prefs.waitingWrites());
            Application::resetQuit();
            window->resetCloseRequest();
            windowmode::run(world, *window, std::nullopt, std::nullopt, nullptr,
                            [&] { return notice && notice->answer() == SaveNotice::Answer::None; });
            if (!notice || notice->answer() != SaveNotice::Answer::Retry)
                break;  // quit anyway, or closed again
            notice->dismissQuestion();
        }
    }
    long frame = 0;
    double elapsed = 0;
    while (o.headless && !Application::quitRequested()) {
        if (o.frames && frame >= *o.frames) break;
        if (o.seconds && elapsed >= *o.seconds - 1e-9) break;
        if (!o.frames && !o.seconds && !script) break;  // nothing bounds the run: one frame is all we do
        bool more = beforeFrame();
        if (pads) pads->pumpEvents();
        if (window) windowmode::applySettings(world, nullptr);
        world.step(world.frameTime);  // a last step's input still gets its frame
        elapsed += world.frameTime;
        ++frame;
        if (!more) break;
    }
    if (script && scriptStatus == Script::Status::Running && !script->done()) {
        logError("script failed: " + o.script + ": the run ended before the script did");
        scriptStatus = Script::Status::Failed;
    }

    if (!o.screenshot.empty() &&
        !windowmode::writeScreenshot(world, o.screenshot, o.headless ? nullptr : &lastFrame))
        return 1;

    if (!o.dump.empty()) {
        // Names and paths in the scene may hold bytes that are not UTF-8 (a Latin-1 home folder).
        std::string text = dumpScene(world).dump(2, ' ', false, Json::error_handler_t::replace);
        std::string err;
        if (!Application::writeFileSafe(o.dump, text, &err)) {
            logError("cannot write the dump " + o.dump + ": " + err);
            return 1;
        }
    }
    // Writes the store could not take: said plainly, and the run does not pass as clean.
    bool lost = false;
    if (!prefs.flush(o.headless ? 3000 : 0)) {
        lost = true;
        std::string reason = prefs.saveProblem();
        logError(fmt::format("{}; {} change(s) were not saved",
                             cannotSaveText(reason.empty() ? "the save file cannot be written" : reason),
                             prefs.waitingWrites()));
    }
    Prefs::use(nullptr);
    if (script && scriptStatus == Script::Status::Failed) return 1;
    if (lost) return kExitUnsaved;
    if (script) logInfo("script passed: " + o.script);
    return 0;
}

}  // namespace mw

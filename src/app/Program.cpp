#include "app/Program.h"

#include "app/ContentDir.h"
#include "app/Gamepads.h"
#include "app/SaveNotice.h"
#include "app/Script.h"
#include "app/Window.h"

#include <CLI/CLI.hpp>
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
#include "platform/services/Analytics.h"

namespace mw {
namespace {

// The optional members tell "not given" from a given zero: --frames 0 is a bound that stops the
// headless loop before its first frame, while no --frames sets no bound.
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

// The options, each declared once with its help line: CLI11 parses them and formats --help.
// Numbers and sizes are read as text and checked here, so each bad value gets one plain message.
struct CommandLine {
    CLI::App app{"Marlowind: walk and fly as a seagull.", "marlowind"};
    std::string seconds, frames, seed, window;

    explicit CommandLine(Options& o) {
        app.set_help_flag("-h,--help", "this text");
        app.allow_extras();  // reported as "unknown option" below
        app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
        app.add_option("--scene", o.scene, "start in this scene (default: the first of the build list)")
            ->type_name("NAME");
        app.add_flag("--headless", o.headless, "no window, no sound; frames run as fast as they can");
        app.add_option("--seconds", seconds, "stop after S seconds of game time")->type_name("S");
        app.add_option("--frames", frames, "stop after N frames")->type_name("N");
        app.add_option("--script", o.script,
                       "play a scripted run (taps, waits, checks); exit 1 when it fails")
            ->type_name("FILE");
        app.add_option("--screenshot", o.screenshot,
                       "write the last frame as PNG (headless too, rendered off-screen)")
            ->type_name("FILE");
        app.add_option("--dump", o.dump, "write the live scene as JSON at the end")->type_name("FILE");
        app.add_option("--window", window, "window size in pixels, e.g. 2340x1080 (default 1280x720)")
            ->type_name("WxH");
        app.add_flag("--fullscreen", o.fullscreen, "fill the desktop");
        app.add_option("--data-dir", o.dataDir, "where the saved game lives")->type_name("DIR");
        app.add_option("--content", o.content,
                       "the content folder: scenes, art, build.json (default: the one installed with "
                       "the program)")
            ->type_name("DIR");
        app.add_option("--seed", seed, "seed of the game's random numbers (default 1)")->type_name("N");
        app.add_flag("--validate", o.validate, "check every scene file and exit");
        app.add_flag("--verbose", o.verbose, "also print the game's debug lines");
    }
};

void printHelp(const std::string& options, const std::filesystem::path& content) {
    std::printf("%s", options.c_str());
    auto scenes = content.empty() ? std::vector<std::string>{} : buildScenes(content);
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
    // stod reports trouble by throwing and from_chars by an error code, so each branch turns its
    // own kind into false. Both insist that the whole text is used: "12abc" is refused, not read
    // as 12. The floating branch also refuses negatives, and NaN, because NaN >= 0 is false.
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

// False after printing why; `help` gets the options' text when --help was asked for.
bool parse(int argc, char** argv, Options& o, std::string& help) {
    CommandLine cl(o);
    try {
        cl.app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        o.help = true;
        help = cl.app.help();
        return true;
    } catch (const CLI::ArgumentMismatch& e) {
        // "--window: 1 required WxH missing": the option's name comes first.
        const std::string what = e.what();
        std::fprintf(stderr, "marlowind: %s needs a value\n", what.substr(0, what.find(':')).c_str());
        return false;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "marlowind: %s\n", e.what());
        return false;
    }
    if (!cl.app.remaining().empty()) {
        std::fprintf(stderr, "marlowind: unknown option %s\n", cl.app.remaining().front().c_str());
        return false;
    }
    auto given = [&](const char* name) { return cl.app.count(name) > 0; };
    if (given("--window")) {
        std::string err;
        o.sizeGiven = true;
        if (!parseWindowSize(cl.window, o.width, o.height, err))
            return std::fprintf(stderr, "marlowind: bad --window %s: %s\n", cl.window.c_str(), err.c_str()),
                   false;
    }
    if (given("--seconds")) {
        double s = 0;
        if (!parseNumber(cl.seconds, s)) return std::fprintf(stderr, "marlowind: bad --seconds\n"), false;
        o.seconds = s;
    }
    if (given("--frames")) {
        long f = 0;
        if (!parseNumber(cl.frames, f) || f < 0)
            return std::fprintf(stderr, "marlowind: bad --frames\n"), false;
        o.frames = f;
    }
    if (given("--seed")) {
        uint64_t s = 0;
        if (!parseNumber(cl.seed, s)) return std::fprintf(stderr, "marlowind: bad --seed\n"), false;
        o.seed = s;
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

// Splits at the first x, or at the first X when there is no small one, and reads both halves as
// whole numbers. "1280x720x2" fails because its second half, "720x2", is not used up. width and
// height are written only on success, so a caller's defaults survive an error.
bool parseWindowSize(std::string_view text, int& width, int& height, std::string& error) {
    constexpr int kMin = 320, kMax = 8192;
    auto x = text.find('x');
    if (x == std::string_view::npos) x = text.find('X');
    int w = 0, h = 0;
    auto side = [](std::string_view s, int& out) {
        auto r = std::from_chars(s.data(), s.data() + s.size(), out);
        return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
    };
    // The test for a missing separator must come first, since the substr calls rely on x being a
    // real position.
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

// Entries that are not strings are skipped and the rest keep their order, so the first name
// returned is the one a run without --scene starts in.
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
    // Analytics gets ready on a thread of its own; a short run may end first, and that thread
    // must not outlive what it logs to.
    struct JoinAnalyticsCheck {
        ~JoinAnalyticsCheck() { analytics::waitForCheck(); }
    } joinAnalyticsCheck;
    Options o;
    std::string helpText;
    if (!parse(argc, argv, o, helpText)) {
        std::fprintf(stderr, "usage: marlowind [options]; marlowind --help lists them\n");
        return 2;
    }
    const ContentLookup found = findContent(o.content, Application::programDir());
    const std::filesystem::path& content = found.dir;
    if (o.help) {
        printHelp(helpText, content);  // without content only the scene list is missing
        return 0;
    }
    if (content.empty()) {
        std::fprintf(stderr, "%s\n", describeMissingContent(found).c_str());
        return 2;
    }
    World::defaultContentDir() = content;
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

    // Pictures decode when something first draws them: headless draws at most the last frame,
    // and a scene names pictures it may never show (the level map holds all three modes' maps).
    Texture::deferDecoding(true);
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
        // The device opens while the first frame draws; a sound played before waits for it.
        audio::openSdlMixerSoon();
        windowmode::run(world, *window, o.seconds, o.frames, o.screenshot.empty() ? nullptr : &lastFrame,
                        beforeFrame);
        audio::finishOpening();  // before anything of SDL shuts down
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

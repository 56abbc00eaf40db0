#include "app/Program.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/prefs/PrefStore.h"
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
};

void usage() {
    std::fprintf(stderr,
                 "usage: marlowind [--headless] [--scene NAME] [--seconds S] [--frames N] [--dump FILE]\n"
                 "                 [--data-dir DIR] [--seed N] [--content DIR] [--validate]\n");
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
            usage();
            std::exit(0);
        } else {
            std::fprintf(stderr, "marlowind: unknown option %s\n", a[i].c_str());
            return false;
        }
    }
    return true;
}

// The first scene of the build list, content/build.json.
std::string firstScene(const std::filesystem::path& content) {
    std::ifstream in(content / "build.json");
    if (!in) return "";
    Json b = Json::parse(in, nullptr, false, true);
    if (b.is_object() && b.contains("scenes") && b["scenes"].is_array() && !b["scenes"].empty() &&
        b["scenes"][0].is_string())
        return b["scenes"][0].get<std::string>();
    return "";
}

}  // namespace

int runProgram(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        usage();
        return 2;
    }
    std::filesystem::path content =
        o.content.empty() ? std::filesystem::path(MW_SOURCE_CONTENT_DIR) : std::filesystem::path(o.content);

    if (o.validate) {
        auto problems = validateContent(content);
        for (auto& p : problems)
            std::fprintf(stderr, "%s\n", p.c_str());
        std::printf("content: %zu problem(s)\n", problems.size());
        return problems.empty() ? 0 : 1;
    }
    if (!o.headless) {
        std::fprintf(stderr, "marlowind: the window mode is not built yet; run with --headless\n");
        return 2;
    }

    if (!o.dataDir.empty()) Application::setDataDir(o.dataDir);
    Random::seed(o.seed.value_or(1));
    PrefStore prefs(Application::persistentDataPath() / "prefs.sqlite");
    Prefs::use(&prefs);

    World world;
    world.contentDir = content;
    std::string scene = o.scene.empty() ? firstScene(content) : o.scene;
    if (scene.empty()) {
        std::fprintf(stderr, "marlowind: no scene to start (no --scene and no build list)\n");
        return 2;
    }
    SceneSource src = readSceneSource(content, scene);
    if (!src.error.empty()) {
        logError(src.error);
        return 1;
    }
    world.loadScene(scene);
    world.step(0);  // the load takes effect at the end of this first frame
    if (world.sceneName() != scene) return 1;

    long frame = 0;
    double elapsed = 0;
    while (!Application::quitRequested()) {
        if (o.frames && frame >= *o.frames) break;
        if (o.seconds && elapsed >= *o.seconds - 1e-9) break;
        if (!o.frames && !o.seconds) break;  // nothing bounds the run: one frame is all we do
        world.step(world.frameTime);
        elapsed += world.frameTime;
        ++frame;
    }

    if (!o.dump.empty()) {
        std::string text = dumpScene(world).dump(2);
        std::string err;
        if (!Application::writeFileSafe(o.dump, text, &err)) {
            logError("cannot write the dump " + o.dump + ": " + err);
            return 1;
        }
    }
    Prefs::use(nullptr);
    return 0;
}

}  // namespace mw

#include <emscripten.h>
#include <malloc.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "app/WebPage.h"
#include "platform/core/World.h"
#include "platform/device/LinkOpener.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/Settings.h"
#include "platform/render/Display.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace mw::web {
namespace {

World* gWorld = nullptr;

// What the save folder looked like when it was last handed to the browser's storage.
struct Stamp {
    long long newest = 0;
    unsigned long long bytes = 0;
    size_t files = 0;
    bool operator==(const Stamp&) const = default;
};

Stamp stampOf(const std::filesystem::path& dir) {
    Stamp s;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        auto t = it->last_write_time(ec).time_since_epoch().count();
        s.newest = std::max<long long>(s.newest, t);
        s.bytes += it->file_size(ec);
        ++s.files;
    }
    return s;
}

Stamp gSynced;

// clang-format off
EM_JS(void, requestSave, (), {
    if (Module.mwSaves) Module.mwSaves.request();
});
// Writes the page counted into the save folder that no save has been asked for yet.
EM_JS(int, writesNotAsked, (), {
    return Module.mwSaves ? Module.mwSaves.writes - Module.mwSaves.asked : 0;
});
EM_JS(void, openTab, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener");
});
// clang-format on

}  // namespace

void attach(World& world) {
    gWorld = &world;  // the first frame saves what the start wrote
}

void afterFrame() {
    // Each commit the store makes is in the folder before the next frame; the page then
    // carries the folder to IndexedDB (one save at a time, a later one queued behind it).
    // The page counts every write; the folder's stamp also sees what is not a write (a file
    // cut short or removed).
    Stamp now = stampOf(kDataDir);
    if (now == gSynced && writesNotAsked() == 0) return;
    gSynced = now;
    requestSave();
}

void installPageServices() {
    // Only links the opener accepts reach here (the same allow-list as the desktop).
    links::setSpawner([](const std::vector<std::string>& argv) {
        if (argv.size() != 2) return false;
        openTab(argv[1].c_str());
        return true;
    });
}

}  // namespace mw::web

// The page's hooks (page.js and the browser tests call them through ccall).
extern "C" {

// The live scene as --dump writes it.
EMSCRIPTEN_KEEPALIVE const char* mw_dump() {
    static std::string text;
    text = mw::web::gWorld ? mw::dumpScene(*mw::web::gWorld).dump() : "{}";
    return text.c_str();
}

// Where an object of the UI is on the canvas, in drawable pixels from the lower left, as
// {"x","y","w","h","active"}; "{}" when there is no such object. Tests tap its middle.
EMSCRIPTEN_KEEPALIVE const char* mw_rect(const char* path) {
    static std::string text;
    text = "{}";
    mw::GameObject* g = mw::web::gWorld ? mw::web::gWorld->find(path) : nullptr;
    auto* rt = g ? g->getComponent<mw::RectTransform>() : nullptr;
    if (!rt) return text.c_str();
    const mw::Rect r = rt->windowRect(mw::Screen::width(), mw::Screen::height());
    text =
        mw::Json{{"x", r.x}, {"y", r.y}, {"w", r.w}, {"h", r.h}, {"active", g->activeInHierarchy()}}.dump();
    return text.c_str();
}

// Any object of the scene: whether it is shown, where it stands and which way it faces, and
// the words of the first text in it (as the scripts' expectText reads them), as {"frame",
// "active", "pos": [x, y, z], "fwd": [x, y, z], "text"}; "{}" when there is no such object.
// Tests steer the gull by its stick with it, once per frame the game has drawn.
EMSCRIPTEN_KEEPALIVE const char* mw_object(const char* path) {
    static std::string text;
    text = "{}";
    mw::GameObject* g = mw::web::gWorld ? mw::web::gWorld->find(path) : nullptr;
    if (!g) return text.c_str();
    const mw::Vec3 p = g->transform().position();
    const mw::Vec3 f = g->transform().forward();
    const mw::Text* words = g->getComponentInChildren<mw::Text>(true);
    text = mw::Json{{"frame", mw::web::gWorld->frameCount()},
                    {"active", g->activeInHierarchy()},
                    {"pos", {p.x, p.y, p.z}},
                    {"fwd", {f.x, f.y, f.z}},
                    {"text", words ? words->text : ""}}
               .dump();
    return text.c_str();
}

// The pointer as the game saw it last frame: touches held and the mouse, in drawable pixels.
EMSCRIPTEN_KEEPALIVE const char* mw_pointer() {
    static std::string text;
    const mw::Vec2 m = mw::Input::mousePosition();
    text = mw::Json{{"touches", mw::Input::touches().size()}, {"mouse", {m.x, m.y}}}.dump();
    return text.c_str();
}

// As the scripts' setPref: a write through the game's store, saved as any other.
EMSCRIPTEN_KEEPALIVE void mw_set_pref_int(const char* key, int value) {
    mw::Prefs::setInt(key, value);
}

// Writes not yet handed to the browser's storage: those the store still waits to commit, and
// those in the folder since the last save was asked for. With none, and every save asked for
// finished, each write so far is kept.
EMSCRIPTEN_KEEPALIVE int mw_unsaved() {
    const size_t waiting = mw::Prefs::store().waitingWrites();
    const bool folderChanged = !(mw::web::stampOf(mw::web::kDataDir) == mw::web::gSynced);
    return static_cast<int>(waiting) + mw::web::writesNotAsked() + (folderChanged ? 1 : 0);
}

// As the settings screen sets one (by its name without the "settings." prefix); 0 when the
// name or value is refused.
EMSCRIPTEN_KEEPALIVE int mw_set_setting(const char* name, double value) {
    return mw::Settings::set(name, static_cast<float>(value)) ? 1 : 0;
}

// The scene's render scale as drawn now, in percent, and whether it follows the frame rate:
// {"scale", "auto", "software"}; "{}" before the renderer starts.
EMSCRIPTEN_KEEPALIVE const char* mw_render() {
    static std::string text;
    mw::Renderer* r = mw::web::gWorld ? mw::Renderer::of(*mw::web::gWorld) : nullptr;
    text = r ? mw::Json{{"scale", r->renderScale()},
                        {"auto", mw::Settings::autoRenderScale()},
                        {"software", r->software()}}
                   .dump()
             : "{}";
    return text.c_str();
}

// The program's memory: what its allocator hands out now and the top of its heap, in bytes,
// as {"inUse", "heapTop"} (the WebAssembly memory itself only grows, from its first size).
EMSCRIPTEN_KEEPALIVE const char* mw_memory() {
    static std::string text;
    const struct mallinfo m = mallinfo();
    text = mw::Json{{"inUse", static_cast<size_t>(m.uordblks)},
                    {"heapTop", reinterpret_cast<uintptr_t>(sbrk(0))}}
               .dump();
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE int mw_pref_int(const char* key) {
    return mw::Prefs::getInt(key, 0);
}

EMSCRIPTEN_KEEPALIVE const char* mw_scene() {
    static std::string name;
    name = mw::web::gWorld ? mw::web::gWorld->sceneName() : "";
    return name.c_str();
}

// A hidden tab (or a phone going to sleep) pauses as losing focus does on the desktop.
EMSCRIPTEN_KEEPALIVE void mw_focus(int visible) {
    mw::Display::reportFocus(visible != 0);
}

}  // extern "C"

/*
 * Resolves SDL2 at run time into one process-wide table of function pointers. loadSdl fills the
 * table and keeps the outcome, good or bad; sdl() then hands the table out, and aborts the process
 * if no load has succeeded.
 */
#include "app/SdlApi.h"

#include <dlfcn.h>

#include <cstdlib>

#include "platform/core/Log.h"

namespace mw {
namespace {

SdlApi loaded;
bool ready = false;
std::string failure;

}  // namespace

const SdlApi* loadSdl(std::string& error) {
    if (ready) return &loaded;
    // A failed load is final: later calls get the stored reason and do not try dlopen again.
    if (!failure.empty()) {
        error = failure;
        return nullptr;
    }
    // Global, so the mixer module's own SDL2 dependency resolves to this same copy.
    void* lib = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_GLOBAL);
    if (!lib) {
        const char* why = dlerror();
        failure = std::string("cannot load SDL2: ") + (why ? why : "unknown error");
        error = failure;
        return nullptr;
    }
// Expands to one lookup per listed function. The first missing name returns with ready still
// false, so a half-filled table is not handed out.
#define MW_SDL_LOAD(name)                                                            \
    loaded.name = reinterpret_cast<decltype(&SDL_##name)>(dlsym(lib, "SDL_" #name)); \
    if (!loaded.name) {                                                              \
        failure = "cannot load SDL2: no SDL_" #name;                                 \
        error = failure;                                                             \
        return nullptr;                                                              \
    }
    MW_SDL_FUNCTIONS(MW_SDL_LOAD)
#undef MW_SDL_LOAD
    ready = true;
    return &loaded;
}

const SdlApi& sdl() {
    if (!ready) {
        logError("SDL2 used before it was loaded");
        std::abort();
    }
    return loaded;
}

}  // namespace mw

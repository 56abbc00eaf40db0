#include "app/SdlApi.h"

// In the browser SDL2 is linked into the page's program: nothing to load.

namespace mw {
namespace {

SdlApi linked() {
    SdlApi api;
#define MW_SDL_LINK(name) api.name = &SDL_##name;
    MW_SDL_FUNCTIONS(MW_SDL_LINK)
#undef MW_SDL_LINK
    return api;
}

const SdlApi gLinked = linked();

}  // namespace

const SdlApi* loadSdl(std::string&) {
    return &gLinked;
}

const SdlApi& sdl() {
    return gLinked;
}

}  // namespace mw

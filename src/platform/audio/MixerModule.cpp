#include <dlfcn.h>

#include <filesystem>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Log.h"
#include "platform/device/Application.h"

namespace mw {

// The module stays loaded for the rest of the run: the backend's code lives in it. It sits
// beside the program in the build tree, in the private library folder once installed.
OpenMixerBackend findMixerEntryPoint() {
    const std::filesystem::path bin = Application::programDir();
    void* module = nullptr;
    for (const std::filesystem::path& dir : {bin, bin / MW_MODULE_DIR_FROM_BIN}) {
        const std::filesystem::path file = dir / kMixerModuleName;
        if (std::filesystem::exists(file)) {
            module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
            break;
        }
    }
    OpenMixerBackend open = nullptr;
    if (module) open = reinterpret_cast<OpenMixerBackend>(dlsym(module, kMixerEntryPoint));
    if (!open) {
        const char* why = dlerror();
        logWarning(std::string("audio: cannot load the mixer (") +
                   (why      ? why
                    : module ? "no entry point"
                             : "no module file") +
                   "), staying silent");
        if (module) dlclose(module);
    }
    return open;
}

}  // namespace mw

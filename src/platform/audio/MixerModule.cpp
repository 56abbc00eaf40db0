#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Log.h"

namespace mw {

// The module stays loaded for the rest of the run: the backend's code lives in it.
OpenMixerBackend findMixerEntryPoint() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::filesystem::path file = exe.parent_path() / kMixerModuleName;
    void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    OpenMixerBackend open = nullptr;
    if (module) open = reinterpret_cast<OpenMixerBackend>(dlsym(module, kMixerEntryPoint));
    if (!open) {
        const char* why = dlerror();
        logWarning(std::string("audio: cannot load the mixer (") + (why ? why : "no entry point") +
                   "), staying silent");
        if (module) dlclose(module);
    }
    return open;
}

}  // namespace mw

#include "platform/audio/AudioBackend.h"

// In the browser the mixer is linked into the program, not loaded beside it.
extern "C" mw::AudioBackend* mwOpenMixerBackend(const mw::MixerHost* host);

// Nothing is loaded by name in the browser: asking for a library (the mixer quietening ALSA)
// finds none, rather than stopping the program as emscripten's own dlopen does (the link
// sends dlopen here: -Wl,--wrap=dlopen).
extern "C" void* __wrap_dlopen(const char*, int) {
    return nullptr;
}

namespace mw {

OpenMixerBackend findMixerEntryPoint() {
    return &mwOpenMixerBackend;
}

}  // namespace mw

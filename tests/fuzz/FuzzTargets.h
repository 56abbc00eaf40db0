#pragma once

// The entry points the fuzzers drive, shared with the regression test that replays every
// input kept under tests/fuzz/regressions/<target>/ through the same code.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace mw::fuzz {

using Target = void (*)(const uint8_t* data, size_t size);

struct NamedTarget {
    const char* name;
    Target run;
};

// Scene text to a built scene (objects, prefabs from content/, references) in a throwaway world.
void sceneLoader(const uint8_t* data, size_t size);
// Script text to parsed steps.
void scriptParser(const uint8_t* data, size_t size);
// Bytes through the WAV reader alone.
void wavParser(const uint8_t* data, size_t size);
// Bytes through the sound decoder as assets use it (WAV or Ogg Vorbis).
void soundDecoder(const uint8_t* data, size_t size);
// Bytes through the picture decoder (PNG or JPEG).
void pictureDecoder(const uint8_t* data, size_t size);

// A .glb model's bytes to the CPU-side model, as a model file reaches the loader.
void gltfLoader(const uint8_t* data, size_t size);
// The cross-promotion feed's text, as downloaded, through its parse and validation.
void feedParser(const uint8_t* data, size_t size);

const std::vector<NamedTarget>& targets();

}  // namespace mw::fuzz

#include "fuzz/FuzzTargets.h"

#include <string_view>

#include "app/Script.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/ImageDecode.h"
#include "platform/scene/SceneLoader.h"

namespace mw::fuzz {
namespace {

std::string_view text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Each input starts with a quiet, empty log: millions of inputs must not pile up lines.
void quiet() {
    static bool once = [] {
        logsink::setEcho(false, false, false);
        return true;
    }();
    (void)once;
    logsink::clear();
}

}  // namespace

void sceneLoader(const uint8_t* data, size_t size) {
    quiet();
    World world;
    world.contentDir = MW_SOURCE_CONTENT_DIR;  // prefabs and assets the input names
    SceneSource src = readSceneSourceFromText(world.contentDir, std::string(text(data, size)), "fuzz");
    if (!src.error.empty()) return;
    SceneBuilder b(world, std::move(src));
    while (!b.buildStep(64)) {
    }
    if (b.finish()) {
        auto roots = b.takeRoots();
        (void)roots;
    }
}

void scriptParser(const uint8_t* data, size_t size) {
    quiet();
    std::string err;
    auto s = Script::parse(std::string(text(data, size)), "fuzz", err);
    (void)s;
}

void wavParser(const uint8_t* data, size_t size) {
    std::string err;
    auto clip = AudioClip::decodeWav(text(data, size), "fuzz", err);
    if (clip && clip->samples.size() > AudioClip::kMaxSamples) __builtin_trap();
}

void soundDecoder(const uint8_t* data, size_t size) {
    std::string err;
    auto clip = AudioClip::decode(text(data, size), "fuzz", err);
    if (clip && (clip->samples.size() > AudioClip::kMaxSamples || clip->channels < 1 || clip->channels > 2))
        __builtin_trap();
}

void pictureDecoder(const uint8_t* data, size_t size) {
    image::Pixels px;
    std::string err;
    if (image::decodeImage(text(data, size), px, err) &&
        px.rgba.size() != static_cast<size_t>(px.width) * static_cast<size_t>(px.height) * 4)
        __builtin_trap();
}

const std::vector<NamedTarget>& targets() {
    static const std::vector<NamedTarget> t = {{"scene", sceneLoader},
                                               {"script", scriptParser},
                                               {"wav", wavParser},
                                               {"sound", soundDecoder},
                                               {"picture", pictureDecoder}};
    return t;
}

}  // namespace mw::fuzz

/*
 * Feeds raw fuzzer bytes to the program's parsers and decoders and traps when a result breaks a
 * rule that later code relies on. Rejected input is a normal outcome, so a target returns quietly
 * on an error and checks the results that were accepted. A trap ends the process, which makes a
 * broken rule as visible to the fuzzer as a memory fault. The table at the end gives each target a
 * name for the replay test.
 */
#include "fuzz/FuzzTargets.h"

#include <string_view>

#include "ads/CrossPromo.h"
#include "app/Script.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/ImageDecode.h"
#include "platform/render/Model.h"
#include "platform/scene/SceneLoader.h"

namespace mw::fuzz {
namespace {

// The view borrows the fuzzer's buffer and carries its own length, so zero bytes inside the input
// survive. Targets whose parser takes a string copy it first.
std::string_view text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Each input starts with a quiet, empty log: millions of inputs must not pile up lines.
void quiet() {
    // The static initialiser turns the echo off on the first call and is skipped afterwards, while
    // the clear below runs on every call.
    static bool once = [] {
        logsink::setEcho(false, false, false);
        return true;
    }();
    (void)once;
    logsink::clear();
}

}  // namespace

// Building goes in steps of 64 until the builder reports that it is done, and the roots are taken
// only after a successful finish. The world is local, so nothing built from one input reaches the
// next.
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
    // A null clip means the input was refused, which is fine. An accepted one must keep to the
    // sample cap.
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
    // Both sides are widened before multiplying so that a large picture cannot overflow int. A 2
    // by 3 picture must give exactly 24 bytes.
    if (image::decodeImage(text(data, size), px, err) &&
        px.rgba.size() != static_cast<size_t>(px.width) * static_cast<size_t>(px.height) * 4)
        __builtin_trap();
}

void gltfLoader(const uint8_t* data, size_t size) {
    quiet();
    std::string err;
    auto model = Model::fromGlb(std::string(text(data, size)), err);
    if (!model) return;
    // What the renderer and the node objects index with must stay inside the model.
    const int nodes = static_cast<int>(model->nodes.size());
    for (const auto& mesh : model->meshes)
        for (const auto& p : mesh.primitives) {
            // Material, parent, mesh and skin are checked against their upper bound alone, so a
            // negative value passes. Children, roots and joints have to name a real node and are
            // checked at both ends.
            if (p.material >= static_cast<int>(model->materials.size())) __builtin_trap();
            for (uint32_t i : p.indices)
                if (i >= p.vertices.size()) __builtin_trap();
        }
    for (const auto& n : model->nodes) {
        if (n.parent >= nodes || n.mesh >= static_cast<int>(model->meshes.size()) ||
            n.skin >= static_cast<int>(model->skins.size()))
            __builtin_trap();
        for (int c : n.children)
            if (c < 0 || c >= nodes) __builtin_trap();
    }
    for (int r : model->rootNodes)
        if (r < 0 || r >= nodes) __builtin_trap();
    for (const auto& s : model->skins)
        for (int j : s.joints)
            if (j < 0 || j >= nodes) __builtin_trap();
    // The transforms are thrown away; the call is made so that a fault while computing one shows
    // up.
    for (int i = 0; i < nodes; ++i)
        (void)model->restWorld(i);
}

void feedParser(const uint8_t* data, size_t size) {
    quiet();
    // The feed never gets past the download cap, so neither does the fuzzer's input.
    if (size > CrossPromo::kMaxFeedBytes) return;
    CrossPromo feed;
    feed.url.clear();
    feed.ProcessJson(std::string(text(data, size)));
    // A feed that does not read leaves nothing behind; one that does can always be drawn from.
    if (!feed.isloaded && !feed.loadedGames.empty()) __builtin_trap();
    auto game = feed.LoadGame();
    if (game && feed.loadedGames.empty()) __builtin_trap();
}

// Built on first use and kept for the rest of the run, so the reference stays valid. The replay
// test uses each name as a folder name and skips folders it does not find, so renaming a target
// without its folder silently drops its kept inputs.
const std::vector<NamedTarget>& targets() {
    static const std::vector<NamedTarget> t = {
        {"scene", sceneLoader},      {"script", scriptParser}, {"wav", wavParser},  {"sound", soundDecoder},
        {"picture", pictureDecoder}, {"gltf", gltfLoader},     {"feed", feedParser}};
    return t;
}

}  // namespace mw::fuzz

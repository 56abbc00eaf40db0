/*
 * Reads materials from JSON, with small readers for colours, vectors and files that the model
 * loader shares. Material::load reads a file and passes the object to Material::fromJson, which
 * also serves inline materials in models. Failures travel up as false or null with a reason in the
 * error string, and a texture that fails to load fails the whole material.
 */
#include "platform/render/Material.h"

#include <fstream>
#include <sstream>

namespace mw {

namespace renderjson {
// Takes [r, g, b], [r, g, b, a], "#RRGGBB" or "#RRGGBBAA"; a missing alpha means opaque. The
// values are gathered in a local array first, so out is unchanged on failure.
bool readColor(const Json& j, Color& out) {
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float v[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return false;
            v[i] = j[i].get<float>();
        }
        out = Color{v[0], v[1], v[2], v[3]};
        return true;
    }
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (s.size() != 7 && s.size() != 9) return false;
        if (s[0] != '#') return false;
        unsigned v[4] = {0, 0, 0, 255};
        // Two hex digits per channel: seven characters give three pairs, nine give four. "#FF8000"
        // reads as 255, 128, 0 and becomes about 1.0, 0.5, 0.0.
        for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
            try {
                size_t used = 0;
                v[i] = static_cast<unsigned>(std::stoul(s.substr(1 + 2 * i, 2), &used, 16));
                // stoul stops quietly at the first bad character, so "1G" would pass as 1 without
                // this test. With no digit at all, as in "GG", it throws instead.
                if (used != 2) return false;
            } catch (...) {
                return false;
            }
        }
        out = Color{v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
        return true;
    }
    return false;
}

// Writes each component as it is read, so after a false return out may be partly changed and
// should be discarded.
bool readVec3(const Json& j, Vec3& out) {
    if (!j.is_array() || j.size() != 3) return false;
    for (int i = 0; i < 3; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

bool readFile(const std::filesystem::path& file, Json& out, std::string& error) {
    if (!assets::readJsonFile(file, out, error)) return false;
    if (!out.is_object()) {
        error = "not a JSON object";
        return false;
    }
    return true;
}
}  // namespace renderjson

// Changes only the fields present in j, so the others keep what out already held. Fields are
// applied one by one, and an error in a later one leaves the earlier ones set; load drops the
// whole material in that case. Unknown keys are errors, so a misspelt field is reported instead of
// ignored.
bool Material::fromJson(const Json& j, Material& out, std::string& error) {
    if (!j.is_object()) {
        error = "a material must be a JSON object";
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        if (k == "color") {
            if (!renderjson::readColor(it.value(), out.color)) {
                error = "\"color\": expected [r, g, b(, a)] or \"#RRGGBB\"";
                return false;
            }
        } else if (k == "unlit") {
            if (!it.value().is_boolean()) {
                error = "\"unlit\": expected true or false";
                return false;
            }
            out.unlit = it.value().get<bool>();
        } else if (k == "water") {
            if (!it.value().is_boolean()) {
                error = "\"water\": expected true or false";
                return false;
            }
            out.water = it.value().get<bool>();
        } else if (k == "mainTexture") {
            // An explicit null is accepted and leaves the texture as it was.
            if (it.value().is_null()) continue;
            if (!it.value().is_string()) {
                error = "\"mainTexture\": expected a texture path";
                return false;
            }
            std::string err;
            auto p = assets::load(typeid(Texture), currentContentDir(), it.value().get<std::string>(), err);
            if (!p) {
                error = "\"mainTexture\": " + err;
                return false;
            }
            // The cast relies on having asked the loader for typeid(Texture) just above.
            out.mainTexture_ = std::static_pointer_cast<Texture>(p);
        } else if (k == "name") {
            if (it.value().is_string()) out.name = it.value().get<std::string>();
        } else {
            error = "unknown material field \"" + k + "\"";
            return false;
        }
    }
    return true;
}

std::shared_ptr<Material> Material::load(const std::filesystem::path& file, std::string& error) {
    Json j;
    if (!renderjson::readFile(file, j, error)) return nullptr;
    auto m = std::make_shared<Material>();
    // The default name comes from the file, "wood" for wood.json. It is set before fromJson so
    // that a "name" field can override it. MeshRenderer matches materials by this name.
    m->name = file.stem().string();
    if (!fromJson(j, *m, error)) return nullptr;
    return m;
}

MW_ASSET_TYPE(Material)

}  // namespace mw

/*
 * Loads a model either from a binary glTF file or from a JSON list of parts, each a built-in mesh
 * with a placement and a material. The .glb bytes go straight to fromGlb; for JSON, Model::load
 * checks every part itself and stops at the first mistake, naming the part by its index. The
 * caller gets a complete model or null with a reason.
 */
#include "platform/render/Model.h"

#include <glm/gtc/matrix_transform.hpp>

namespace mw {

std::shared_ptr<Model> Model::load(const std::filesystem::path& file, std::string& error) {
    // The extension alone decides; a file with any other one is parsed as JSON.
    if (file.extension() == ".glb") {
        std::string bytes;
        if (!assets::readFile(file, bytes, error)) return nullptr;
        return fromGlb(bytes, error);
    }
    Json j;
    if (!renderjson::readFile(file, j, error)) return nullptr;
    if (!j.contains("parts") || !j["parts"].is_array()) {
        error = "a model needs a \"parts\" array";
        return nullptr;
    }
    auto model = std::make_shared<Model>();
    const auto& meshNames = mwEnumNames(BuiltinMesh{});
    for (size_t i = 0; i < j["parts"].size(); ++i) {
        const Json& pj = j["parts"][i];
        // Prefix for errors in this part; the third part gives "parts/2: ".
        std::string where = "parts/" + std::to_string(i) + ": ";
        if (!pj.is_object()) {
            error = where + "expected an object";
            return nullptr;
        }
        Part part;
        // Keys may come in any order, so the placement is collected here and turned into a matrix
        // after the loop. Omitted fields leave the part at the origin, unrotated and at full size.
        Vec3 pos{0.0f}, rot{0.0f}, scale{1.0f};
        for (auto it = pj.begin(); it != pj.end(); ++it) {
            const std::string& k = it.key();
            const Json& v = it.value();
            if (k == "name" && v.is_string()) {
                part.name = v.get<std::string>();
            } else if (k == "mesh") {
                // A value that is not a string is treated like an unknown name, so both end in the
                // same error.
                auto n = v.is_string() ? std::find(meshNames.begin(), meshNames.end(), v.get<std::string>())
                                       : meshNames.end();
                if (n == meshNames.end()) {
                    error = where + "\"mesh\": not a built-in mesh name";
                    return nullptr;
                }
                // The position in the name list is the enum value: "Sphere" is found at index 1.
                part.mesh = static_cast<BuiltinMesh>(n - meshNames.begin());
            } else if (k == "position" || k == "rotation" || k == "scale") {
                Vec3& dst = k == "position" ? pos : k == "rotation" ? rot : scale;
                // A failed read may leave dst half written, which does no harm because the whole
                // load is given up.
                if (!renderjson::readVec3(v, dst)) {
                    error = where + "\"" + k + "\": expected [x, y, z]";
                    return nullptr;
                }
            } else if (k == "material") {
                // A string is the path of a material asset; anything else goes to
                // Material::fromJson, which rejects what is not an object.
                if (v.is_string()) {
                    std::string err;
                    auto p = assets::load(typeid(Material), currentContentDir(), v.get<std::string>(), err);
                    if (!p) {
                        error = where + "\"material\": " + err;
                        return nullptr;
                    }
                    part.material = std::static_pointer_cast<Material>(p);
                } else {
                    // An inline material belongs to this model alone.
                    part.material = std::make_shared<Material>();
                    std::string err;
                    if (!Material::fromJson(v, *part.material, err)) {
                        error = where + "\"material\": " + err;
                        return nullptr;
                    }
                }
            } else {
                error = where + "unknown part field \"" + k + "\"";
                return nullptr;
            }
        }
        // Applied from right to left: scale, then rotation, then translation. With scale 2 and
        // position [1, 0, 0], a point at x = 0.5 lands at 0.5 * 2 + 1 = 2. Another order would
        // scale or rotate the position as well.
        part.local = glm::translate(glm::mat4(1.0f), pos) * glm::mat4_cast(eulerToQuat(rot)) *
                     glm::scale(glm::mat4(1.0f), scale);
        model->parts.push_back(std::move(part));
    }
    return model;
}

MW_ASSET_TYPE(Model)

}  // namespace mw

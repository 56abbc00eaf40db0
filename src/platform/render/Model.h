#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace mw {

// A static composite of built-in meshes from content (a tree, a rock, a boat):
//   {"parts": [{"name": "Trunk", "mesh": "Cylinder", "position": [0, 1, 0], "rotation": [0, 0, 0],
//               "scale": [0.3, 1, 0.3], "material": "materials/Bark.json" or {"color": "#6B4A2B"}}]}
// Parts that must move on their own belong in a prefab of objects instead.
class Model {
  public:
    struct Part {
        std::string name;
        BuiltinMesh mesh = BuiltinMesh::Cube;
        glm::mat4 local{1.0f};
        std::shared_ptr<Material> material;  // null: the renderer's own material
    };
    std::vector<Part> parts;

    static std::shared_ptr<Model> load(const std::filesystem::path& file, std::string& error);
};

}  // namespace mw

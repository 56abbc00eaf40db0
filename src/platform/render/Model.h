#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace mw {

// A model from content. Two kinds:
// - a composite of built-in meshes (models/*.json), static:
//   {"parts": [{"name": "Trunk", "mesh": "Cylinder", "position": [0, 1, 0], "rotation": [0, 0, 0],
//               "scale": [0.3, 1, 0.3], "material": "materials/Bark.json" or {"color": "#6B4A2B"}}]}
// - a glTF 2.0 binary (models/*.glb): meshes with primitives and materials, a node tree, skins
//   and animation clips, already turned into the engine's left-handed space (x mirrored, so the
//   model's front stays +z and its left stays left).
class Model {
  public:
    struct Part {
        std::string name;
        BuiltinMesh mesh = BuiltinMesh::Cube;
        glm::mat4 local{1.0f};
        std::shared_ptr<Material> material;  // null: the renderer's own material
    };
    std::vector<Part> parts;

    struct Vertex {
        Vec3 position;
        Vec3 normal;
        Vec2 uv;
        Vec4 color{1.0f};
        Vec4 joints{0.0f};  // indices into the skin's joint list
        Vec4 weights{0.0f};
    };
    struct Primitive {
        std::vector<Vertex> vertices;  // a triangle list, already un-indexed where normals were made
        std::vector<uint32_t> indices;
        int material = -1;  // into materials; -1: the renderer's own
        Vec3 boundsMin{0.0f}, boundsMax{0.0f};
    };
    struct MeshData {
        std::string name;
        std::vector<Primitive> primitives;
    };
    struct Node {
        std::string name;
        int parent = -1;
        std::vector<int> children;
        Vec3 translation{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vec3 scale{1.0f};
        int mesh = -1;
        int skin = -1;
        glm::mat4 local() const;
    };
    struct Skin {
        std::vector<int> joints;  // node indices
        std::vector<glm::mat4> inverseBind;
    };
    std::vector<std::shared_ptr<Material>> materials;
    std::vector<MeshData> meshes;
    std::vector<Node> nodes;
    std::vector<int> rootNodes;
    std::vector<Skin> skins;
    std::vector<std::shared_ptr<AnimationClip>> clips;
    // Memory the model's arrays hold, for the benchmark.
    size_t byteSize() const;

    bool isGltf() const { return !nodes.empty(); }
    // Skinned or animated models are posed through objects made for their nodes.
    bool needsNodeObjects() const { return !skins.empty() || !clips.empty(); }
    // The node's transform relative to the model's origin in its rest pose.
    glm::mat4 restWorld(int node) const;
    int findNode(const std::string& name) const;

    static std::shared_ptr<Model> load(const std::filesystem::path& file, std::string& error);
    // A .glb file's bytes; `name` is for messages.
    static std::shared_ptr<Model> fromGlb(const std::string& bytes, std::string& error);
};

// Pictures inside model files go through this one function, so every image the game reads
// takes the same checked decoder.
bool decodeModelImage(const std::string& bytes, Texture& out, std::string& error);

}  // namespace mw

// glTF 2.0 binary models through tinygltf (its parser is compiled in TinyGltf.cpp). Its JSON is
// our nlohmann copy; its pictures go through decodeModelImage (no second stb in the program); it
// never touches the file system, so a model can only carry what is inside it.
// Our headers (and so nlohmann's) come first: tinygltf would include the JSON library hidden.
#include <nlohmann/json.hpp>

#include "platform/render/Model.h"
#include "platform/render/TinyGltfConfig.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace mw {

bool decodeModelImage(const std::string& bytes, Texture& out, std::string& error) {
    return image::decode(bytes, out, error);
}

namespace {

// Counted over all primitives of a model, from their POSITION accessors, before flatNormals()
// splits shared vertices.
constexpr size_t kMaxVertices = 1u << 20;
constexpr size_t kMaxNodes = 4096;

// glTF is right-handed; mirroring x gives the engine's left-handed space with +z still the front.
Vec3 mirror(Vec3 v) {
    return {-v.x, v.y, v.z};
}
// A mirrored rotation keeps its part about x and reverses the parts about y and z. A quarter turn
// about y that took +z to +x takes +z to -x afterwards, which is where mirror(Vec3) puts that
// point.
Quat mirror(Quat q) {
    return Quat(q.w, q.x, -q.y, -q.z);
}
// s is its own inverse, so mirror(a) * mirror(b) equals mirror(a * b) and whole chains of matrices
// stay consistent. A translation of (1, 2, 3) comes out as (-1, 2, 3).
glm::mat4 mirror(const glm::mat4& m) {
    glm::mat4 s(1.0f);
    s[0][0] = -1.0f;
    return s * m * s;
}

// A plain 2.2 power stands in for the piecewise sRGB curve: 0.5 becomes about 0.73. Input outside
// 0..1 is clamped first, so a negative value never reaches pow.
float toSrgb(double linear) {
    return static_cast<float>(std::pow(std::clamp(linear, 0.0, 1.0), 1.0 / 2.2));
}

// Turns any accessor into plain floats, so the loading steps need not care how the file packed
// them. It writes its failures into the caller's error string.
struct Reader {
    const tinygltf::Model& g;
    std::string& error;

    // Reads accessor `index` as `comps` floats per element (normalised integers become 0..1).
    bool floats(int index, int comps, std::vector<float>& out, const char* what) {
        if (index < 0 || index >= static_cast<int>(g.accessors.size())) return fail(what, "no such accessor");
        const auto& a = g.accessors[static_cast<size_t>(index)];
        if (a.sparse.isSparse) return fail(what, "sparse accessors are not supported");
        int n = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
        int csize = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
        if (n != comps || csize <= 0) return fail(what, "unexpected accessor type");
        // Checked before the allocation below, so a huge count in a small file cannot ask for the
        // memory. The limit is 4 * 2^20 = 4194304 elements.
        if (a.count > kMaxVertices * 4) return fail(what, "too many elements");
        out.assign(a.count * static_cast<size_t>(comps), 0.0f);
        if (a.bufferView < 0) return true;  // all zeros
        if (a.bufferView >= static_cast<int>(g.bufferViews.size())) return fail(what, "no such buffer view");
        const auto& v = g.bufferViews[static_cast<size_t>(a.bufferView)];
        if (v.buffer < 0 || v.buffer >= static_cast<int>(g.buffers.size()))
            return fail(what, "no such buffer");
        const auto& b = g.buffers[static_cast<size_t>(v.buffer)].data;
        size_t elem = static_cast<size_t>(n) * static_cast<size_t>(csize);
        // A stride of 0 means the elements are packed tightly. In an interleaved buffer with a
        // stride of 32, three-float elements of 12 bytes start 32 bytes apart.
        size_t stride = v.byteStride ? v.byteStride : elem;
        size_t start = v.byteOffset + a.byteOffset;
        // The last element needs only its own bytes, not a full stride: 3 elements of 12 bytes at
        // stride 32 span 32 * 2 + 12 = 76 bytes. With a count of 0 there is nothing to read, and
        // count - 1 would wrap around, so the test is skipped.
        if (a.count > 0 && (stride < elem || v.byteOffset + v.byteLength > b.size() ||
                            start + stride * (a.count - 1) + elem > v.byteOffset + v.byteLength))
            return fail(what, "accessor runs past its buffer");
        for (size_t i = 0; i < a.count; ++i) {
            const unsigned char* p = b.data() + start + stride * i;
            for (int c = 0; c < n; ++c) {
                const unsigned char* q = p + c * csize;
                float f = 0;
                switch (a.componentType) {
                    case TINYGLTF_COMPONENT_TYPE_FLOAT:
                        // Copied rather than read through a float pointer, because the offsets
                        // come from the file and need not be aligned. The wider integers below do
                        // the same.
                        std::memcpy(&f, q, 4);
                        break;
                    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                        // A normalised 255 becomes 1.0; without the flag the number is kept, as
                        // joint indices need.
                        f = *q / (a.normalized ? 255.0f : 1.0f);
                        break;
                    case TINYGLTF_COMPONENT_TYPE_BYTE:
                        f = static_cast<float>(static_cast<int8_t>(*q)) / (a.normalized ? 127.0f : 1.0f);
                        break;
                    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                        uint16_t s;
                        std::memcpy(&s, q, 2);
                        f = s / (a.normalized ? 65535.0f : 1.0f);
                        break;
                    }
                    case TINYGLTF_COMPONENT_TYPE_SHORT: {
                        int16_t s;
                        std::memcpy(&s, q, 2);
                        f = s / (a.normalized ? 32767.0f : 1.0f);
                        break;
                    }
                    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                        uint32_t s;
                        std::memcpy(&s, q, 4);
                        // A float holds whole numbers exactly up to 2^24, well above kMaxVertices,
                        // so every index that can be valid survives the conversion.
                        f = static_cast<float>(s);
                        break;
                    }
                    default:
                        return fail(what, "unsupported component type");
                }
                // Callers rely on this: a NaN would slip through comparisons such as the index
                // range test in indices() and the key order test in track().
                if (!std::isfinite(f)) return fail(what, "a value is not a finite number");
                out[i * static_cast<size_t>(comps) + static_cast<size_t>(c)] = f;
            }
        }
        return true;
    }
    // Returns false so that a caller can report and leave in one statement. The message reads like
    // "POSITION: no such accessor".
    bool fail(const char* what, const char* why) {
        error = std::string(what) + ": " + why;
        return false;
    }
};

// Follows two hops, from texture to its source image and from there to the decoded picture. An
// index that is missing or out of range gives null, meaning no texture, and is not an error.
// Materials that use the same image share one Texture.
std::shared_ptr<Texture> imageTexture(const tinygltf::Model& g, int texIndex,
                                      std::vector<std::shared_ptr<Texture>>& cache) {
    if (texIndex < 0 || texIndex >= static_cast<int>(g.textures.size())) return nullptr;
    int src = g.textures[static_cast<size_t>(texIndex)].source;
    if (src < 0 || src >= static_cast<int>(cache.size())) return nullptr;
    return cache[static_cast<size_t>(src)];
}

// tinygltf hands us each image's encoded bytes; we keep them and decode through our own path.
bool keepImageBytes(tinygltf::Image* img, const int, std::string*, std::string*, int, int,
                    const unsigned char* bytes, int size, void*) {
    // The copy lets GlbLoader::materials() decode after parsing is over. Since this always reports
    // success, a broken picture shows up there and not as a parse failure.
    img->image.assign(bytes, bytes + size);
    img->width = img->height = 0;  // marks "still encoded"
    return true;
}

}  // namespace

// Read right to left: a point is scaled, then rotated, then moved. transform() fills the three
// parts.
glm::mat4 Model::Node::local() const {
    return glm::translate(glm::mat4(1.0f), translation) * glm::mat4_cast(rotation) *
           glm::scale(glm::mat4(1.0f), scale);
}

// Climbs from the node to its root, putting each parent's matrix on the left. A negative node
// gives the identity; any other must be below nodes.size(). The guard ends the climb after as many
// steps as there are nodes, so a looped parent chain cannot hang it.
glm::mat4 Model::restWorld(int node) const {
    glm::mat4 m(1.0f);
    for (int n = node, guard = 0; n >= 0 && guard < static_cast<int>(nodes.size());
         n = nodes[static_cast<size_t>(n)].parent, ++guard)
        m = nodes[static_cast<size_t>(n)].local() * m;
    return m;
}

// A linear search: the first of several nodes with the same name wins, and -1 means none has it.
int Model::findNode(const std::string& name) const {
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].name == name) return static_cast<int>(i);
    return -1;
}

// An estimate of the memory held: vectors count by capacity, not by used size, while nodes, skins
// and names are left out. A texture shared by two materials is counted once for each.
size_t Model::byteSize() const {
    size_t n = sizeof(Model);
    for (const auto& m : meshes)
        for (const auto& p : m.primitives)
            n += p.vertices.capacity() * sizeof(Vertex) + p.indices.capacity() * sizeof(uint32_t);
    for (const auto& c : clips)
        for (const auto& t : c->tracks)
            n += t.times.capacity() * sizeof(float) + t.values.capacity() * sizeof(Vec4);
    for (const auto& m : materials)
        if (m && m->mainTexture()) n += m->mainTexture()->rgba.capacity();
    return n;
}

namespace {

// One model being read, section by section; each step fills its part of the model or says why
// it cannot (error) and returns false.
struct GlbLoader {
    using Vertex = Model::Vertex;
    using Primitive = Model::Primitive;
    using MeshData = Model::MeshData;
    using Skin = Model::Skin;

    const tinygltf::Model& g;
    std::string& error;
    Model& model;
    // Built from g and error, so it must stay declared after them; members are initialised in the
    // order of declaration.
    Reader rd{g, error};
    size_t totalVerts = 0;

    bool fail(std::string why) {
        error = std::move(why);
        return false;
    }

    // Decodes every image before looking at the materials, so images[i] matches g.images[i] and
    // imageTexture() can index it directly. One picture that cannot be decoded fails the whole
    // model, even if no material uses it.
    bool materials() {
        std::vector<std::shared_ptr<Texture>> images;
        for (auto& img : g.images) {
            auto t = std::make_shared<Texture>();
            std::string err;
            std::string enc(img.image.begin(), img.image.end());
            if (!decodeModelImage(enc, *t, err)) return fail("image \"" + img.name + "\": " + err);
            images.push_back(t);
        }
        for (const auto& gm : g.materials) {
            auto m = std::make_shared<Material>();
            m->name = gm.name;
            // Alpha is a coverage and not a colour, so it skips the curve.
            const auto& f = gm.pbrMetallicRoughness.baseColorFactor;
            // glTF colours are linear; ours are sRGB like the rest of the content.
            if (f.size() == 4) m->color = Color{toSrgb(f[0]), toSrgb(f[1]), toSrgb(f[2]), float(f[3])};
            m->setMainTexture(imageTexture(g, gm.pbrMetallicRoughness.baseColorTexture.index, images));
            m->unlit = gm.extensions.count("KHR_materials_unlit") > 0;
            model.materials.push_back(m);
        }
        return true;
    }

    // The vertex attributes of one primitive, as floats (colours widened to four components).
    struct Attributes {
        std::vector<float> pos, nrm, uv, col, jnt, wgt;
    };
    // Reads POSITION first, because its count is what the other attributes are measured against. A
    // primitive without positions fails, as index -1 is no accessor.
    bool attributes(const tinygltf::Primitive& gp, Attributes& a) {
        auto attr = [&](const char* n) {
            auto it = gp.attributes.find(n);
            return it == gp.attributes.end() ? -1 : it->second;
        };
        if (!rd.floats(attr("POSITION"), 3, a.pos, "POSITION")) return false;
        const size_t n = a.pos.size() / 3;
        totalVerts += n;
        if (totalVerts > kMaxVertices) return fail("too many vertices");
        // An absent attribute succeeds and leaves its vector empty, which fillVertices() and
        // meshes() test for. A present one must have exactly one element per position, or
        // fillVertices() would read past its end.
        auto opt = [&](const char* name, int comps, std::vector<float>& out) {
            if (attr(name) < 0) return true;
            if (!rd.floats(attr(name), comps, out, name)) return false;
            if (out.size() / static_cast<size_t>(comps) != n)
                return rd.fail(name, "count differs from POSITION");
            return true;
        };
        if (!opt("NORMAL", 3, a.nrm) || !opt("TEXCOORD_0", 2, a.uv) || !opt("JOINTS_0", 4, a.jnt) ||
            !opt("WEIGHTS_0", 4, a.wgt))
            return false;
        if (attr("COLOR_0") >= 0) {
            int idx = attr("COLOR_0");
            int comps = g.accessors[static_cast<size_t>(idx)].type == TINYGLTF_TYPE_VEC3 ? 3 : 4;
            if (!opt("COLOR_0", comps, a.col)) return false;
            if (comps == 3) {
                // Starts at 1 so that the added alpha is opaque: two RGB vertices with 6 floats
                // become 8, with ones at places 3 and 7.
                std::vector<float> c4(n * 4, 1.0f);
                for (size_t i = 0; i < n; ++i)
                    for (int c = 0; c < 3; ++c)
                        c4[i * 4 + c] = a.col[i * 3 + c];
                a.col = std::move(c4);
            }
        }
        return true;
    }

    // Weaves the separate attribute arrays into vertices and converts them to the engine's space
    // on the way. A vertex keeps its default for each attribute whose array is empty.
    static void fillVertices(const Attributes& a, Primitive& p) {
        const size_t n = a.pos.size() / 3;
        p.vertices.resize(n);
        for (size_t i = 0; i < n; ++i) {
            Vertex& v = p.vertices[i];
            v.position = mirror(Vec3(a.pos[i * 3], a.pos[i * 3 + 1], a.pos[i * 3 + 2]));
            if (!a.nrm.empty()) v.normal = mirror(Vec3(a.nrm[i * 3], a.nrm[i * 3 + 1], a.nrm[i * 3 + 2]));
            if (!a.uv.empty()) v.uv = Vec2(a.uv[i * 2], 1.0f - a.uv[i * 2 + 1]);  // our shader flips v back
            if (!a.col.empty())
                v.color = Vec4(toSrgb(a.col[i * 4]), toSrgb(a.col[i * 4 + 1]), toSrgb(a.col[i * 4 + 2]),
                               a.col[i * 4 + 3]);
            if (!a.jnt.empty())
                v.joints = Vec4(a.jnt[i * 4], a.jnt[i * 4 + 1], a.jnt[i * 4 + 2], a.jnt[i * 4 + 3]);
            if (!a.wgt.empty()) {
                Vec4 w(a.wgt[i * 4], a.wgt[i * 4 + 1], a.wgt[i * 4 + 2], a.wgt[i * 4 + 3]);
                float s = w.x + w.y + w.z + w.w;
                // Makes the weights add up to 1: (2, 1, 1, 0) becomes (0.5, 0.25, 0.25, 0). A
                // vertex whose weights add up to nothing is tied wholly to its first joint, which
                // avoids a division by zero.
                v.weights = s > 0 ? w / s : Vec4(1, 0, 0, 0);
            }
        }
    }

    // Needs p.vertices filled already, since their number is the upper bound for an index. A
    // primitive without indices takes its vertices in order, 0 to n - 1.
    bool indices(const tinygltf::Primitive& gp, Primitive& p) {
        const size_t n = p.vertices.size();
        if (gp.indices >= 0) {
            std::vector<float> idx;
            if (!rd.floats(gp.indices, 1, idx, "indices")) return false;
            for (float f : idx) {
                if (f < 0 || f >= static_cast<float>(n))
                    return fail("indices: an index points past the vertices");
                p.indices.push_back(static_cast<uint32_t>(f));
            }
        } else {
            for (uint32_t i = 0; i < n; ++i)
                p.indices.push_back(i);
        }
        // Drops a last triangle that is incomplete: 8 indices become 6. flatNormals() counts on a
        // multiple of three.
        p.indices.resize(p.indices.size() / 3 * 3);
        return true;
    }

    // No normals: one per face, so the surface comes out flat-shaded.
    static void flatNormals(Primitive& p) {
        // A vertex has room for one normal, so corners shared between faces must be split. A quad
        // with 4 vertices and 6 indices ends up with 6 vertices and 6 indices.
        std::vector<Vertex> flat;
        flat.reserve(p.indices.size());
        for (size_t t = 0; t + 2 < p.indices.size(); t += 3) {
            Vertex a = p.vertices[p.indices[t]], b = p.vertices[p.indices[t + 1]],
                   c = p.vertices[p.indices[t + 2]];
            Vec3 fn = glm::cross(b.position - a.position, c.position - a.position);
            // A triangle with no area has a zero cross product that cannot be normalised, so it
            // gets a fixed upward normal.
            fn = glm::length(fn) > 0 ? glm::normalize(fn) : Vec3(0, 1, 0);
            a.normal = b.normal = c.normal = fn;
            flat.insert(flat.end(), {a, b, c});
        }
        p.vertices = std::move(flat);
        p.indices.resize(p.vertices.size());
        for (uint32_t i = 0; i < p.indices.size(); ++i)
            p.indices[i] = i;
    }

    static void bounds(Primitive& p) {
        // Starts inside out, so the first vertex replaces both corners. The box is in mirrored
        // coordinates, before any node transform or skinning.
        p.boundsMin = Vec3(1e30f);
        p.boundsMax = Vec3(-1e30f);
        for (const auto& v : p.vertices) {
            p.boundsMin = glm::min(p.boundsMin, v.position);
            p.boundsMax = glm::max(p.boundsMax, v.position);
        }
        // With no vertices the inside-out start values would remain; a point at the origin
        // replaces them.
        if (p.vertices.empty()) p.boundsMin = p.boundsMax = Vec3(0.0f);
    }

    bool meshes() {
        for (const auto& gmesh : g.meshes) {
            MeshData md;
            md.name = gmesh.name;
            for (const auto& gp : gmesh.primitives) {
                // A mode of -1 means the file gave none, and glTF's default is triangles. Triangle
                // strips and fans are skipped here as well.
                if (gp.mode != TINYGLTF_MODE_TRIANGLES && gp.mode != -1)
                    continue;  // points and lines: not drawn
                Attributes a;
                if (!attributes(gp, a)) return false;
                Primitive p;
                p.material = gp.material;
                // Needs model.materials filled by materials(). An index past the end falls back to
                // -1, no material, rather than failing the model.
                if (p.material >= static_cast<int>(model.materials.size())) p.material = -1;
                fillVertices(a, p);
                if (!indices(gp, p)) return false;
                // Runs after indices(), whose triangles it walks, and before bounds(), so that the
                // box covers the final vertices.
                if (a.nrm.empty()) flatNormals(p);
                bounds(p);
                md.primitives.push_back(std::move(p));
            }
            // Added even when every primitive was skipped, because nodes refer to meshes by
            // position in this list.
            model.meshes.push_back(std::move(md));
        }
        return true;
    }

    // A glTF node gives its transform either as one matrix or as separate parts. A matrix is taken
    // apart, so that a Node always holds translation, rotation and scale, the parts that animation
    // tracks address.
    static void transform(const tinygltf::Node& gn, Model::Node& nd) {
        if (gn.matrix.size() == 16) {
            glm::mat4 m;
            // Both sides store matrices column by column, so the 16 numbers are copied in order.
            for (int k = 0; k < 16; ++k)
                glm::value_ptr(m)[k] = static_cast<float>(gn.matrix[static_cast<size_t>(k)]);
            m = mirror(m);
            nd.translation = Vec3(m[3]);
            // The length of a column is the scale along that axis: a second column of (0, 2, 0)
            // gives a y scale of 2.
            nd.scale = Vec3(glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2])));
            glm::mat3 r{Vec3(m[0]) / nd.scale.x, Vec3(m[1]) / nd.scale.y, Vec3(m[2]) / nd.scale.z};
            nd.rotation = glm::quat_cast(r);
            return;
        }
        if (gn.translation.size() == 3)
            nd.translation = mirror(Vec3(gn.translation[0], gn.translation[1], gn.translation[2]));
        // glTF stores x, y, z, w, while the Quat constructor takes w first, hence index 3 at the
        // front.
        if (gn.rotation.size() == 4)
            nd.rotation = glm::normalize(mirror(Quat(float(gn.rotation[3]), float(gn.rotation[0]),
                                                     float(gn.rotation[1]), float(gn.rotation[2]))));
        // Scale is not mirrored: flipping x before and after a scale cancels out.
        if (gn.scale.size() == 3) nd.scale = Vec3(gn.scale[0], gn.scale[1], gn.scale[2]);
    }

    bool nodes() {
        // Sized up front, because a child may come later in the list than its parent and gets its
        // parent field written before its own turn.
        model.nodes.resize(g.nodes.size());
        for (size_t i = 0; i < g.nodes.size(); ++i) {
            const auto& gn = g.nodes[i];
            Model::Node& nd = model.nodes[i];
            nd.name = gn.name.empty() ? "node" + std::to_string(i) : gn.name;
            // A bad mesh or skin index becomes -1, so later steps can index without checking
            // again. The skin is compared with g.skins because model.skins is still empty at this
            // point; skins() adds exactly one entry for each.
            nd.mesh = gn.mesh >= 0 && gn.mesh < static_cast<int>(model.meshes.size()) ? gn.mesh : -1;
            nd.skin = gn.skin >= 0 && gn.skin < static_cast<int>(g.skins.size()) ? gn.skin : -1;
            transform(gn, nd);
            for (int c : gn.children) {
                // Rejects a child that is out of range, already has a parent or is the node
                // itself, so each node has at most one parent.
                if (c < 0 || c >= static_cast<int>(g.nodes.size()) ||
                    model.nodes[static_cast<size_t>(c)].parent >= 0 || c == static_cast<int>(i))
                    return fail("node \"" + nd.name + "\": a broken child list");
                model.nodes[static_cast<size_t>(c)].parent = static_cast<int>(i);
                nd.children.push_back(c);
            }
        }
        // A cycle would leave nodes that never reach a root.
        for (size_t i = 0; i < model.nodes.size(); ++i) {
            // Two nodes that list each other as children pass the test above, yet climbing from
            // either never ends. A path without a cycle reaches -1 in at most nodes.size() steps,
            // so a node still in hand after more than that lies on or below a loop.
            int n = static_cast<int>(i), steps = 0;
            while (n >= 0 && steps <= static_cast<int>(model.nodes.size())) {
                n = model.nodes[static_cast<size_t>(n)].parent;
                ++steps;
            }
            if (n >= 0) return fail("the node tree has a cycle");
            if (model.nodes[i].parent < 0) model.rootNodes.push_back(static_cast<int>(i));
        }
        return true;
    }

    bool skins() {
        for (const auto& gs : g.skins) {
            Skin s;
            for (int j : gs.joints) {
                if (j < 0 || j >= static_cast<int>(model.nodes.size()))
                    return fail("skin \"" + gs.name + "\": a joint that is not a node");
                s.joints.push_back(j);
            }
            if (s.joints.size() > 64) return fail("skin \"" + gs.name + "\": more than 64 joints");
            // Without matrices in the file each joint keeps the identity, which is glTF's default.
            s.inverseBind.assign(s.joints.size(), glm::mat4(1.0f));
            if (gs.inverseBindMatrices >= 0) {
                std::vector<float> m;
                if (!rd.floats(gs.inverseBindMatrices, 16, m, "inverseBindMatrices")) return false;
                // Spare matrices are allowed and ignored; only a shortage is an error.
                if (m.size() / 16 < s.joints.size())
                    return fail("inverseBindMatrices: fewer matrices than joints");
                for (size_t j = 0; j < s.joints.size(); ++j)
                    s.inverseBind[j] = mirror(glm::make_mat4(&m[j * 16]));
            }
            model.skins.push_back(std::move(s));
        }
        // Joint indices past the skin would read outside the matrix array.
        for (const auto& nd : model.nodes) {
            if (nd.mesh < 0) continue;
            // A mesh on a node without a skin counts as having one joint, so only index 0 stays
            // valid. If several nodes share a mesh, its vertices are checked against each node's
            // skin in turn, and the smallest skin decides.
            size_t joints = nd.skin >= 0 ? model.skins[static_cast<size_t>(nd.skin)].joints.size() : 1;
            for (auto& p : model.meshes[static_cast<size_t>(nd.mesh)].primitives)
                for (auto& v : p.vertices)
                    for (int k = 0; k < 4; ++k)
                        if (v.joints[k] >= static_cast<float>(joints)) {
                            // Index 0 keeps the lookup in range and weight 0 keeps that joint from
                            // pulling the vertex. The remaining weights are not scaled up again.
                            v.joints[k] = 0;
                            v.weights[k] = 0;
                        }
        }
        return true;
    }

    // One channel of an animation as a track; false with no error for a channel left out.
    bool track(const tinygltf::Animation& ga, const tinygltf::AnimationChannel& ch, AnimationTrack& tr,
               bool& keep) {
        // Stays false on each early "return true", so animations() can tell a skipped channel from
        // a finished one.
        keep = false;
        if (ch.sampler < 0 || ch.sampler >= static_cast<int>(ga.samplers.size()) || ch.target_node < 0 ||
            ch.target_node >= static_cast<int>(model.nodes.size()))
            return true;
        const auto& smp = ga.samplers[static_cast<size_t>(ch.sampler)];
        if (smp.interpolation == "CUBICSPLINE")
            return fail("animation \"" + ga.name +
                        "\": cubic spline keys are not supported; bake the clip to linear keys");
        // The track refers to its node by name, which is why nodes() must run first; it also gives
        // unnamed nodes a name such as "node3".
        tr.node = model.nodes[static_cast<size_t>(ch.target_node)].name;
        tr.step = smp.interpolation == "STEP";
        int comps = 3;
        if (ch.target_path == "translation") {
            tr.path = TrackPath::Translation;
        } else if (ch.target_path == "rotation") {
            tr.path = TrackPath::Rotation;
            comps = 4;
        } else if (ch.target_path == "scale") {
            tr.path = TrackPath::Scale;
        } else {
            return true;  // morph weights: not supported, left out
        }
        std::vector<float> t, v;
        if (!rd.floats(smp.input, 1, t, "animation input") ||
            !rd.floats(smp.output, comps, v, "animation output"))
            return false;
        // Each key needs a value, though extra values are ignored. Equal neighbouring times pass
        // as sorted.
        if (v.size() / static_cast<size_t>(comps) < t.size() || !std::is_sorted(t.begin(), t.end()))
            return fail("animation \"" + ga.name + "\": keys out of order or missing values");
        tr.times = std::move(t);
        for (size_t k = 0; k < tr.times.size(); ++k) {
            const float* p = &v[k * static_cast<size_t>(comps)];
            if (tr.path == TrackPath::Rotation) {
                // Mirrored like the node rotations, so a clip and the rest pose share one space.
                // Values go out as x, y, z, w, while the Quat constructor wants w first.
                Quat q = glm::normalize(mirror(Quat(p[3], p[0], p[1], p[2])));
                tr.values.emplace_back(q.x, q.y, q.z, q.w);
            } else if (tr.path == TrackPath::Translation) {
                tr.values.emplace_back(mirror(Vec3(p[0], p[1], p[2])), 0.0f);
            } else {
                tr.values.emplace_back(p[0], p[1], p[2], 0.0f);
            }
        }
        keep = true;
        return true;
    }

    bool animations() {
        for (const auto& ga : g.animations) {
            auto clip = std::make_shared<AnimationClip>();
            clip->name = ga.name;
            for (const auto& ch : ga.channels) {
                AnimationTrack tr;
                bool keep = false;
                if (!track(ga, ch, tr, keep)) return false;
                if (!keep) continue;
                // The clip lasts until the latest key of any kept track: tracks ending at 1.0 and
                // 2.5 seconds give 2.5.
                if (!tr.times.empty()) clip->length = std::max(clip->length, tr.times.back());
                clip->tracks.push_back(std::move(tr));
            }
            model.clips.push_back(std::move(clip));
        }
        return true;
    }
};

}  // namespace

std::shared_ptr<Model> Model::fromGlb(const std::string& bytes, std::string& error) {
    tinygltf::TinyGLTF loader;
    // Must be set before loading, or tinygltf would not pass the pictures to keepImageBytes.
    // Parser warnings are collected in warn and dropped.
    loader.SetImageLoader(keepImageBytes, nullptr);
    tinygltf::Model g;
    std::string warn;
    if (!loader.LoadBinaryFromMemory(&g, &error, &warn, reinterpret_cast<const unsigned char*>(bytes.data()),
                                     static_cast<unsigned>(bytes.size()))) {
        if (error.empty()) error = "not a readable glTF binary";
        return nullptr;
    }
    // Checked before nodes(), whose cycle test climbs from every node and so may take steps in the
    // order of the count squared, about 16.8 million for 4096 nodes.
    if (g.nodes.size() > kMaxNodes) {
        error = "too many nodes";
        return nullptr;
    }
    auto model = std::make_shared<Model>();
    GlbLoader load{g, error, *model};
    // The order matters: meshes check material indices, nodes check mesh indices, and skins and
    // animations look up nodes. The first step that fails ends the chain with its reason in error,
    // and the half-filled model is dropped.
    if (!load.materials() || !load.meshes() || !load.nodes() || !load.skins() || !load.animations())
        return nullptr;
    return model;
}

}  // namespace mw

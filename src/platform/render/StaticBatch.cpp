// Still renderers merged by material and cell. A renderer joins once it has stood still for a
// few frames; a member that moves, changes colour, material or mesh, or goes away leaves its
// batches, which are rebuilt without it, and from then on it draws on its own (things that
// moved once tend to move again, and a rebuild per move would cost more than the draw).
#include <algorithm>

#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderInternal.h"
#include "platform/render/RenderRegistry.h"

namespace mw {

using namespace gl;

namespace {

constexpr int kSettlePasses = 10;  // frames a renderer stands still before it is merged
constexpr float kCell = 48.0f;     // metres of the world per batch, each culled on its own

// No material counts as white. The tint ends up in the vertices, so renderers of one material but
// different tints can share a batch.
Color baked(const Material* m, Color tint) {
    Color c = m ? m->color : Color::white;
    return Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}

// The parts a renderer draws: built-in meshes with their local matrix and material.
template <class F>
void forEachPart(const MeshRenderer& r, F&& f) {
    const Model* model = r.model.get();
    if (!model) {
        f(r.mesh, glm::mat4(1.0f), r.material.get());
        return;
    }
    // A part without a material falls back to the renderer's, which may itself be null, so
    // callbacks have to accept null.
    for (const auto& part : model->parts)
        f(part.mesh, part.local, part.material ? part.material.get() : r.material.get());
}

// Opaque built-in meshes only: models from glTF files are skinned, animated or few, and
// see-through or water surfaces draw in their own passes.
bool mergeable(const MeshRenderer& r) {
    if (r.model && r.model->isGltf()) return false;
    // One unsuitable part keeps the whole renderer out, because a renderer is drawn either
    // entirely through batches or entirely on its own.
    bool ok = true;
    forEachPart(r, [&](BuiltinMesh, const glm::mat4&, const Material* m) {
        if ((m && m->water) || baked(m, r.tint).a < 0.999f) ok = false;
    });
    return ok;
}

// Under rotation any corner can become the outermost one, so all eight are transformed. The bits
// of k choose them: k = 5 is (hi.x, lo.y, hi.z).
void worldBox(const MeshRenderer& r, Vec3& wlo, Vec3& whi) {
    Vec3 lo, hi;
    r.localBounds(lo, hi);
    glm::mat4 m = r.transform().localToWorldMatrix();
    wlo = Vec3(1e30f);
    whi = Vec3(-1e30f);
    for (int k = 0; k < 8; ++k) {
        Vec3 c{k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z};
        Vec3 w = Vec3(m * Vec4(c, 1.0f));
        wlo = glm::min(wlo, w);
        whi = glm::max(whi, w);
    }
}

}  // namespace

// Sorts each active renderer into a batch or into loose, which is refilled on every pass. Slots
// carry what was last seen of a renderer from pass to pass; batches and slots refer to each other
// by index, so neither vector may be reordered or have elements taken out of its middle.
void Renderer::Impl::updateBatches(World& world) {
    loose.clear();
    auto* reg = RenderRegistry::of(world);
    if (!reg) return;
    ++batchPass;
    // An emptied batch stays in place, since removing it would shift the indices held by
    // batchIndex and the other slots.
    auto leave = [&](RendererSlot& s, int index) {
        for (int b : s.batches) {
            auto& m = batches[static_cast<size_t>(b)].members;
            m.erase(std::remove(m.begin(), m.end(), index), m.end());
            batches[static_cast<size_t>(b)].dirty = true;
        }
        s.batches.clear();
    };
    for (MeshRenderer* r : reg->renderers) {
        if (!r->isActiveAndEnabled()) continue;
        // Skipped before its slot is marked as seen, so the sweep below frees the slots and
        // empties the batches; switching batching on again starts everyone as new.
        if (!batching) {
            loose.push_back(r);
            continue;
        }
        int index = r->renderSlot;
        // The number stored in the renderer is only a hint: the slot may have been freed, handed
        // to another renderer or cleared by dropBatches(), so its owner is checked too.
        if (index < 0 || index >= static_cast<int>(slots.size()) ||
            slots[static_cast<size_t>(index)].r != r) {
            if (!freeSlots.empty()) {
                index = freeSlots.back();
                freeSlots.pop_back();
            } else {
                index = static_cast<int>(slots.size());
                slots.emplace_back();
            }
            slots[static_cast<size_t>(index)] = RendererSlot{};
            slots[static_cast<size_t>(index)].r = r;
            r->renderSlot = index;
        }
        RendererSlot& s = slots[static_cast<size_t>(index)];
        s.seen = batchPass;
        const uint64_t stamp = r->transform().worldStamp();
        const Color color = r->finalColor();
        const Material* mat = r->material.get();
        const void* shape = r->model.get();
        const int kind = static_cast<int>(r->mesh);
        if (stamp != s.stamp || !(color == s.color) || mat != s.material || shape != s.shape ||
            kind != s.mesh || r->castShadows != s.castShadows) {
            // Only leaving a batch marks a mover. A renderer that changes before it has settled
            // just starts its count again.
            if (!s.batches.empty()) {
                leave(s, index);
                s.mover = true;
            }
            s.stamp = stamp;
            s.color = color;
            s.material = mat;
            s.shape = shape;
            s.mesh = kind;
            s.castShadows = r->castShadows;
            s.still = 0;
        } else if (s.still < kSettlePasses) {
            // A change seen in pass 1 sets the count to 0, passes 2 to 11 raise it to 10, and in
            // pass 11 the renderer joins.
            ++s.still;
        }
        if (!s.batches.empty()) continue;
        if (s.mover || s.still < kSettlePasses || !mergeable(*r)) {
            loose.push_back(r);
            continue;
        }
        Vec3 lo, hi;
        worldBox(*r, lo, hi);
        Vec3 c = (lo + hi) * 0.5f;
        // floor keeps the cells equal around zero: centres at x = -10 and x = 10 fall into cells
        // -1 and 0, where a plain cast would put both into 0.
        const int cx = static_cast<int>(std::floor(c.x / kCell)),
                  cz = static_cast<int>(std::floor(c.z / kCell));
        forEachPart(*r, [&](BuiltinMesh, const glm::mat4&, const Material* m) {
            StaticBatch::Key key{m, r->castShadows, cx, cz};
            // The index stored for a new key is the place the batch takes in the emplace_back that
            // follows.
            auto [it, added] = batchIndex.try_emplace(key, static_cast<int>(batches.size()));
            if (added) {
                batches.emplace_back();
                batches.back().key = key;
            }
            // Two parts of one material must list the renderer once: rebuildBatch() gathers every
            // matching part per member, so a second entry would double the geometry.
            if (std::find(s.batches.begin(), s.batches.end(), it->second) != s.batches.end()) return;
            s.batches.push_back(it->second);
            StaticBatch& b = batches[static_cast<size_t>(it->second)];
            b.members.push_back(index);
            b.dirty = true;
        });
    }
    // Renderers not met in this pass are gone or switched off: their slots are free again.
    for (size_t i = 0; i < slots.size(); ++i) {
        RendererSlot& s = slots[i];
        // Has to run before the rebuild, which follows the renderer pointer of every member. The
        // renderer may already be destroyed, so only its index is used here.
        if (!s.r || s.seen == batchPass) continue;
        leave(s, static_cast<int>(i));
        s.r = nullptr;
        freeSlots.push_back(static_cast<int>(i));
    }
    // Waiting until the end means several changes to a batch in one pass cost a single rebuild.
    for (StaticBatch& b : batches)
        if (b.dirty) rebuildBatch(b, world);
}

void Renderer::Impl::rebuildBatch(StaticBatch& b, World&) {
    b.dirty = false;
    std::vector<BatchVertex> verts;
    b.lo = Vec3(1e30f);
    b.hi = Vec3(-1e30f);
    b.largest = 0;
    for (int index : b.members) {
        // Every member was met in this pass, so its renderer is alive.
        const MeshRenderer& r = *slots[static_cast<size_t>(index)].r;
        const glm::mat4 world = r.transform().localToWorldMatrix();
        Vec3 rlo(1e30f), rhi(-1e30f);
        forEachPart(r, [&](BuiltinMesh kind, const glm::mat4& local, const Material* m) {
            // Parts of other materials are collected by the other batches this renderer belongs
            // to.
            if (m != b.key.material) return;
            const glm::mat4 t = world * local;
            // The inverse transpose keeps normals upright on unevenly scaled parts: with x
            // doubled, (1, 1, 0) becomes (0.5, 1, 0), still perpendicular to the stretched edge
            // (2, -1, 0).
            const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(t)));
            const Color c = baked(m, r.tint);
            for (const MeshVertex& v : Mesh::builtin(kind).vertices) {
                Vec3 p = Vec3(t * Vec4(v.position, 1.0f));
                Vec3 n = nm * v.normal;
                float len = glm::length(n);
                verts.push_back({p, len > 0 ? n / len : n, v.uv, Vec4(c.r, c.g, c.b, c.a)});
                rlo = glm::min(rlo, p);
                rhi = glm::max(rhi, p);
            }
        });
        // Still inside out means no vertices were added; its size would spoil largest.
        if (rlo.x > rhi.x) continue;
        b.lo = glm::min(b.lo, rlo);
        b.hi = glm::max(b.hi, rhi);
        b.largest = std::max(b.largest, glm::length(rhi - rlo));
    }
    b.count = static_cast<GLsizei>(verts.size());
    // The vertex array remembers buffer and layout, so later rebuilds only refill the buffer.
    // Locations 0 to 3 match those in kMeshVs.
    if (!b.vao) {
        glGenVertexArrays(1, &b.vao);
        glGenBuffers(1, &b.vbo);
        glBindVertexArray(b.vao);
        glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
        const auto stride = static_cast<GLsizei>(sizeof(BatchVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(BatchVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(BatchVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(BatchVertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(BatchVertex, color)));
        glBindVertexArray(0);
    }
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(BatchVertex)),
                 verts.empty() ? nullptr : verts.data(), GL_STATIC_DRAW);
}

// Needs the GL context current. Renderers keep their old slot numbers, which the owner check in
// updateBatches() rejects, and movers get a new chance to settle.
void Renderer::Impl::dropBatches() {
    for (StaticBatch& b : batches) {
        glDeleteVertexArrays(1, &b.vao);
        glDeleteBuffers(1, &b.vbo);
    }
    batches.clear();
    batchIndex.clear();
    slots.clear();
    freeSlots.clear();
    loose.clear();
}

}  // namespace mw

#include "kits/MeshShatter.h"

#include "platform/core/Random.h"
#include "platform/render/MeshRenderer.h"

namespace mw {

void MeshShatter::describe(Describe<MeshShatter>& d) {
    d.field("force", &MeshShatter::force)
        .field("pieceLifetime", &MeshShatter::pieceLifetime)
        .field("gravity", &MeshShatter::gravity)
        .op("split", &MeshShatter::split);
}
MW_REGISTER(MeshShatter)

void MeshShatter::split(bool broken) {
    auto* whole = getComponent<MeshRenderer>();
    for (auto& p : pieces_)
        if (p.go) world().destroy(*p.go);
    pieces_.clear();
    if (!broken) {
        if (whole) whole->setEnabled(true);
        return;
    }
    if (!whole) return;
    whole->setEnabled(false);
    // Eight corner pieces of the object's bounds, each half its size.
    Vec3 size = transform().lossyScale();
    for (int i = 0; i < 8; ++i) {
        Vec3 corner((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        GameObject& g = world().createObject(gameObject().name + " piece");
        g.layer = gameObject().layer;
        g.transform().setPosition(transform().transformPoint(corner * 0.5f));
        g.transform().setRotation(transform().rotation());
        g.transform().setLocalScale(size * 0.5f);
        auto* r = g.addComponent<MeshRenderer>();
        r->mesh = whole->mesh;
        r->material = whole->material;
        r->tint = whole->tint;
        Vec3 out = transform().rotation() * corner;
        pieces_.push_back({Ref<GameObject>(&g), glm::normalize(out) * force + Vec3(0, force * 0.5f, 0),
                           Random::insideUnitSphere() * 360.0f, 0.0f});
    }
}

void MeshShatter::update() {
    float dt = Time::deltaTime();
    for (auto& p : pieces_) {
        if (!p.go) continue;
        p.age += dt;
        p.velocity.y -= gravity * dt;
        Transform& t = p.go->transform();
        t.setPosition(t.position() + p.velocity * dt);
        t.rotate(p.spin * dt, Space::World);
        if (p.age >= pieceLifetime) world().destroy(*p.go);
    }
    std::erase_if(pieces_, [&](const Piece& p) { return !p.go || p.age >= pieceLifetime; });
}

size_t MeshShatter::pieceCount() const {
    size_t n = 0;
    for (auto& p : pieces_)
        if (p.go) ++n;
    return n;
}

}  // namespace mw

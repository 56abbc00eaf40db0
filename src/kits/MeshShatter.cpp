#include "kits/MeshShatter.h"

#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"

namespace mw {

void MeshShatter::describe(Describe<MeshShatter>& d) {
    d.field("force", &MeshShatter::force)
        .field("pieceLifetime", &MeshShatter::pieceLifetime)
        .field("gravity", &MeshShatter::gravity)
        .field("bounce", &MeshShatter::bounce)
        .field("friction", &MeshShatter::friction)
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
        const Vec3 half = size * 0.25f;
        pieces_.push_back({Ref<GameObject>(&g), glm::normalize(out) * force + Vec3(0, force * 0.5f, 0),
                           Random::insideUnitSphere() * 360.0f, 0.0f,
                           std::min({std::abs(half.x), std::abs(half.y), std::abs(half.z)})});
        probe(pieces_.back());
    }
}

// The ground under a piece is looked up by a ray straight down, a few times a second and again
// at each touchdown, rather than along every step: rays are not cheap in a large world.
// Walls do not stop the pieces, and pieces have no colliders, so they pass through each other.
void MeshShatter::probe(Piece& p) {
    RaycastHit hit;
    p.probeIn = kProbeEvery;
    p.hasGround = Physics::raycast(p.go->transform().position(), kVec3Down, kProbeDepth, hit) &&
                  !hit.collider->isMover();
    if (p.hasGround) p.groundY = hit.point.y;
}

void MeshShatter::fly(Piece& p, float dt) {
    p.probeIn -= dt;
    if (p.probeIn <= 0) probe(p);
    Transform& t = p.go->transform();
    p.velocity.y -= gravity * dt;
    Vec3 next = t.position() + p.velocity * dt;
    if (p.hasGround && p.velocity.y < 0 && next.y - p.radius <= p.groundY) {
        probe(p);  // still ground here, and at that height?
        if (p.hasGround && next.y - p.radius <= p.groundY) {
            next.y = p.groundY + p.radius;
            p.velocity = Vec3(p.velocity.x * friction, -p.velocity.y * bounce, p.velocity.z * friction);
            p.spin *= 0.5f;
            if (glm::length(p.velocity) < 1.0f) {
                p.velocity = Vec3(0.0f);
                p.spin = Vec3(0.0f);
                p.resting = true;
            }
        }
    }
    t.setPosition(next);
    if (!p.resting) t.rotate(p.spin * dt, Space::World);
}

void MeshShatter::update() {
    float dt = Time::deltaTime();
    for (auto& p : pieces_) {
        if (!p.go) continue;
        p.age += dt;
        if (!p.resting && dt > 0) fly(p, dt);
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

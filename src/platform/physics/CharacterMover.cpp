/*
 * Moves an upright capsule by sweeping it through the physics world and sliding along what it
 * meets. A move runs in a fixed order: up, a lift by the step height, sideways, then down by the
 * lift plus any fall, so a small ledge is climbed and the capsule settles on top. MoveState
 * carries the position, flags and hits through these phases; only at the end does move() write the
 * transform, refresh the collider and call the hit handlers.
 */
#include "platform/physics/CharacterMover.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace mw {

void CharacterMover::describe(Describe<CharacterMover>& d) {
    d.field("radius", &CharacterMover::radius)
        .field("height", &CharacterMover::height)
        .field("center", &Collider::center)
        .field("stepOffset", &CharacterMover::stepOffset)
        .field("slopeLimit", &CharacterMover::slopeLimit)
        .field("skinWidth", &CharacterMover::skinWidth);
}
MW_REGISTER(CharacterMover)

namespace {

// Moved off each surface hit, so sliding along it does not catch on it again.
constexpr float kBackoff = 0.001f;
constexpr int kMaxSlides = 4;

enum class Phase { Up, Side, Down };

struct MoveState {
    PhysicsWorld& physics;
    const GameObject* self;
    float radius, height;  // the sweep capsule, skin included
    float walkableY;       // smallest normal.y still walkable
    Vec3 pos;              // capsule centre
    Vec3 direction;
    float travelled = 0;
    CollisionFlags flags = CollisionFlags::None;
    std::vector<ControllerHit> hits;

    bool sweep(Vec3 delta, PhysicsWorld::SweepHit& hit) {
        return physics.sweepCapsule(self, pos, pos + delta, radius, height, hit);
    }

    // Sorts the hit by the vertical part of its normal, with a band of 0.01 either way counted as
    // a side hit.
    void record(const PhysicsWorld::SweepHit& hit, Vec3 n) {
        if (n.y > 0.01f)
            flags |= CollisionFlags::Below;
        else if (n.y < -0.01f)
            flags |= CollisionFlags::Above;
        else
            flags |= CollisionFlags::Sides;
        hits.push_back({hit.collider, &hit.collider->gameObject(), hit.point, n, direction, travelled});
    }

    void slide(Vec3 delta, Phase phase) {
        // Motion left over after the last round is dropped, which keeps a tight corner from
        // looping on.
        for (int i = 0; i < kMaxSlides; ++i) {
            float len = glm::length(delta);
            if (len < 1e-6f) return;
            PhysicsWorld::SweepHit hit;
            if (!sweep(delta, hit)) {
                pos += delta;
                travelled += len;
                return;
            }
            Vec3 n = hit.normal;
            // The normal must face against the motion, or the slide below would push into the
            // surface.
            if (glm::dot(n, delta) > 0) n = -n;
            pos += delta * hit.fraction;
            travelled += len * hit.fraction;
            record(hit, n);
            Vec3 rest = delta * (1 - hit.fraction);
            bool walkable = n.y >= walkableY;
            if (phase == Phase::Up || (phase == Phase::Down && walkable)) return;  // blocked; no slide
            if (phase == Phase::Side && !walkable) {
                // Too steep to climb: it blocks like a wall.
                n.y = 0;
                // The normal was almost vertical, so no sideways direction is left to slide along.
                if (glm::length(n) < 1e-4f) return;
                n = glm::normalize(n);
            }
            // Takes out the part that runs into the surface. A rest of (1, 0, 0) against the
            // normal (-0.6, 0.8, 0) becomes (0.64, 0.48, 0), which climbs the slope.
            rest -= n * glm::dot(rest, n);
            pos += n * kBackoff;
            delta = rest;
        }
    }

    // Lifts for stepping over a ledge; what it meets is not a hit of the move.
    float lift(float amount) {
        PhysicsWorld::SweepHit hit;
        Vec3 up(0.0f, amount, 0.0f);
        if (!sweep(up, hit)) {
            pos += up;
            return amount;
        }
        // Stops just short of the ceiling: 0.3 blocked at half way gives 0.149.
        float got = std::max(0.0f, amount * hit.fraction - kBackoff);
        pos.y += got;
        return got;
    }
};

}  // namespace

CollisionFlags CharacterMover::move(Vec3 motion) {
    if (!isActiveAndEnabled()) return CollisionFlags::None;
    PhysicsWorld& physics = world().service<PhysicsWorld>();
    // The sweeps do not sync by themselves, so moved colliders are brought up to date once here.
    physics.syncTransforms();

    Transform& t = transform();
    Vec3 scale = glm::abs(t.lossyScale());
    float skin = std::max(skinWidth, 0.001f);
    float r = std::max(radius * std::max(scale.x, scale.z), 1e-3f);
    float h = std::max(height * scale.y, 2 * r);
    Vec3 start = t.position();
    Vec3 offset = t.rotation() * (center * t.lossyScale());

    float motionLen = glm::length(motion);
    // The slope limit becomes a smallest normal.y: 45 degrees gives about 0.707, less a little so
    // that a slope right at the limit still counts.
    MoveState m{physics,
                &gameObject(),
                r + skin,
                h + 2 * skin,
                std::cos(std::clamp(slopeLimit, 0.0f, 90.0f) * kDeg2Rad) - 1e-4f,
                start + offset,
                motionLen > 0 ? motion / motionLen : Vec3(0.0f)};

    float up = motion.y;
    Vec3 side(motion.x, 0.0f, motion.z);
    bool moveSide = glm::length(side) > 1e-6f;
    if (up > 0) m.slide(Vec3(0.0f, up, 0.0f), Phase::Up);
    // Only a grounded mover that goes sideways and not up is lifted, so a jump gets no extra
    // height.
    float lifted = grounded_ && moveSide && up <= 0 && stepOffset > 0 ? m.lift(stepOffset) : 0.0f;
    if (moveSide) m.slide(side, Phase::Side);
    // Gives back the lift actually reached: lifted 0.3 with motion.y -0.1 sweeps down 0.4.
    float down = lifted + std::max(0.0f, -up);
    if (down > 0) m.slide(Vec3(0.0f, -down, 0.0f), Phase::Down);

    Vec3 end = m.pos - offset;
    t.setPosition(end);
    physics.refresh(*this);
    float dt = world().deltaTime();
    velocity_ = dt > 0 ? (end - start) / dt : Vec3(0.0f);
    // Comes from this move's hits alone; a zero motion sweeps nothing and clears it.
    grounded_ = hasFlag(m.flags, CollisionFlags::Below);
    flags_ = m.flags;

    if (!m.hits.empty()) {
        // A handler may add or remove components, so the loop runs over a copy of references and
        // checks each before the call.
        std::vector<Ref<Component>> comps;
        for (auto& c : gameObject().components())
            comps.emplace_back(c.get());
        for (const ControllerHit& hit : m.hits)
            for (auto& ref : comps)
                if (Component* c = ref.get(); c && c->isActiveAndEnabled()) c->onControllerColliderHit(hit);
    }
    return m.flags;
}

}  // namespace mw

/*
 * Mirrors the scene's colliders and rigid bodies in a Bullet dynamics world, steps it, and answers
 * ray and capsule sweeps against it. Each registered collider owns a Bullet shape that either
 * stands alone as a static object or is a child of a body's compound shape. Transforms are the
 * meeting point: a sync carries poses, shapes and settings into Bullet, a step runs, and moved
 * bodies are written back to their transforms. A second sync then lets dependent colliders follow
 * before trigger contacts are compared with the previous set to send enter and exit calls. Bullet
 * objects point back to their entries through user pointers, so anything that replaces or drops an
 * object must also mark the cached trigger contacts stale.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/physics/BulletMath.h"
#include "platform/physics/Rigidbody.h"

namespace mw {

using bt::toBt;
using bt::toQuat;
using bt::toVec;

// Scaled shape dimensions; a change means the Bullet shape is rebuilt. Outside the anonymous
// namespace: ColliderEntry, which the header names, holds one.
struct ShapeKey {
    ColliderShape::Kind kind = ColliderShape::Kind::Box;
    // Which components are used depends on kind and the rest stay zero, so the defaulted equality
    // compares like with like.
    Vec3 dims{0.0f};  // box half extents; sphere radius in x; capsule radius, end-to-end height
    bool operator==(const ShapeKey&) const = default;
};

namespace {

// Tags stored as a Bullet object's user index; they tell which type its user pointer must be cast
// to.
constexpr int kEntryObject = 1;
constexpr int kBodyObject = 2;
// Floor for shape dimensions, so a zero size or zero scale still gives a shape with some volume.
constexpr float kMinExtent = 1e-4f;

// Sizes and scales are taken as absolute values, so a mirrored object gets the same shape as an
// unmirrored one. A box of size (2, 1, 1) under scale (1, -3, 1) gives half extents (1, 1.5, 0.5).
ShapeKey keyOf(const Collider& c, Vec3 scale) {
    ColliderShape s = c.shape();
    Vec3 a = glm::abs(scale);
    ShapeKey k{s.kind, Vec3(0.0f)};
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            k.dims = glm::max(glm::abs(s.size) * a * 0.5f, Vec3(kMinExtent));
            break;
        case ColliderShape::Kind::Sphere:
            // A sphere can't be stretched, so the largest axis scale sets its radius: radius 0.5
            // under scale (1, 4, 2) becomes 2.
            k.dims.x = std::max(std::abs(s.radius) * std::max({a.x, a.y, a.z}), kMinExtent);
            break;
        case ColliderShape::Kind::Capsule: {
            float r = std::max(std::abs(s.radius) * std::max(a.x, a.z), kMinExtent);
            // The height never drops below the two end caps. Radius 0.5 and height 2 under scale
            // (2, 1, 1) give r = 1 and height 2, a capsule with no straight part.
            k.dims = Vec3(r, std::max(std::abs(s.height) * a.y, 2 * r), 0.0f);
            break;
        }
    }
    return k;
}

std::unique_ptr<btCollisionShape> makeShape(const ShapeKey& k) {
    switch (k.kind) {
        case ColliderShape::Kind::Box: {
            auto box = std::make_unique<btBoxShape>(toBt(k.dims));
            // The default margin would eat a thin box from inside.
            float smallest = std::min({k.dims.x, k.dims.y, k.dims.z});
            // A smallest half extent of 0.02 gives a margin of 0.01; from 0.08 upwards the margin
            // stays at 0.04.
            box->setMargin(std::min(0.04f, smallest * 0.5f));
            return box;
        }
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(k.dims.x);
        case ColliderShape::Kind::Capsule:
            // Bullet wants the length of the straight part alone, so both caps come off the
            // end-to-end height: radius 0.5 and height 2 pass 1. keyOf keeps this from going
            // negative.
            return std::make_unique<btCapsuleShape>(k.dims.x, k.dims.y - 2 * k.dims.x);
    }
    return nullptr;
}

}  // namespace

struct PhysicsBody;

// One registered collider. Once placed, it has either its own object or a body, not both. The
// entry owns the shape while Bullet objects and compounds hold plain pointers to it, so the shape
// must outlive their use of it. Entries live behind unique_ptr because Bullet user pointers and a
// body's part list need a stable address.
struct ColliderEntry {
    Collider* collider = nullptr;
    // Registration number, never reused by this world. A collider that is removed and added again
    // gets a new one, so its old zone pairs can't be mistaken for new ones.
    uint64_t serial = 0;
    // The trigger state the entry was placed with; syncEntry compares it with the collider to
    // notice a switch.
    bool trigger = false;
    ShapeKey key;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;      // when it stands alone
    PhysicsBody* body = nullptr;                    // when it is part of a rigid body's shape
    btTransform pose = btTransform::getIdentity();  // world pose, or local to the body
    // A trigger's last contacts (object, child shape), and whether they are known.
    std::vector<std::pair<const btCollisionObject*, int>> zoneFound;
    bool zoneKnown = false;
};

// The Bullet side of one Rigidbody, together with what was last copied in either direction so that
// changes can be detected.
struct PhysicsBody {
    // The settings the Bullet body was last built with; syncBody rebuilds as soon as the
    // Rigidbody's current ones differ.
    struct Config {
        float mass = 1;
        bool kinematic = false, gravity = true;
        float drag = 0, angularDrag = 0;
        RigidbodyConstraints constraints = RigidbodyConstraints::None;
        bool operator==(const Config&) const = default;
    };
    Rigidbody* rb = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> object;
    // Child indices reported by Bullet are looked up in this list, so its order must match the
    // order in which rebuild adds the shapes.
    std::vector<ColliderEntry*> parts;  // in compound child order
    Config config;
    bool inWorld = false;
    // False until the first syncBody, which then writes the pose whatever lastPos and lastRot
    // hold.
    bool posed = false;
    // Lets syncBody tell a transform moved by other code from one that physics itself wrote.
    Vec3 lastPos{0.0f};  // the pose last written to (or read from) the transform
    Quat lastRot{1.0f, 0.0f, 0.0f, 0.0f};
    // Its pose and bounds when zones last looked.
    bool zoneSeen = false;
    btTransform zonePose = btTransform::getIdentity();
    btVector3 zoneLo{0, 0, 0}, zoneHi{0, 0, 0};
};

struct PhysicsWorld::Impl {
    explicit Impl(World& w) : world(w) {
        dynamics.setGravity(btVector3(0, -9.81f, 0));
        // Bounds are refreshed for bodies that move and for colliders when sync moves them,
        // not for every still collider on every step.
        dynamics.setForceUpdateAllAabbs(false);
    }
    // Members are destroyed in reverse order, so the bodies and entries go before the dynamics
    // world. They're taken out first, or the world would be left pointing at freed objects.
    ~Impl() {
        for (auto& b : bodies)
            if (b->inWorld) dynamics.removeRigidBody(b->object.get());
        for (auto& [s, e] : entries)
            if (e->object) dynamics.removeCollisionObject(e->object.get());
    }

    // Bullet's default pools hold 4096 contact manifolds and as many pair algorithms (4 MB,
    // allocated up front); a busy level holds about ten at once, and more come from the heap.
    static btDefaultCollisionConstructionInfo poolSizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 256;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
        return info;
    }

    World& world;
    // The dynamics world keeps pointers to the four objects declared before it, so they must be
    // constructed earlier and destroyed later than it.
    btDefaultCollisionConfiguration config{poolSizes()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};

    // By registration serial, so every pass runs in a repeatable order.
    std::map<uint64_t, std::unique_ptr<ColliderEntry>> entries;
    std::unordered_map<const Collider*, ColliderEntry*> byCollider;
    std::unordered_map<const GameObject*, std::vector<ColliderEntry*>> byObject;
    // Starts at the largest value, which makes the first sync a full pass for any ordinary order
    // number.
    uint64_t syncedOrder = ~uint64_t(0);  // the world's order when every entry was last synced
    std::vector<std::unique_ptr<PhysicsBody>> bodies;
    uint64_t serials = 0;

    // A zone pair: `a` is the trigger (the earlier one when both are).
    using PairKey = std::tuple<uint64_t, uint64_t, uint64_t, uint64_t>;  // a object, a serial, b ...
    // Holds Refs, not plain pointers, because a collider may be destroyed between being found and
    // being told. The serials let dropPairsOf match a pair without touching the colliders.
    struct Pair {
        Ref<Collider> a, b;
        uint64_t serialA = 0, serialB = 0;
        // Set once the enter event is being sent; only entered pairs ever get an exit.
        bool entered = false;
    };
    std::map<PairKey, Pair> pairs;
    // A trigger's contacts change only when it or something near it moves, or colliders come,
    // go or change: zones test again only then. Bounds moved since zones last looked (before
    // and after), and whether the set of colliders changed.
    std::vector<std::pair<btVector3, btVector3>> movedBounds;
    // Forces every trigger to test again. It also guards the raw object pointers and child indices
    // kept in zoneFound, which may no longer be valid after an object is removed or a compound is
    // rebuilt.
    bool zonesStale = true;
    // Adds the bounds at the object's current pose, so a mover of objects calls it once before and
    // once after the change.
    void noteMoved(const btCollisionObject& o) {
        btVector3 lo, hi;
        o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
        movedBounds.emplace_back(lo, hi);
    }

    // ---- lookups ----

    PhysicsBody* bodyOf(const Rigidbody* rb) {
        for (auto& b : bodies)
            if (b->rb == rb) return b.get();
        return nullptr;
    }
    PhysicsBody* bodyOn(GameObject& go) {
        for (Rigidbody* rb : go.getComponents<Rigidbody>())
            if (PhysicsBody* b = bodyOf(rb)) return b;
        return nullptr;
    }
    // Maps a Bullet hit back to a collider. For a body, child selects the part; an index out of
    // range, such as the -1 used when Bullet gives no shape info, falls back to the first part.
    // The result is null for a body without parts, so callers must check it.
    static ColliderEntry* entryOf(const btCollisionObject* o, int child) {
        if (!o) return nullptr;
        if (o->getUserIndex() == kEntryObject) return static_cast<ColliderEntry*>(o->getUserPointer());
        if (o->getUserIndex() == kBodyObject) {
            auto* b = static_cast<PhysicsBody*>(o->getUserPointer());
            if (b->parts.empty()) return nullptr;
            return child >= 0 && child < int(b->parts.size()) ? b->parts[child] : b->parts[0];
        }
        return nullptr;
    }
    static const GameObject* ownerOf(const btCollisionObject* o) {
        if (o->getUserIndex() == kEntryObject)
            return &static_cast<ColliderEntry*>(o->getUserPointer())->collider->gameObject();
        if (o->getUserIndex() == kBodyObject)
            return &static_cast<PhysicsBody*>(o->getUserPointer())->rb->gameObject();
        return nullptr;
    }

    // ---- poses ----

    btTransform worldPose(const ColliderEntry& e) const {
        const Transform& t = e.collider->transform();
        Quat rot = t.rotation();
        Vec3 pos = t.position() + rot * (e.collider->center * t.lossyScale());
        if (e.collider->isMover()) rot = Quat(1.0f, 0.0f, 0.0f, 0.0f);
        return btTransform(toBt(rot), toBt(pos));
    }
    // A part sits on the same object as its Rigidbody, so the body's pose already supplies
    // position and rotation. Only the scaled centre is left, as a compound has no scale of its own
    // here.
    btTransform localPose(const ColliderEntry& e) const {
        const Transform& t = e.collider->transform();
        return btTransform(btQuaternion::getIdentity(), toBt(e.collider->center * t.lossyScale()));
    }

    // ---- placing colliders ----

    void place(ColliderEntry& e) {
        zonesStale = true;
        PhysicsBody* b = e.trigger || e.collider->isMover() ? nullptr : bodyOn(e.collider->gameObject());
        if (b) {
            e.body = b;
            e.pose = localPose(e);
            b->parts.push_back(&e);
            // The compound lists its children by pose and shape, so a new part takes effect only
            // through a rebuild.
            rebuild(*b);
            return;
        }
        e.object = std::make_unique<btCollisionObject>();
        e.object->setCollisionShape(e.shape.get());
        e.object->setUserIndex(kEntryObject);
        e.object->setUserPointer(&e);
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        e.object->setCollisionFlags(flags);
        // As Bullet does for static bodies: asleep, so steps leave its bounds alone.
        e.object->setActivationState(ISLAND_SLEEPING);
        e.pose = worldPose(e);
        e.object->setWorldTransform(e.pose);
        // Static colliders are filtered against each other, so level geometry forms no pairs with
        // itself while dynamic bodies still meet it.
        dynamics.addCollisionObject(e.object.get(), btBroadphaseProxy::StaticFilter,
                                    btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }

    // Bodies asleep on or against a collider that moves or goes must fall or roll on.
    void wakeNear(const btCollisionObject& o) {
        // Uses the object's present shape and pose, so it has to run before the object is moved or
        // removed.
        btVector3 lo, hi;
        o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
        for (auto& b : bodies) {
            const btBroadphaseProxy* p = b->object->getBroadphaseHandle();
            // Active bodies need no waking, and a body not yet added to the world has no
            // broadphase bounds to test.
            if (b->object->isActive() || !p) continue;
            if (TestAabbAgainstAabb2(lo, hi, p->m_aabbMin, p->m_aabbMax)) b->object->activate(true);
        }
    }

    // Undoes place for either kind of placement but keeps the entry and its shape, so it can be
    // placed again. Does nothing beyond marking zones stale if the entry is placed nowhere.
    void detach(ColliderEntry& e) {
        zonesStale = true;
        if (e.object) {
            wakeNear(*e.object);
            dynamics.removeCollisionObject(e.object.get());
            e.object.reset();
        }
        if (PhysicsBody* b = e.body) {
            std::erase(b->parts, &e);
            e.body = nullptr;
            rebuild(*b);
        }
    }

    // Brings one entry up to date in three stages: trigger state, then shape, then pose. Trigger
    // state comes first because it decides whether the later stages work on a lone object or a
    // body part. When nothing differs, nothing in Bullet is touched.
    void syncEntry(ColliderEntry& e) {
        Collider& c = *e.collider;
        if (c.actsAsTrigger() != e.trigger) {
            detach(e);
            e.trigger = c.actsAsTrigger();
            place(e);
        }
        ShapeKey k = keyOf(c, c.transform().lossyScale());
        if (!(k == e.key)) {
            auto old = std::move(e.shape);  // kept alive until nothing points at it
            zonesStale = true;
            e.key = k;
            e.shape = makeShape(k);
            if (e.object) {
                // Removing and adding the object again drops contact pairs made with the old shape
                // and gives it broadphase bounds from the new one.
                dynamics.removeCollisionObject(e.object.get());
                e.object->setCollisionShape(e.shape.get());
                dynamics.addCollisionObject(e.object.get(), btBroadphaseProxy::StaticFilter,
                                            btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            } else if (e.body) {
                e.pose = localPose(e);
                rebuild(*e.body);
                // The rebuild already used the fresh local pose, so the pose check below has
                // nothing left to do.
                return;
            }
        }
        if (e.object) {
            btTransform w = worldPose(e);
            if (!(w == e.pose)) {
                // Both calls need the old pose: bodies resting there must wake, and triggers there
                // may have lost a contact. The second noteMoved covers the place it arrives at.
                wakeNear(*e.object);
                noteMoved(*e.object);
                e.pose = w;
                e.object->setWorldTransform(w);
                // These objects are kept asleep and a step skips their bounds, so they're
                // refreshed by hand here.
                dynamics.updateSingleAabb(e.object.get());
                noteMoved(*e.object);
            }
        } else if (e.body) {
            btTransform l = localPose(e);
            if (!(l == e.pose)) {
                e.pose = l;
                rebuild(*e.body);
            }
        }
    }

    // ---- rigid bodies ----

    static PhysicsBody::Config configOf(const Rigidbody& rb) {
        return {rb.mass, rb.isKinematic, rb.useGravity, rb.drag, rb.angularDrag, rb.constraints};
    }

    // Rebuilds the body's shape and mass from its parts and settings; used whenever either changes.
    void rebuild(PhysicsBody& b) {
        zonesStale = true;
        btRigidBody& body = *b.object;
        // Bullet chooses collision filters and bounds when a body is added, so the body leaves the
        // world before its shape, mass or kinematic state changes and rejoins at the end.
        if (b.inWorld) dynamics.removeRigidBody(&body);
        auto compound = std::make_unique<btCompoundShape>();
        for (ColliderEntry* p : b.parts)
            compound->addChildShape(p->pose, p->shape.get());
        // The body is pointed at the new compound before the move assignment below frees the old
        // one.
        body.setCollisionShape(compound.get());
        b.compound = std::move(compound);

        PhysicsBody::Config cfg = configOf(*b.rb);
        // Read before setMassProps, which marks a zero-mass body as static. Writing these flags
        // back afterwards leaves a kinematic body kinematic rather than static.
        int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        if (cfg.kinematic) {
            body.setMassProps(0, btVector3(0, 0, 0));
            body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
            // Keeps Bullet from putting a kinematic body to sleep; the dynamic branch has to force
            // ACTIVE_TAG to get out of this state again.
            body.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            // Bullet treats mass 0 as immovable, so a zero or negative mass is raised to a tiny
            // one and the body stays dynamic.
            float m = std::max(cfg.mass, 1e-4f);
            btVector3 inertia(0.1f * m, 0.1f * m, 0.1f * m);  // a half-unit ball when there is no shape
            // The mass centre is the compound's origin, which is the object's own position,
            // wherever the parts sit around it.
            if (b.compound->getNumChildShapes() > 0) b.compound->calculateLocalInertia(m, inertia);
            body.setMassProps(m, inertia);
            body.setCollisionFlags(flags);
            // The speed Bullet derived from transform moves is not the body's own.
            if (b.config.kinematic) {
                body.setLinearVelocity(btVector3(0, 0, 0));
                body.setAngularVelocity(btVector3(0, 0, 0));
            }
            body.forceActivationState(ACTIVE_TAG);
        }
        body.updateInertiaTensor();
        // Without this flag Bullet would overwrite the body's gravity with the world's on adding
        // it, and a body with gravity off would fall.
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(cfg.gravity ? dynamics.getGravity() : btVector3(0, 0, 0));
        // Per-second drag as Bullet's per-second retained fraction.
        body.setDamping(1 - std::exp(-std::max(cfg.drag, 0.0f)),
                        1 - std::exp(-std::max(cfg.angularDrag, 0.0f)));
        // A factor of 0 makes the solver's impulses and forces change nothing. It doesn't clear
        // speed the body already has; syncBody does that.
        btScalar factor = cfg.constraints == RigidbodyConstraints::FreezeAll ? 0 : 1;
        body.setLinearFactor(btVector3(factor, factor, factor));
        body.setAngularFactor(factor);
        dynamics.addRigidBody(&body);
        body.activate(true);
        b.inWorld = true;
        // Stored last, because the branch above still needs the previous kinematic state.
        b.config = cfg;
    }

    // Settings are compared first, since whether the body is kinematic decides how a new pose is
    // applied.
    void syncBody(PhysicsBody& b) {
        if (!(configOf(*b.rb) == b.config)) rebuild(b);
        btRigidBody& body = *b.object;
        const Transform& t = b.rb->transform();
        Vec3 p = t.position();
        Quat r = t.rotation();
        // Exact comparison is enough, as writeBack stores the values read back from the transform
        // and an untouched transform returns the same ones.
        if (!b.posed || p != b.lastPos || r != b.lastRot) {
            btTransform w(toBt(r), toBt(p));
            body.setWorldTransform(w);
            // A kinematic body keeps its previous interpolation pose so Bullet derives its velocity.
            if (!b.config.kinematic) {
                body.setInterpolationWorldTransform(w);
                // A sleeping body that was moved by code may now hang in the air, so it must be
                // simulated again.
                body.activate(true);
            }
            dynamics.updateSingleAabb(&body);
            b.lastPos = p;
            b.lastRot = r;
            b.posed = true;
        }
        if (b.config.constraints == RigidbodyConstraints::FreezeAll) {
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
        }
    }

    // Copies simulated poses out to the transforms. Kinematic bodies are skipped because their
    // transform is the source of the pose, and sleeping ones because the solver isn't moving them.
    void writeBack() {
        for (auto& b : bodies) {
            if (b->config.kinematic || !b->object->isActive()) continue;
            const btTransform& w = b->object->getWorldTransform();
            Transform& t = b->rb->transform();
            t.setPosition(toVec(w.getOrigin()));
            t.setRotation(toQuat(w.getRotation()));
            // Read back from the transform instead of taken from Bullet: conversion through the
            // setters may alter the last bits, and the next syncBody would take that for a move by
            // code.
            b->lastPos = t.position();
            b->lastRot = t.rotation();
        }
    }

    // Only colliders whose object's world pose may have changed are re-read; a changed tree
    // or component list re-reads them all.
    void sync() {
        // Taken even when a full pass follows, so the same moves aren't handled again by the next
        // sync.
        std::vector<Transform*> moved = world.takeMoved();
        if (world.orderVersion() != syncedOrder) {
            syncedOrder = world.orderVersion();
            for (auto& [s, e] : entries)
                syncEntry(*e);
        } else if (!moved.empty()) {
            std::vector<ColliderEntry*> due;
            for (Transform* t : moved)
                if (auto it = byObject.find(&t->gameObject()); it != byObject.end())
                    due.insert(due.end(), it->second.begin(), it->second.end());
            // In registration order, as a full pass would.
            std::sort(due.begin(), due.end(),
                      [](const ColliderEntry* a, const ColliderEntry* b) { return a->serial < b->serial; });
            for (ColliderEntry* e : due)
                syncEntry(*e);
        }
        // Bodies are checked on every sync, moved or not, which is how a changed mass or drag is
        // picked up.
        for (auto& b : bodies)
            syncBody(*b);
    }

    // ---- zones ----

    static void notify(GameObject& go, Collider& other, bool enter) {
        std::vector<Ref<Component>> comps;
        comps.reserve(go.components().size());
        for (auto& c : go.components())
            comps.emplace_back(c.get());
        for (auto& r : comps) {
            Component* c = r.get();
            if (!c || !c->isActiveAndEnabled()) continue;
            if (enter)
                c->onTriggerEnter(other);
            else
                c->onTriggerExit(other);
        }
    }
    static void deliver(const Pair& p, bool enter) {
        Collider* a = p.a.get();
        Collider* b = p.b.get();
        if (!a || !b) return;
        notify(a->gameObject(), *b, enter);
        // The first round of callbacks may have destroyed either collider, so both are checked
        // again before the other side is told.
        if (Collider* a2 = p.a.get(); a2 && p.b) notify(b->gameObject(), *a2, enter);
    }

    static PairKey pairKey(const ColliderEntry& a, const ColliderEntry& b) {
        return {a.collider->gameObject().id(), a.serial, b.collider->gameObject().id(), b.serial};
    }

    // Collects what touches one trigger, as object and child index. Bullet may report the trigger
    // on either side of a contact, so the side that isn't self is recorded. The same partner can
    // appear several times; updateZones merges repeats by key.
    struct ZoneCallback : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* self = nullptr;
        std::vector<std::pair<const btCollisionObject*, int>> found;
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            // A positive distance is a gap, so only touching or overlapping shapes count as
            // inside.
            if (cp.getDistance() > 0) return 0;
            if (w0->getCollisionObject() == self)
                found.emplace_back(w1->getCollisionObject(), index1);
            else
                found.emplace_back(w0->getCollisionObject(), index0);
            return 0;
        }
    };

    // Bodies move inside the step: their bounds before and after count as moved.
    void noteMovedBodies() {
        for (auto& b : bodies) {
            if (!b->inWorld) continue;
            const btRigidBody& o = *b->object;
            if (b->zoneSeen && o.getWorldTransform() == b->zonePose) continue;
            // The bounds saved at the last look are where the body came from; a body seen for the
            // first time has only its present ones.
            if (b->zoneSeen) movedBounds.emplace_back(b->zoneLo, b->zoneHi);
            o.getCollisionShape()->getAabb(o.getWorldTransform(), b->zoneLo, b->zoneHi);
            movedBounds.emplace_back(b->zoneLo, b->zoneHi);
            b->zonePose = o.getWorldTransform();
            b->zoneSeen = true;
        }
    }

    bool zoneMayHaveChanged(const ColliderEntry& e) const {
        if (zonesStale || !e.zoneKnown) return true;
        btVector3 lo, hi;
        e.object->getCollisionShape()->getAabb(e.object->getWorldTransform(), lo, hi);
        // Widens the test slightly so that a contact right at the edge of the bounds isn't missed
        // through rounding.
        const btVector3 slack(0.01f, 0.01f, 0.01f);
        lo -= slack;
        hi += slack;
        for (const auto& [mlo, mhi] : movedBounds)
            if (TestAabbAgainstAabb2(lo, hi, mlo, mhi)) return true;
        return false;
    }

    // Builds the current set of pairs, compares it with the previous one, and sends exits before
    // enters. A trigger whose surroundings didn't move reuses its last contacts, so its pairs
    // persist without a new test.
    void updateZones() {
        noteMovedBodies();
        std::map<PairKey, Pair> now;
        for (auto& [s, e] : entries) {
            if (!e->trigger || !e->object) continue;
            if (zoneMayHaveChanged(*e)) {
                ZoneCallback cb;
                cb.self = e->object.get();
                dynamics.contactTest(e->object.get(), cb);
                e->zoneFound = std::move(cb.found);
                e->zoneKnown = true;
            }
            for (auto [obj, child] : e->zoneFound) {
                ColliderEntry* o = entryOf(obj, child);
                // Colliders on one object don't report to each other.
                if (!o || o == e.get() || &o->collider->gameObject() == &e->collider->gameObject()) continue;
                const ColliderEntry* a = e.get();
                const ColliderEntry* b = o;
                // Two overlapping triggers find each other from both sides. Putting the smaller
                // key first makes both finds equal: triggers on objects 7 and 9 always give the
                // key starting with 7, and the pair is reported once.
                if (b->trigger && pairKey(*b, *a) < pairKey(*a, *b)) std::swap(a, b);
                PairKey k = pairKey(*a, *b);
                if (now.count(k)) continue;
                auto old = pairs.find(k);
                // Carries the entered flag over from the last update, so a lasting overlap sends
                // no second enter.
                now.emplace(k, Pair{Ref<Collider>(a->collider), Ref<Collider>(b->collider), a->serial,
                                    b->serial, old != pairs.end() && old->second.entered});
            }
        }
        // Cleared before any callback runs, so changes made by the callbacks count towards the
        // next update.
        movedBounds.clear();
        zonesStale = false;
        std::vector<Pair> exits;
        for (auto& [k, p] : pairs)
            if (p.entered && !now.count(k)) exits.push_back(p);
        std::vector<PairKey> enters;
        for (auto& [k, p] : now)
            if (!p.entered) enters.push_back(k);
        // The new set goes live before events are sent, so a collider removed inside a callback
        // drops its pairs from the current set. The exits and enter keys were copied out
        // beforehand and survive such changes.
        pairs = std::move(now);

        // Callbacks may enable or disable colliders; each event is checked against the live set.
        for (auto& p : exits)
            deliver(p, false);
        for (auto& k : enters) {
            auto it = pairs.find(k);
            if (it == pairs.end() || it->second.entered) continue;
            // Marked before the call: if the callback removes one of the colliders, removeCollider
            // sees an entered pair and sends the matching exit. The copy is needed as that removal
            // also erases this map element.
            it->second.entered = true;
            Pair copy = it->second;
            deliver(copy, true);
        }
    }

    // Removes every pair with this serial on either side and returns only those whose enter was
    // sent, for the caller to deliver.
    std::vector<Pair> dropPairsOf(uint64_t serial) {
        std::vector<Pair> exits;
        for (auto it = pairs.begin(); it != pairs.end();) {
            if (it->second.serialA == serial || it->second.serialB == serial) {
                if (it->second.entered) exits.push_back(it->second);
                it = pairs.erase(it);
            } else {
                ++it;
            }
        }
        return exits;
    }
};

// ---- PhysicsWorld ----------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(World& world) : impl_(std::make_unique<Impl>(world)) {}
// Defined here because destroying the unique_ptr needs the complete Impl type.
PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::gravity() const {
    return toVec(impl_->dynamics.getGravity());
}

// Bodies opt out of Bullet's world gravity, so each one that uses gravity is given the new value
// by hand. The others keep zero.
void PhysicsWorld::setGravity(Vec3 g) {
    impl_->dynamics.setGravity(toBt(g));
    for (auto& b : impl_->bodies)
        if (b->config.gravity) b->object->setGravity(toBt(g));
}

void PhysicsWorld::syncTransforms() {
    impl_->sync();
}

// Advances exactly one step: with zero substeps allowed, Bullet takes dt as it is and keeps no
// remainder to spread over later calls.
void PhysicsWorld::fixedStep(float dt) {
    Impl& m = *impl_;
    m.sync();
    m.dynamics.stepSimulation(dt, 0, dt);
    m.writeBack();
    // Colliders that ride on a moved body (its triggers, its children) follow it before zones are read.
    m.sync();
    // Bounds must match the final poses, since the contact tests in updateZones look for
    // candidates through the broadphase.
    m.dynamics.updateAabbs();
    m.updateZones();
}

// Adding a collider that's already registered does nothing. The key and shape are made before
// place, which hands the shape to Bullet, and the pose watch taken here is given back in
// removeCollider.
void PhysicsWorld::addCollider(Collider& c) {
    Impl& m = *impl_;
    if (m.byCollider.count(&c)) return;
    auto e = std::make_unique<ColliderEntry>();
    e->collider = &c;
    e->serial = ++m.serials;
    e->trigger = c.actsAsTrigger();
    e->key = keyOf(c, c.transform().lossyScale());
    e->shape = makeShape(e->key);
    ColliderEntry& ref = *e;
    m.byCollider[&c] = &ref;
    m.byObject[&c.gameObject()].push_back(&ref);
    c.transform().addPoseWatch();
    m.entries.emplace(ref.serial, std::move(e));
    m.place(ref);
}

// An unknown collider is ignored. Exits are collected first but sent last, once the maps and
// Bullet no longer know the collider, because a callback may itself add or remove colliders and so
// invalidate iterators and entries held here.
void PhysicsWorld::removeCollider(Collider& c) {
    Impl& m = *impl_;
    auto it = m.byCollider.find(&c);
    if (it == m.byCollider.end()) return;
    ColliderEntry* e = it->second;
    auto exits = m.dropPairsOf(e->serial);
    m.detach(*e);
    m.byCollider.erase(it);
    if (auto on = m.byObject.find(&c.gameObject()); on != m.byObject.end()) {
        std::erase(on->second, e);
        if (on->second.empty()) m.byObject.erase(on);
    }
    c.transform().removePoseWatch();
    m.entries.erase(e->serial);
    // A collider that goes while inside a zone still leaves it, so both sides can tidy up.
    for (auto& p : exits)
        Impl::deliver(p, false);
}

void PhysicsWorld::refresh(Collider& c) {
    if (auto it = impl_->byCollider.find(&c); it != impl_->byCollider.end()) impl_->syncEntry(*it->second);
}

// Starts from a mass of 1 and an empty compound, which rebuild then replaces with the real
// settings. With no motion state given, poses are exchanged through the world transform directly.
void PhysicsWorld::addBody(Rigidbody& rb) {
    Impl& m = *impl_;
    if (m.bodyOf(&rb)) return;
    auto b = std::make_unique<PhysicsBody>();
    b->rb = &rb;
    b->compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, b->compound.get());
    b->object = std::make_unique<btRigidBody>(info);
    b->object->setUserIndex(kBodyObject);
    b->object->setUserPointer(b.get());
    // Together with removeBody, which saves the speeds back, this lets a dynamic body keep its
    // motion across being removed and added again.
    b->object->setLinearVelocity(toBt(rb.velocity_));
    b->object->setAngularVelocity(toBt(rb.angularVelocity_));
    const Transform& t = rb.transform();
    b->object->setWorldTransform(btTransform(toBt(t.rotation()), toBt(t.position())));
    PhysicsBody& ref = *b;
    m.bodies.push_back(std::move(b));
    rb.body_ = ref.object.get();
    // Solid colliders already on the object become the body's shape.
    for (Collider* c : rb.gameObject().getComponents<Collider>()) {
        auto it = m.byCollider.find(c);
        if (it == m.byCollider.end() || it->second->trigger || c->isMover()) continue;
        // Takes the collider out of its present place, alone or in another body, so it isn't in
        // the world twice. Parts are attached directly rather than through place, which would
        // rebuild the compound for each one.
        m.detach(*it->second);
        it->second->body = &ref;
        it->second->pose = m.localPose(*it->second);
        ref.parts.push_back(it->second);
    }
    m.rebuild(ref);
    m.syncBody(ref);
}

void PhysicsWorld::removeBody(Rigidbody& rb) {
    Impl& m = *impl_;
    auto it = std::find_if(m.bodies.begin(), m.bodies.end(), [&](auto& b) { return b->rb == &rb; });
    if (it == m.bodies.end()) return;
    m.zonesStale = true;
    PhysicsBody& b = **it;
    rb.velocity_ = toVec(b.object->getLinearVelocity());
    rb.angularVelocity_ = toVec(b.object->getAngularVelocity());
    rb.body_ = nullptr;
    if (b.inWorld) m.dynamics.removeRigidBody(b.object.get());
    b.inWorld = false;
    // Copied because the list is cleared and place needs the entries afterwards.
    auto parts = b.parts;
    b.parts.clear();
    // The body leaves the list before its parts are placed, so bodyOn can't find it again. Its
    // colliders then stand alone, or join another registered body on the same object.
    std::unique_ptr<PhysicsBody> gone = std::move(*it);
    m.bodies.erase(it);
    for (ColliderEntry* e : parts) {
        e->body = nullptr;
        m.place(*e);
    }
}

void PhysicsWorld::refresh(Rigidbody& rb) {
    if (PhysicsBody* b = impl_->bodyOf(&rb)) impl_->syncBody(*b);
}

// ---- queries ---------------------------------------------------------------------------

namespace {

// Keeps the nearest hit, and filters by layer and trigger state in place of Bullet's own filter
// groups.
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}
    unsigned mask = ~0u;
    bool triggers = false;
    int child = -1;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const GameObject* go = PhysicsWorld::Impl::ownerOf(o);
        if (!go) return false;
        // The layer is wrapped to 0 to 31 so the shift stays defined: layer 35 is tested as layer
        // 3.
        unsigned layer = static_cast<unsigned>(go->layer) & 31u;
        if (!((mask >> layer) & 1u)) return false;
        // Only lone objects need this check, as place never puts a trigger into a body.
        if (!triggers && o->getUserIndex() == kEntryObject &&
            static_cast<const ColliderEntry*>(o->getUserPointer())->trigger)
            return false;
        return true;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Rays pass out of shapes they start in.
        if (r.m_hitFraction <= 0) return m_closestHitFraction;
        // Saved along with the hit the base class records, so it names the part of a compound that
        // entryOf should return.
        child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

// Finds the first solid collider along a sweep, skipping triggers and everything on the ignored
// object, so a mover doesn't run into itself.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to) : ClosestConvexResultCallback(from, to) {}
    const GameObject* ignore = nullptr;
    int child = -1;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const GameObject* go = PhysicsWorld::Impl::ownerOf(o);
        if (!go || go == ignore) return false;
        if (o->getUserIndex() == kEntryObject &&
            static_cast<const ColliderEntry*>(o->getUserPointer())->trigger)
            return false;
        return true;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

}  // namespace

// The direction needn't be of unit length. A zero or NaN direction, or a distance that isn't
// positive, gives no hit, and hit is left unchanged whenever the result is false.
bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, int layerMask,
                           bool hitTriggers) {
    float len = glm::length(direction);
    if (!(len > 1e-8f) || !(maxDistance > 0)) return false;
    maxDistance = std::min(maxDistance, 1e6f);  // "no limit" still has to be a finite ray
    Vec3 dir = direction / len;
    // Objects moved since the last step are seen where they are now.
    impl_->sync();
    btVector3 from = toBt(origin), to = toBt(origin + dir * maxDistance);
    RayCallback cb(from, to);
    cb.mask = static_cast<unsigned>(layerMask);
    cb.triggers = hitTriggers;
    impl_->dynamics.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    ColliderEntry* e = Impl::entryOf(cb.m_collisionObject, cb.child);
    if (!e) return false;
    hit.point = toVec(cb.m_hitPointWorld);
    hit.normal = glm::normalize(toVec(cb.m_hitNormalWorld));
    // The fraction is along the clamped ray: 0.25 of a 20 unit ray is a distance of 5.
    hit.distance = cb.m_closestHitFraction * maxDistance;
    hit.collider = e->collider;
    hit.gameObject = &e->collider->gameObject();
    return true;
}

// Sweeps an upright capsule whose centre goes from one point to the other. It tests against the
// poses of the last sync and, unlike raycast, doesn't sync itself. A move shorter than 1e-7 counts
// as no hit.
bool PhysicsWorld::sweepCapsule(const GameObject* ignore, Vec3 from, Vec3 to, float radius, float height,
                                SweepHit& hit) {
    if (glm::length(to - from) < 1e-7f) return false;
    // A height below twice the radius leaves no straight part, and the capsule acts as a sphere.
    btCapsuleShape shape(radius, std::max(height - 2 * radius, 0.0f));
    btTransform a(btQuaternion::getIdentity(), toBt(from)), b(btQuaternion::getIdentity(), toBt(to));
    SweepCallback cb(a.getOrigin(), b.getOrigin());
    cb.ignore = ignore;
    impl_->dynamics.convexSweepTest(&shape, a, b, cb, 0);
    if (!cb.hasHit()) return false;
    ColliderEntry* e = Impl::entryOf(cb.m_hitCollisionObject, cb.child);
    if (!e) return false;
    hit.fraction = cb.m_closestHitFraction;
    hit.point = toVec(cb.m_hitPointWorld);
    Vec3 n = toVec(cb.m_hitNormalWorld);
    // Normalizing a vector of almost no length would give NaN, so such a hit reports a zero
    // normal, which callers must allow for.
    hit.normal = glm::length(n) > 1e-6f ? glm::normalize(n) : Vec3(0.0f);
    hit.collider = e->collider;
    return true;
}

// ---- Physics -----------------------------------------------------------------------------

bool Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, int layerMask,
                      bool hitTriggers) {
    // The static calls reach the physics of the world that world() returns, so one must be running
    // when they're used.
    return world().service<PhysicsWorld>().raycast(origin, direction, maxDistance, hit, layerMask,
                                                   hitTriggers);
}
Vec3 Physics::gravity() {
    return world().service<PhysicsWorld>().gravity();
}
void Physics::setGravity(Vec3 g) {
    world().service<PhysicsWorld>().setGravity(g);
}
void Physics::syncTransforms() {
    world().service<PhysicsWorld>().syncTransforms();
}

}  // namespace mw

// Colliders join the physics world while they act and leave it when they stop: a ray sees
// exactly the acting ones through every change.

#include "PhysicsProbes.h"

namespace mw::test {
namespace {

// Holder and Hidden are given no position, so the wall stays on the ray's path at z = 5 whichever
// of them, or neither, is its parent.
const char* kColliderRegistryScene = R"({"objects": [
  {"name": "Hidden", "active": false},
  {"name": "Holder", "children": [
    {"name": "Wall", "transform": {"position": [0, 0, 5]}, "components": [{"type": "BoxCollider"}]}]}]})";

TEST_F(PhysicsTest, RaySeesOnlyActingCollidersThroughEveryChange) {
    load(kColliderRegistryScene);
    // Looked up afresh on each call, because the reparenting cases change the wall's path from
    // Holder/Wall to Hidden/Wall and then to Wall.
    auto wall = [&]() -> GameObject* {
        for (const char* p : {"Holder/Wall", "Hidden/Wall", "Wall"})
            if (GameObject* g = world.find(p)) return g;
        return nullptr;
    };
    struct Case {
        const char* change;
        std::function<void()> apply;
        bool hit;
    };
    // The order matters: the cases share one scene, and each starts from what the last one left.
    // The move to the root brings the wall back from under Hidden, and the sphere takes the place
    // of the destroyed box.
    const Case cases[] = {
        {"nothing", [] {}, true},
        {"collider disabled", [&] { wall()->getComponent<BoxCollider>()->setEnabled(false); }, false},
        {"collider enabled again", [&] { wall()->getComponent<BoxCollider>()->setEnabled(true); }, true},
        {"parent deactivated", [&] { obj("Holder").setActive(false); }, false},
        {"parent active again", [&] { obj("Holder").setActive(true); }, true},
        {"moved under an inactive parent", [&] { wall()->transform().setParent(&obj("Hidden").transform()); },
         false},
        {"moved to the root", [&] { wall()->transform().setParent(nullptr); }, true},
        {"collider destroyed", [&] { world.destroy(*wall()->getComponent<BoxCollider>()); }, false},
        {"a new collider added", [&] { wall()->addComponent<SphereCollider>(); }, true},
        {"object destroyed", [&] { world.destroy(*wall()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply();
        // One frame is one physics step in this fixture, so each change has a single step to reach
        // the ray.
        frames(1);
        RaycastHit hit;
        EXPECT_EQ(Physics::raycast(Vec3(0.0f), Vec3(0, 0, 1), 100, hit), c.hit);
        if (c.hit) {
            EXPECT_EQ(hit.gameObject, wall());
        }
    }
}

}  // namespace
}  // namespace mw::test

#pragma once

// Components that write down what the physics world tells them, and a fixture that
// runs one physics step per frame.

#include <string>
#include <vector>

#include "platform/physics/CharacterMover.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"

namespace mw::test {

// "Object.enter(Other)" / "Object.exit(Other)", in call order.
std::vector<std::string>& zoneEvents();

class ZoneLog : public Component {
    MW_COMPONENT(ZoneLog)
  public:
    std::string label;  // tells two logs on one object apart
    void onTriggerEnter(Collider& other) override { note("enter", other); }
    void onTriggerExit(Collider& other) override { note("exit", other); }

  private:
    void note(const char* what, Collider& other);
};

class HitLog : public Component {
    MW_COMPONENT(HitLog)
  public:
    std::vector<ControllerHit> hits;
    void onControllerColliderHit(const ControllerHit& hit) override { hits.push_back(hit); }
};

class PhysicsTest : public WorldTest {
  public:
    PhysicsTest() {
        world.frameTime = World::kFixedDeltaTime;  // one physics step a frame
        zoneEvents().clear();
    }
    std::string events() {
        std::string out;
        for (auto& e : zoneEvents())
            out += (out.empty() ? "" : " ") + e;
        zoneEvents().clear();
        return out;
    }
};

}  // namespace mw::test

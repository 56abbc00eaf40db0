// The menu gull's throw button: one of the first two throwables, from the main camera, pushed
// along the camera's view; what it hits on the gull sets off the tap reaction.

#include <set>

#include "platform/physics/Rigidbody.h"
#include "seagull/TouchScreen.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

class ThrowAtTheGull : public WorldTest {
  protected:
    void SetUp() override {
        for (const char* n : {"Ball", "Shoe", "Brick"})
            content(std::string("prefabs/") + n + ".json",
                    std::string(R"({"name": ")") + n + R"(", "tag": "HitObj", "components": [
                      {"type": "SphereCollider", "radius": 0.1}, {"type": "Rigidbody", "mass": 0.5, "useGravity": false}]})");
        load(R"({"objects": [
          {"name": "Cam", "tag": "MainCamera", "transform": {"position": [0, 1, -3], "rotation": [0, 90, 0]},
           "components": [{"type": "Camera"}]},
          {"name": "Gull", "components": [{"type": "TouchScreen",
            "obj": ["prefabs/Ball.json", "prefabs/Shoe.json", "prefabs/Brick.json"]}]}]})");
        frames(1);
    }
};

TEST_F(ThrowAtTheGull, FromTheCameraAlongItsViewOneOfTheFirstTwo) {
    std::set<std::string> thrown;
    for (int i = 0; i < 12; ++i) {
        obj("Gull").getComponent<TouchScreen>()->ThroughObject();
        frames(1);
    }
    for (auto* body : world.findObjectsOfType<Rigidbody>()) {
        thrown.insert(body->gameObject().name.substr(0, 4));
        // 500 x one 1/60 s frame as an impulse on half a kilogram, along the camera's +x view.
        EXPECT_NEAR(body->velocity().x, 500.0f / 60 / 0.5f, 0.5f);
        EXPECT_NEAR(body->velocity().z, 0, 1e-3f);
        EXPECT_NEAR(body->gameObject().transform().position().y, 1, 1e-3f);
        EXPECT_NEAR(body->gameObject().transform().eulerAngles().y, 0, 1e-3f);  // no rotation of its own
    }
    EXPECT_EQ(world.findObjectsOfType<Rigidbody>().size(), 12u);
    EXPECT_EQ(thrown, (std::set<std::string>{"Ball", "Shoe"}));
}

}  // namespace
}  // namespace mw::test

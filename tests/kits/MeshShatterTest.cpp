#include <string>

#include "kits/MeshShatter.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

class Shatter : public WorldTest {
  public:
    // A bottle 1 m above a floor whose top is at y = 0 (or above nothing).
    void bottle(bool floor) {
        std::string objects =
            R"({"name": "Bottle", "transform": {"position": [0, 1, 0], "scale": [0.2, 0.4, 0.2]},
            "components": [{"type": "MeshRenderer", "mesh": "Cylinder"}, {"type": "MeshShatter", "pieceLifetime": 5}]})";
        if (floor)
            objects += R"(, {"name": "Floor", "transform": {"position": [0, -0.5, 0]},
                "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]})";
        load(R"({"objects": [)" + objects + "]}");
        obj("Bottle").getComponent<MeshShatter>()->split(true);
        frames(1);
    }
    std::vector<Transform*> pieces() {
        std::vector<Transform*> out;
        for (MeshRenderer* r : world.findObjectsOfType<MeshRenderer>())
            if (r->enabled()) out.push_back(&r->transform());
        return out;
    }
};

TEST_F(Shatter, PiecesComeToRestOnTheGround) {
    bottle(true);
    ASSERT_EQ(pieces().size(), 8u);
    seconds(3.0);
    std::vector<Vec3> settled;
    for (Transform* p : pieces()) {
        EXPECT_GE(p->position().y, 0.0f);
        EXPECT_LT(p->position().y, 0.1f);
        settled.push_back(p->position());
    }
    seconds(0.5);
    auto now = pieces();
    ASSERT_EQ(now.size(), settled.size());
    for (size_t i = 0; i < now.size(); ++i)
        EXPECT_LT(glm::length(now[i]->position() - settled[i]), 1e-4f);
}

TEST_F(Shatter, WithNothingBelowPiecesKeepFalling) {
    bottle(false);
    seconds(2.0);
    for (Transform* p : pieces())
        EXPECT_LT(p->position().y, -5.0f);
}

}  // namespace
}  // namespace mw::test

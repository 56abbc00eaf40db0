#include <string>

#include "kits/MeshShatter.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

class Shatter : public WorldTest {
  public:
    // A bottle 1 m above a floor whose top is at y = 0 (or above nothing); with a ledge, the
    // bottle stands near the edge of a 2 m high block, so some pieces fly off it.
    void bottle(bool floor, bool ledge = false) {
        std::string objects = std::string(R"({"name": "Bottle", "transform": {"position": )") +
                              (ledge ? "[-0.3, 2.2, 0]" : "[0, 1, 0]") + R"(, "scale": [0.2, 0.4, 0.2]},
            "components": [{"type": "MeshRenderer", "mesh": "Cylinder"}, {"type": "MeshShatter", "pieceLifetime": 5}]})";
        if (floor)
            objects += R"(, {"name": "Floor", "transform": {"position": [0, -0.5, 0]},
                "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]})";
        if (ledge)
            objects += R"(, {"name": "Ledge", "transform": {"position": [-5, 1, 0]},
                "components": [{"type": "BoxCollider", "size": [10, 2, 10]}]})";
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

// Off the edge of a ledge, each piece ends on the ledge or on the floor below, never between.
TEST_F(Shatter, PiecesOffALedgeLandOnTopOrBelow) {
    bottle(true, true);
    seconds(3.0);
    int onTop = 0, below = 0;
    for (Transform* p : pieces()) {
        const float y = p->position().y;
        const bool top = y > 2.0f && y < 2.1f && p->position().x <= 0.05f;
        const bool bottom = y >= 0.0f && y < 0.1f;
        EXPECT_TRUE(top || bottom) << "a piece rests at " << y << " (x " << p->position().x << ")";
        onTop += top;
        below += bottom;
    }
    EXPECT_GT(onTop, 0);
    EXPECT_GT(below, 0);
}

TEST_F(Shatter, WithNothingBelowPiecesKeepFalling) {
    bottle(false);
    seconds(2.0);
    for (Transform* p : pieces())
        EXPECT_LT(p->position().y, -5.0f);
}

}  // namespace
}  // namespace mw::test

/*
 * Loads the shipped Demo scene and takes its gull through standing, walking, flying and landing,
 * using the joystick and the fly button as a player would. The results are read from the animator,
 * where layer 1 has full weight in flight and none on the ground, and from the gull's height.
 */
#include "app/DemoSeagull.h"
#include "platform/input/MovementJoystick.h"
#include "platform/ui/Ui.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

class DemoScene : public WorldTest {
  public:
    DemoScene() {
        world.contentDir = MW_SOURCE_CONTENT_DIR;
        world.loadScene("Demo");
        frames(1);
    }
};

TEST_F(DemoScene, TheGullStandsWalksAndFlies) {
    GameObject& gull = obj("Seagull");
    auto* anim = gull.getComponent<Animator>();
    ASSERT_NE(anim, nullptr);
    float ground = gull.transform().position().y;
    frames(10);
    EXPECT_FALSE(anim->getBool("walk"));
    EXPECT_EQ(anim->getLayerWeight(1), 0.0f);

    gull.getComponent<MovementJoystick>()->setValue(Vec2(0, 1));
    frames(10);
    EXPECT_TRUE(anim->getBool("walk"));
    gull.getComponent<MovementJoystick>()->setValue(Vec2(0, 0));

    ASSERT_TRUE(ui::click(world, "Canvas/FlyButton"));
    seconds(1);
    EXPECT_EQ(anim->getLayerWeight(1), 1.0f);
    EXPECT_FALSE(anim->getBool("walk"));
    EXPECT_GT(gull.transform().position().y, ground + 0.4f);

    // The same button lands the gull again, back at the height noted at the start.
    ASSERT_TRUE(ui::click(world, "Canvas/FlyButton"));
    seconds(1);
    EXPECT_EQ(anim->getLayerWeight(1), 0.0f);
    EXPECT_FLOAT_EQ(gull.transform().position().y, ground);
}

}  // namespace
}  // namespace mw::test

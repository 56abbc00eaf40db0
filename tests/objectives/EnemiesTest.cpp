#include <string>

#include "gamecore/EnemyEvents.h"
#include "kits/BulletStatusC.h"
#include "kits/MinimapMarker.h"
#include "mission/QuestManager.h"
#include "mission/TargetCount.h"
#include "objectives/EnemyController.h"
#include "objectives/FinishObj.h"
#include "objectives/RespawnEnemy.h"
#include "objectives/Terrainobj.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Graphic.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

// The mission manager (not started, so tests set its numbers), the cutscene director whose
// level-0 success record shows "Won", the event hub and whatever the test adds.
std::string fightScene(const std::string& objects) {
    // Extra objects are joined with a leading comma only when there are some, because an empty
    // string would otherwise leave a trailing comma in the array. Callers therefore pass object
    // text with no comma at either end. The gull's 90 degree yaw makes it face +x, so a test can
    // tell its heading from the default +z.
    return R"({"objects": [
      {"name": "GameManager", "components": [
        {"type": "QuestManager", "enabled": false},
        {"type": "GameCutSceneManager", "successCutscene": [{"successCutscene": "Won"}],
         "failedCutscene": [{"gameOverWait": 3}]}]},
      {"name": "Won", "active": false},
      {"name": "Hub", "components": [{"type": "EnemyEvents"}]},
      {"name": "Gull", "tag": "Player", "transform": {"rotation": [0, 90, 0]}})" +
           (objects.empty() ? "" : "," + objects) + "]}";
}

// Both pos and extra are pasted in as raw JSON: pos is a whole array such as "[0, 0, 2]", and
// extra must begin with a comma because it follows the last field of the EnemyController. The
// Animator sits on a child, so tests reach it as "Cat/Model".
std::string enemy(const std::string& name, int health, const std::string& pos,
                  const std::string& extra = "") {
    return R"({"name": ")" + name + R"(", "tag": "Enemy", "transform": {"position": )" + pos +
           R"(}, "components": [
        {"type": "SphereCollider", "isTrigger": true, "radius": 0.5}, {"type": "MinimapMarker"},
        {"type": "EnemyController", "maxHealth": )" +
           std::to_string(health) + R"(, "runAwaySpeed": 4, "hitAnimationName": "Hit",
        "runAwayAnimationName": "flee")" +
           extra + R"(}], "children": [{"name": "Model", "components": [{"type": "Animator"}]}]})";
}

class Enemies : public WorldTest {
  public:
    // The component pointer is dereferenced unchecked, so the name must belong to an object that
    // carries an EnemyController.
    EnemyController& foe(const std::string& name) { return *obj(name).getComponent<EnemyController>(); }
    QuestManager& quest() { return *obj("GameManager").getComponent<QuestManager>(); }
    bool won() { return obj("Won").activeSelf(); }
};

// One swipe through two enemies raises the event twice, and every hit reaches every enabled
// enemy; the beaten one flees and the level's success follows 0.1 s later.
TEST_F(Enemies, EveryHitReachesEveryEnabledEnemy) {
    load(fightScene(enemy("Cat", 5, "[0, 0, 2]", R"(, "healthBar": "Bar")") + "," +
                    enemy("Crow", 2, "[0, 0, 4]") + "," + enemy("Resting", 2, "[9, 0, 0]") + R"(,
      {"name": "Bar", "components": [{"type": "Image"}]},
      {"name": "Swipe", "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 0.3},
        {"type": "AttackSetting", "Speed": 10, "duration": 1, "damage": 1}]})"));
    // Disabled before time advances, so this enemy misses both hits and keeps its 2 health.
    foe("Resting").setEnabled(false);
    // At speed 10 the swipe covers 7.5 units, beyond the zones at z 2 and z 4 but still within its
    // 1 second duration, so it should still exist at the end. Two hits of 1 take Cat from 5 to 3
    // and Crow from 2 to 0.
    seconds(0.75);  // the swipe passes both zones
    EXPECT_EQ(foe("Cat").currentHealth, 3);
    EXPECT_NEAR(obj("Bar").getComponent<Image>()->fillAmount(), 3.0f / 5.0f, 1e-5f);
    EXPECT_EQ(obj("Cat/Model").getComponent<Animator>()->currentState(), "Hit");
    EXPECT_FALSE(foe("Cat").runAway);
    EXPECT_TRUE(foe("Crow").runAway);
    EXPECT_EQ(obj("Crow/Model").getComponent<Animator>()->currentState(), "flee");
    EXPECT_FALSE(obj("Crow").getComponent<MinimapMarker>()->isActive);
    EXPECT_EQ(foe("Resting").currentHealth, 2);
    EXPECT_TRUE(won());
    EXPECT_TRUE(world.find("Swipe"));  // a hit does not stop it
}

TEST_F(Enemies, ABeatenEnemyRunsOffAlongTheGullsHeadingAndAsksForSuccessOnce) {
    load(fightScene(enemy("Cat", 1, "[0, 0, 0]")));
    frames(1);
    // Raising the event on the hub directly stands in for a swipe, so the time of the hit is known
    // exactly.
    EnemyEvents::instance->OnDamge(1);
    // Fleeing at 4 units a second for 0.05 s gives 0.2 units, and this is still short of the 0.1 s
    // success delay.
    seconds(0.05);
    EXPECT_NEAR(obj("Cat").transform().position().x, 0.2f, 0.05f);  // the gull faces +x; so does the cat
    EXPECT_NEAR(obj("Cat").transform().position().z, 0.0f, 1e-3f);
    EXPECT_FALSE(won());
    seconds(0.1);
    EXPECT_TRUE(won());  // no health bar needed
    // Hiding the success object again makes a second request visible: the 0.5 s wait outlasts the
    // delay, so a repeat would turn it back on.
    obj("Won").setActive(false);
    EnemyEvents::instance->OnDamge(1);  // a beaten enemy no longer listens
    seconds(0.5);
    EXPECT_FALSE(won());
}

// An enemy that counts its hits takes its name's target down by each hit, so the HUD can say
// how many are still needed; one that does not leaves the level's count alone.
TEST_F(Enemies, AnEnemyThatCountsHitsTakesItsTargetDownHitByHit) {
    load(fightScene(enemy("Cat", 3, "[0, 0, 0]", R"(, "countHits": true)") + "," +
                    enemy("Crow", 5, "[0, 0, 4]")));
    quest().target = {"Cat", "Crow"};
    quest().Amount = {3, 1};
    frames(1);
    EnemyEvents::instance->OnDamge(1);
    EXPECT_EQ(quest().Amount, (std::vector<int>{2, 1}));
    EnemyEvents::instance->OnDamge(2);
    EXPECT_EQ(quest().Amount, (std::vector<int>{0, 1}));
    EnemyEvents::instance->OnDamge(1);  // the beaten cat no longer counts
    EXPECT_EQ(quest().Amount, (std::vector<int>{0, 1}));
    seconds(0.2);
    EXPECT_TRUE(won());
}

TEST(TargetCountText, SaysWhatIsLeftInTheCountedThing) {
    struct Case {
        int left;
        const char* what;
        const char* text;
    } cases[] = {{3, "", "3 left"},
                 {5, "peck", "5 pecks left"},
                 {1, "peck", "1 peck left"},
                 {0, "peck", "Done!"},
                 {-1, "", "Done!"}};
    for (const Case& c : cases)
        EXPECT_EQ(TargetCount::leftText(c.left, c.what), c.text) << c.left << " " << c.what;
}

TEST_F(Enemies, HealthComesBackEachTimeTheEnemyIsEnabled) {
    load(fightScene(enemy("Cat", 3, "[0, 0, 0]")));
    frames(1);
    EnemyEvents::instance->OnDamge(2);
    EXPECT_EQ(foe("Cat").currentHealth, 1);
    obj("Cat").setActive(false);
    EnemyEvents::instance->OnDamge(5);  // not listening while away
    // No frame runs between this and the check, so the refill from 1 to 3 has to happen during
    // activation itself.
    obj("Cat").setActive(true);
    EXPECT_EQ(foe("Cat").currentHealth, 3);
}

TEST_F(Enemies, PatrolLoopsItsPointsAndAOnePointRouteStaysOnIt) {
    load(fightScene(
        enemy("Cat", 3, "[0, 0, 0]", R"(, "isPatrolling": true, "patrollingPoints": ["A", "B"])") + "," +
        enemy("Dog", 3, "[20, 0, 0]", R"(, "isPatrolling": true, "patrollingPoints": ["C"])") + R"(,
      {"name": "A", "transform": {"position": [0, 0, 4]}}, {"name": "B", "transform": {"position": [4, 0, 4]}},
      {"name": "C", "transform": {"position": [20, 0, 0.5]}})"));
    // Five units of travel: Cat turns about 3 units along, near (0, 0, 3), and then heads for B
    // along (4, 0, 1), whose normalised x is about 0.97 and so clears the 0.95 bound. Turning
    // exactly at A would give 1.
    seconds(2.5);  // 2 units a second: A reached, heading for B
    EXPECT_EQ(foe("Cat").currentIndex, 1);
    EXPECT_GT(obj("Cat").transform().forward().x, 0.95f);  // turned within a unit of A
    seconds(6);
    EXPECT_EQ(foe("Cat").currentIndex, 1);  // B then back to A (index 0) then B again
    EXPECT_LT(glm::length(obj("Dog").transform().position() - Vec3(20, 0, 0.5f)), 1.0f);
    // With a single point the index wraps back to 0 instead of running past the end of the list.
    EXPECT_EQ(foe("Dog").currentIndex, 0);
}

// Level 10 alone respawns, once per raising of the flag however often it is raised.
TEST_F(Enemies, RespawnActsOnLevelTenOncePerFlag) {
    // The prefab carries the "Enemy" tag and the scene has no other such object, so counting that
    // tag counts the spawned crabs.
    content("prefabs/Crab.json", R"({"name": "Crab", "tag": "Enemy"})");
    for (int level : {10, 11}) {
        SCOPED_TRACE(level);
        load(
            R"({"objects": [{"name": "GameManager", "components": [{"type": "QuestManager", "enabled": false},
            {"type": "RespawnEnemy", "Enemys": ["prefabs/Crab.json"], "SpwanPoints": ["P"]}]},
          {"name": "P", "transform": {"position": [3, 0, 1]}}]})");
        quest().levelno = level;
        // Raised twice before a frame runs: the two raisings merge into one flag, so one crab is
        // expected rather than two.
        quest().count = true;
        quest().count = true;
        frames(1);
        const auto crabs = world.findGameObjectsWithTag("Enemy");
        // This must be an assertion that stops the test, since crabs[0] is read below.
        ASSERT_EQ(crabs.size(), level == 10 ? 1u : 0u);
        // Level 10 consumes the flag, while level 11 leaves it raised.
        EXPECT_EQ(quest().count, level != 10);
        if (level == 10) {
            EXPECT_EQ(crabs[0]->transform().position(), Vec3(3, 0, 1));
        }
        // Further frames show that the lowered flag brings no second crab.
        frames(2);
        EXPECT_EQ(world.findGameObjectsWithTag("Enemy").size(), crabs.size());
    }
}

TEST_F(Enemies, DressingFollowsTheLevelNumber) {
    struct Row {
        int levelno;
        int terrain, house;  // 1 shown, 0 hidden, -1 unchanged
    };
    // Level 3, for example, shows the terrain and hides the house, and level 4 does the reverse.
    // From 10 on nothing is touched, so all the objects stay active as loaded.
    const Row rows[] = {{0, 1, 0}, {1, 0, 1}, {2, 0, 1}, {3, 1, 0},    {4, 0, 1},    {5, 0, 1},   {6, 1, 0},
                        {7, 1, 0}, {8, 1, 0}, {9, 1, 0}, {10, -1, -1}, {11, -1, -1}, {23, -1, -1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.levelno);
        load(
            R"({"objects": [{"name": "GameManager", "components": [{"type": "QuestManager", "enabled": false}]},
          {"name": "Dressing", "active": false, "components": [{"type": "Terrainobj", "Terrain": "Terrain",
            "House": "House", "SuperMarket": "Shop", "Club": "Club", "Cafe": "Cafe", "Office": "Office",
            "CafeOutDoor": "Terrace"}]},
          {"name": "Terrain"}, {"name": "House"}, {"name": "Shop"}, {"name": "Club"}, {"name": "Cafe"},
          {"name": "Office"}, {"name": "Terrace"}]})");
        quest().levelno = r.levelno;
        // The dressing object loads inactive so that the level number is in place before its
        // component first runs.
        obj("Dressing").setActive(true);
        frames(1);
        const bool unchanged = r.terrain < 0;
        EXPECT_EQ(obj("Terrain").activeSelf(), unchanged || r.terrain == 1);
        EXPECT_EQ(obj("House").activeSelf(), unchanged || r.house == 1);
        // These four are hidden for levels 0 to 9 whichever of terrain or house is shown; the
        // terrace stays visible in every row.
        for (const char* other : {"Shop", "Club", "Cafe", "Office"})
            EXPECT_EQ(obj(other).activeSelf(), unchanged) << other;
        EXPECT_TRUE(obj("Terrace").activeSelf());
    }
}

// A touched finish counts the target named like the seagull and goes; particles are put out
// in the car park.
TEST_F(Enemies, FinishCountsTheTouchingGullAndParkingPutsOutParticles) {
    load(fightScene(R"(
      {"name": "Finish", "transform": {"position": [0, 0, 3]},
       "components": [{"type": "SphereCollider", "isTrigger": true}, {"type": "FinishObj"}]},
      {"name": "CarPark", "transform": {"position": [10, 0, 0]},
       "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 4, 4]}, {"type": "Parking"}]},
      {"name": "Smoke", "tag": "Particle", "transform": {"position": [10, 0, 0]},
       "components": [{"type": "SphereCollider", "isTrigger": true}]},
      {"name": "Bin", "transform": {"position": [10, 0, 0]},
       "components": [{"type": "SphereCollider", "isTrigger": true}]})"));
    // The shared scene gives the gull no collider, and without one it could not touch the finish
    // zone.
    obj("Gull").addComponent<SphereCollider>();
    quest().target = {"Gull", "Finish"};
    // Equal starting amounts show which entry is counted: the touching gull's drops from 2 to 1,
    // while the one named after the finish stays at 2.
    quest().Amount = {2, 2};
    frames(1);
    obj("Gull").transform().setPosition({0, 0, 3});
    seconds(0.1);
    EXPECT_EQ(quest().Amount, (std::vector<int>{1, 2}));
    EXPECT_FALSE(world.find("Finish"));
    EXPECT_FALSE(obj("Smoke").activeSelf());
    // Bin overlaps the car park just as Smoke does but lacks the "Particle" tag, so it shows that
    // the tag decides what is put out.
    EXPECT_TRUE(obj("Bin").activeSelf());
}

// The combat kit's shot: passes its shooter and zones, strikes an enemy through the hub.
TEST_F(Enemies, AShotStrikesTheEnemyItFliesInto) {
    load(fightScene(enemy("Cat", 10, "[0, 0, 6]") + R"(,
      {"name": "Pond", "transform": {"position": [0, 0, 3]},
       "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 4, 1]}]},
      {"name": "Shot", "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 0.2},
        {"type": "BulletStatusC", "speed": 10, "lifetime": 2}]})"));
    obj("Gull").addComponent<SphereCollider>();
    auto* shot = obj("Shot").getComponent<BulletStatusC>();
    // The first two numbers add up to the damage: 3 + 1 takes Cat from 10 to 6. Passing the gull
    // as shooter lets the shot start inside its collider without ending there.
    shot->Setting(3, 1, "Player", &obj("Gull"));
    // Three units of flight put the shot in the middle of the pond zone, which spans z 2.5 to 3.5.
    seconds(0.3);
    EXPECT_FALSE(shot->ended());  // through the gull and the pond zone
    // Contact with Cat comes at about z 5.3, roughly 0.53 s after firing. The total of 0.8 s is
    // well under the 2 s lifetime, so the shot's disappearance comes from the strike and not from
    // running out of time.
    seconds(0.5);
    EXPECT_EQ(foe("Cat").currentHealth, 6);
    EXPECT_FALSE(world.find("Shot"));
}

}  // namespace
}  // namespace mw::test

#include <string>

#include "kits/FollowTarget.h"
#include "mission/QuestManager.h"
#include "objectives/CatchPlayer.h"
#include "objectives/CollideObject.h"
#include "objectives/HumanPatrolling.h"
#include "objectives/SeagullSnachFood.h"
#include "objectives/StoneThrowgh.h"
#include "objectives/stonemove.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "seagull/flying.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

// Level 10's records: the director's success record shows "Won", the failure one waits 3 s.
std::string records() {
    std::string ok, fail;
    for (int i = 0; i <= 10; ++i) {
        ok += std::string(i ? "," : "") + (i == 10 ? R"({"successCutscene": "Won"})" : "{}");
        fail += std::string(i ? "," : "") + (i == 10 ? R"({"gameOverWait": 3})" : "{}");
    }
    return R"("successCutscene": [)" + ok + R"(], "failedCutscene": [)" + fail + "]";
}

// The food-snatch set: mission manager on level 10, the gull with its contact dispatcher, the
// boy, the scripted gull with a three-point route, the stone template and where stones appear.
std::string snatchScene() {
    return R"({"objects": [
      {"name": "GameManager", "components": [{"type": "QuestManager", "enabled": false},
        {"type": "GameCutSceneManager", )" +
           records() + R"(}]},
      {"name": "Won", "active": false},
      {"name": "Gull", "tag": "Player", "transform": {"position": [0, 10, 20]}, "components": [
         {"type": "CollideObject", "QuestM": "GameManager", "Anim": "Gull/Model"}, {"type": "flying", "enabled": false}],
       "children": [{"name": "Model", "components": [{"type": "Animator"}]}]},
      {"name": "Food", "active": false},
      {"name": "Boy", "components": [{"type": "Animator"},
        {"type": "SeagullSnachFood", "player": "Gull", "playerfod": "Food", "dummySeagull": "Dummy",
         "isPatrolling": true, "speed": 10, "patrollingPoints": ["P0", "P1", "P2"], "boy": "Boy",
         "stone": "prefabs/Stone.json", "stonePos": "Hand"}]},
      {"name": "Hand", "transform": {"position": [0, 1, 0]}},
      {"name": "Dummy", "components": [{"type": "Animator"}]},
      {"name": "P0", "transform": {"position": [0, 0, 0.5]}},
      {"name": "P1", "transform": {"position": [0, 0, 10]}},
      {"name": "P2", "transform": {"position": [10, 0, 10]}}]})";
}

class StoneThrowers : public WorldTest {
  public:
    void SetUp() override {
        content("prefabs/Stone.json", R"({"name": "Stone", "tag": "stone", "components": [
            {"type": "SphereCollider", "isTrigger": true, "radius": 0.2}, {"type": "stonemove"}]})");
    }
    void snatch() {
        load(snatchScene());
        world.setTimeScale(1);  // a won row left the success box's slow time behind
        quest().questId = 10;
        frames(1);
    }
    SeagullSnachFood& director() { return *obj("Boy").getComponent<SeagullSnachFood>(); }
    QuestManager& quest() { return *obj("GameManager").getComponent<QuestManager>(); }
    Animator& boy() { return *obj("Boy").getComponent<Animator>(); }
    Animator& gullAnim() { return *obj("Gull/Model").getComponent<Animator>(); }
    // One throw; a hit is the stone touching the gull before its count comes in.
    void throwStone(bool hit) {
        director().thrugh();
        if (hit) {
            auto stones = world.findGameObjectsWithTag("stone");
            ASSERT_FALSE(stones.empty());
            obj("Gull").getComponent<CollideObject>()->onTriggerEnter(
                *stones.back()->getComponent<Collider>());
        }
        seconds(0.6);  // the count 0.5 s after the throw; the stone gone
    }
    bool won() { return obj("Won").activeSelf(); }
};

// The running count is throws minus hits: the third miss wins, whatever came between.
TEST_F(StoneThrowers, TheThirdMissWins) {
    struct Row {
        const char* throws;  // m = miss, h = hit
        int count;
        bool won;
    };
    for (const Row& r : {Row{"mmm", 3, true}, Row{"mmhm", 3, true}, Row{"mm", 2, false},
                         Row{"hhmm", 2, false}, Row{"hmhmhm", 3, true}}) {
        SCOPED_TRACE(r.throws);
        snatch();
        boy().setBool("hitting", true);
        for (const char* c = r.throws; *c; ++c)
            throwStone(*c == 'h');
        frames(1);
        EXPECT_EQ(director().countForSuccess, r.count);
        EXPECT_EQ(won(), r.won);
        EXPECT_EQ(boy().getBool("hitting"), !r.won);  // the boy stops aiming once three have missed
    }
}

TEST_F(StoneThrowers, TheWinFiresOnceUnlessRearmedAtThree) {
    snatch();
    for (int i = 0; i < 3; ++i)
        throwStone(false);
    frames(1);
    ASSERT_TRUE(won());
    obj("Won").setActive(false);
    director().countForSuccess = 2;
    director().CountSuccess();  // not at 3: stays spent
    director().countForSuccess = 3;
    frames(1);
    EXPECT_FALSE(won());
    director().CountSuccess();
    frames(1);
    EXPECT_TRUE(won());
}

// Five stones while flying bring the gull down and the boy wins: the game-over box follows
// after the level's failure wait.
TEST_F(StoneThrowers, TheFifthHitInFlightLoses) {
    snatch();
    boy().setBool("Run", true);
    gullAnim().setLayerWeight(1, 1.0f);
    for (int i = 0; i < 5; ++i)
        throwStone(true);
    EXPECT_TRUE(gullAnim().getBool("death"));
    EXPECT_TRUE(obj("Gull").getComponent<flying>()->IsDead);
    EXPECT_FALSE(boy().getBool("Run"));
    EXPECT_TRUE(quest().isInvoking("showGameOver"));
    EXPECT_EQ(director().countForSuccess, 0);
}

TEST_F(StoneThrowers, AStoneFliesAtWhereTheGullWasWhenThrown) {
    snatch();
    director().thrugh();
    Ref<GameObject> stone(world.findGameObjectsWithTag("stone").at(0));
    obj("Gull").transform().setPosition({30, 10, 20});  // the gull swerves after the throw
    seconds(0.3);
    EXPECT_LT(glm::length(stone->transform().position() - Vec3(0, 10.2f, 20)), 1.0f);
    director().thrugh();  // a second throw while one flies re-aims the first
    frames(1);
    EXPECT_EQ(world.findGameObjectsWithTag("stone").size(), 1u);
    EXPECT_EQ(stone->getComponent<stonemove>()->prev, Vec3(30, 10.2f, 20));
    seconds(0.3);
    EXPECT_FALSE(stone);  // half a second after it was thrown
}

// The start box calls the boy in every level; his level's zone is up only in his own.
TEST_F(StoneThrowers, TheRunStartsOnlyWhileTheBoysZoneIsUp) {
    for (bool up : {true, false}) {
        snatch();
        obj("Boy").setActive(up);
        director().StartThrouhgh();
        EXPECT_EQ(obj("Food").activeSelf(), up);
        EXPECT_EQ(boy().getBool("Run"), up);
    }
}

TEST_F(StoneThrowers, TheScriptedGullFliesItsRouteAndLandsAtTheEnd) {
    snatch();
    seconds(0.5);
    EXPECT_EQ(director().currentIndex, 1);  // P0 was within a unit from the start
    EXPECT_TRUE(obj("Dummy").getComponent<Animator>()->currentState().empty());
    seconds(0.7);
    EXPECT_EQ(director().currentIndex, 2);
    EXPECT_EQ(obj("Dummy").getComponent<Animator>()->currentState(), "land");
    EXPECT_EQ(boy().currentState(), "S_IDLE");
    seconds(1);
    const Vec3 end = obj("Dummy").transform().position();
    EXPECT_LT(glm::length(end - Vec3(10, 0, 10)), 1.0f);
    seconds(1);
    EXPECT_EQ(obj("Dummy").transform().position(), end);
}

// ---- the walking thrower ------------------------------------------------------------------

// A thrower walking its route, its reach, and the stone in its hand; the gull stands at +z.
// With `linked` false the stone and the reach name no gull or manager, as in a prefab.
std::string throwerScene(const std::string& gullAt, bool linked) {
    const std::string stoneLinks = linked ? R"(, "Target": "Gull", "qm": "GameManager")" : "";
    const std::string reachLinks = linked ? R"("player": "Gull", )" : "";
    return R"({"objects": [
      {"name": "GameManager", "components": [{"type": "QuestManager", "enabled": false, "Hero": "Gull"}]},
      {"name": "Gull", "tag": "Player", "transform": {"position": )" +
           gullAt + R"(}, "components": [
         {"type": "CharacterMover"}, {"type": "flying", "enabled": false}],
       "children": [{"name": "Model", "components": [{"type": "Animator"}]}, {"name": "c1"}, {"name": "c2"},
         {"name": "c3"}, {"name": "c4"}, {"name": "c5"}, {"name": "c6"}, {"name": "c7"}, {"name": "c8"},
         {"name": "c9"}, {"name": "c10"}, {"name": "c11"}, {"name": "c12"}, {"name": "Food13"},
         {"name": "Food14"}, {"name": "Food15"}]},
      {"name": "Thrower", "components": [{"type": "HumanPatrolling", "Target": "Far", "Speed": 2, "Anim": "Thrower/Model"},
         {"type": "SphereCollider", "isTrigger": true, "radius": 0.3}],
       "children": [{"name": "Model", "components": [{"type": "Animator"}]},
         {"name": "Stone", "transform": {"position": [0.5, 1.5, 0]}, "components": [
           {"type": "SphereCollider", "isTrigger": true, "radius": 0.3},
           {"type": "StoneThrowgh", "enabled": false, "boy": "Thrower")" +
           stoneLinks + R"(}]}]},
      {"name": "Reach", "transform": {"position": [0, 0, 6]}, "components": [
         {"type": "SphereCollider", "isTrigger": true, "radius": 3},
         {"type": "CatchPlayer", )" +
           reachLinks + R"("Enemy": "Thrower", "Stone": "Thrower/Stone", "throwState": "throw"}]},
      {"name": "Far", "transform": {"position": [-50, 0, 0]}}]})";
}

// In reach the thrower stops and throws; 0.8 s later the stone leaves the hand, homes in and
// knocks the gull down whether it flies (it falls dead) or stands; from a prefab it finds the
// gull through the mission manager.
TEST_F(StoneThrowers, TheThrowerStopsThrowsAndKnocksTheGullDown) {
    for (bool airborne : {true, false}) {
        SCOPED_TRACE(airborne);
        load(throwerScene("[0, 0, 30]", airborne));
        auto& gull = *obj("Gull/Model").getComponent<Animator>();
        gull.setLayerWeight(1, airborne ? 1.0f : 0.0f);
        gull.setBool("walk", true);
        seconds(0.5);
        auto* walker = obj("Thrower").getComponent<HumanPatrolling>();
        EXPECT_TRUE(walker->moving);
        EXPECT_TRUE(obj("Thrower/Model").getComponent<Animator>()->getBool("Run"));
        obj("Gull").transform().setPosition({0, 0, 6});  // into the reach
        seconds(0.1);
        const Vec3 stoppedAt = obj("Thrower").transform().position();
        EXPECT_FALSE(walker->moving);
        EXPECT_FALSE(obj("Thrower/Model").getComponent<Animator>()->getBool("Run"));
        EXPECT_EQ(obj("Thrower/Model").getComponent<Animator>()->currentState(), "throw");
        const Vec3 toGull = glm::normalize(Vec3(0, 0, 6) - stoppedAt);
        EXPECT_GT(glm::dot(obj("Thrower").transform().forward(), toGull), 0.999f);  // faces the gull
        auto* stone = obj("Thrower/Stone").getComponent<StoneThrowgh>();
        EXPECT_TRUE(stone->enabled());
        Ref<GameObject> thrown(&obj("Thrower/Stone"));
        seconds(0.6);
        EXPECT_EQ(thrown->transform().parent(), &obj("Thrower").transform());  // still in hand
        seconds(1.2);
        EXPECT_FALSE(thrown->transform().parent());
        EXPECT_TRUE(stone->hit);
        EXPECT_TRUE(gull.getBool("death"));
        EXPECT_FALSE(gull.getBool("walk"));
        EXPECT_EQ(gull.getLayerWeight(1), 0.0f);
        EXPECT_EQ(obj("Gull").getComponent<flying>()->IsDead, airborne);
        EXPECT_EQ(obj("Gull").getComponent<flying>()->Nofly, airborne);
        EXPECT_FALSE(obj("Gull/Food13").activeSelf());
        EXPECT_FALSE(obj("Gull/Food15").activeSelf());
        EXPECT_TRUE(obj("Gull/c12").activeSelf());
        EXPECT_EQ(obj("Thrower").transform().position(), stoppedAt);
        seconds(1.1);
        EXPECT_FALSE(thrown);  // a second after the hit
    }
}

// People walk zone to zone: a marker re-targets them, a zone without one only turns them, the
// final zone stops them.
TEST_F(StoneThrowers, PeopleWalkWaypointToWaypoint) {
    load(R"({"objects": [
      {"name": "Kid", "components": [{"type": "HumanPatrolling", "Target": "A", "Speed": 5, "Anim": "Kid"},
         {"type": "Animator"}, {"type": "SphereCollider", "isTrigger": true, "radius": 0.2}]},
      {"name": "A", "tag": "WayPoint", "transform": {"position": [0, 0, 5]}, "components": [
         {"type": "SphereCollider", "isTrigger": true, "radius": 0.3}, {"type": "NextActivate", "Target": "B"},
         {"type": "EnableDisableObjects", "EnableObjects": ["Cake"]}]},
      {"name": "B", "tag": "WayPoint", "transform": {"position": [5, 0, 5]}, "components": [
         {"type": "SphereCollider", "isTrigger": true, "radius": 0.3}]},
      {"name": "C", "tag": "FinalWayPoint", "transform": {"position": [10, 0, 5]}, "components": [
         {"type": "SphereCollider", "isTrigger": true, "radius": 0.3}]},
      {"name": "Cake", "active": false}]})");
    auto* kid = obj("Kid").getComponent<HumanPatrolling>();
    auto* anim = obj("Kid").getComponent<Animator>();
    seconds(1.5);
    EXPECT_TRUE(obj("Cake").activeSelf());
    EXPECT_EQ(kid->Target.get(), &obj("B"));
    EXPECT_TRUE(anim->getBool("Run"));
    seconds(1.5);
    EXPECT_EQ(kid->Target.get(), &obj("B"));  // B has no marker: it stays the target
    EXPECT_TRUE(kid->moving);
    kid->Target = Ref<GameObject>(&obj("C"));
    seconds(1.5);
    EXPECT_FALSE(kid->moving);
    EXPECT_FALSE(anim->getBool("Run"));
}

// The contact dispatcher's friend: reached, it stops walking and starts following.
TEST_F(StoneThrowers, AReachedFriendStopsWalking) {
    load(R"({"objects": [
      {"name": "GameManager", "components": [{"type": "QuestManager", "enabled": false}]},
      {"name": "Gull", "components": [{"type": "CollideObject", "QuestM": "GameManager", "Friend": "Mate"}]},
      {"name": "Mate", "components": [{"type": "HumanPatrolling", "Target": "Gull"},
         {"type": "FollowTarget", "enabled": false, "target": "Gull"}]},
      {"name": "Ally", "tag": "Ally", "components": [{"type": "SphereCollider", "isTrigger": true}]}]})");
    frames(1);
    obj("Gull").getComponent<CollideObject>()->onTriggerEnter(*obj("Ally").getComponent<Collider>());
    auto* walk = obj("Mate").getComponent<HumanPatrolling>();
    EXPECT_FALSE(walk->moving);
    EXPECT_FALSE(walk->enabled());
    EXPECT_TRUE(obj("Mate").getComponent<FollowTarget>()->enabled());
}

}  // namespace
}  // namespace mw::test

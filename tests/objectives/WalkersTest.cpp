#include <string>

#include "flow/FlowTestScenes.h"
#include "objectives/AddForce.h"
#include "objectives/EnableDisableObjects.h"
#include "objectives/FishJumping.h"
#include "objectives/Target.h"
#include "objectives/patrolling.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioBackend.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"

namespace mw::test {

// A stand-in for the fun mode's fish catch: the walker only needs what FishInBeak gives.
class WalkerFishCatch : public Component, public FishInBeak {
    MW_COMPONENT(WalkerFishCatch)
  public:
    Ref<GameObject> FishModel;
    Ref<GameObject> FishModel_Child;
    Asset<AudioClip> FishCaughtSound;
    GameObject* fishModel() const override { return FishModel.get(); }
    GameObject* fishModelChild() const override { return FishModel_Child.get(); }
    const Asset<AudioClip>& fishCaughtSound() const override { return FishCaughtSound; }
};
void WalkerFishCatch::describe(Describe<WalkerFishCatch>& d) {
    d.field("FishModel", &WalkerFishCatch::FishModel)
        .field("FishModel_Child", &WalkerFishCatch::FishModel_Child)
        .field("FishCaughtSound", &WalkerFishCatch::FishCaughtSound);
}
MW_REGISTER(WalkerFishCatch)

namespace {

std::string point(const std::string& name, const std::string& pos) {
    return R"({"name": ")" + name + R"(", "transform": {"position": )" + pos + "}}";
}

// A zone of radius 0.5 with an optional marker and switch (each a JSON component or "").
std::string zone(const std::string& name, const std::string& tag, const std::string& pos,
                 const std::string& marker = "", const std::string& sw = "") {
    std::string comps = R"({"type": "SphereCollider", "isTrigger": true, "radius": 0.5})";
    if (!marker.empty()) comps += "," + marker;
    if (!sw.empty()) comps += "," + sw;
    return R"({"name": ")" + name + R"(", "tag": ")" + tag + R"(", "transform": {"position": )" + pos +
           R"(}, "components": [)" + comps + "]}";
}

class Walkers : public WorldTest {
  public:
    // The walker starts at the origin heading for WP (x = 6), which sends it on to End (z = 6).
    void route(const std::string& wpMarker, const std::string& endMarker, const std::string& extra = "",
               const std::string& walkerExtra = "") {
        load(R"({"objects": [
          {"name": "Walker", "components": [
            {"type": "patrolling", "Target": "WP", "Speed": 10, "Anim": "Walker", "walkBool": "walk"},
            {"type": "Animator"}, {"type": "AudioSource"},
            {"type": "SphereCollider", "isTrigger": true, "radius": 0.3})" +
             walkerExtra + R"(]},
          )" +
             zone("WP", "WayPoint", "[6, 0, 0]", wpMarker,
                  R"({"type": "EnableDisableObjects", "EnableObjects": ["Shown"]})") +
             "," +
             zone("End", "FinalWayPoint", "[6, 0, 6]", endMarker, R"({"type": "EnableDisableObjects"})") +
             "," + point("Next", "[0, 0, 6]") + R"(, {"name": "Shown", "active": false})" + extra + "]}");
        walker().Target = Ref<GameObject>(&obj("WP"));
    }
    patrolling& walker() { return *obj("Walker").getComponent<patrolling>(); }
    Vec3 at() { return obj("Walker").transform().position(); }
    int switched(const std::string& zone) { return obj(zone).getComponent<EnableDisableObjects>()->executed; }
};

TEST_F(Walkers, AStoppedWalkerStaysPut) {
    route(R"({"type": "NextActivate", "Target": "End"})", "");
    seconds(1);
    EXPECT_EQ(at(), Vec3(0.0f));  // moving is false until a flow sets it
}

// The walk: straight at the target, re-targeted and turned at the waypoint, stopped at the end
// with the marker's target kept for the next leg, each zone's switch run once.
TEST_F(Walkers, WalksTheRouteAndStopsAtTheFinalWaypoint) {
    route(R"({"type": "NextActivate", "Target": "End"})", R"({"type": "NextActivate", "Target": "Next"})");
    auto& anim = *obj("Walker").getComponent<Animator>();
    anim.setBool("Fly", true);
    walker().StartMoving();
    seconds(0.3);
    EXPECT_NEAR(at().x, 3.0f, 0.2f);  // 10 units a second along x
    EXPECT_TRUE(anim.getBool("walk"));
    EXPECT_NEAR(at().z, 0.0f, 1e-4f);
    seconds(2);
    EXPECT_FALSE(walker().moving);
    EXPECT_FALSE(anim.getBool("Fly"));
    EXPECT_FALSE(anim.getBool("walk"));
    EXPECT_EQ(walker().Target.get(), &obj("Next"));  // ready, not walking
    // It turns on entering a zone, not on its centre: from there it heads straight for End and
    // stops as it enters End's zone.
    EXPECT_LT(glm::length(at() - Vec3(6, 0, 6)), 0.85f);
    EXPECT_EQ(switched("WP"), 1);
    EXPECT_EQ(switched("End"), 1);
    EXPECT_TRUE(obj("Shown").activeSelf());
    EXPECT_GT(obj("Walker").transform().forward().z, 0.99f);  // turned at the waypoint
    const Vec3 stopped = at();
    seconds(0.5);
    EXPECT_EQ(at(), stopped);
    walker().StartMoving();  // a flow sends it on its next leg
    seconds(1);
    EXPECT_NEAR(at().x, 0.0f, 0.05f);
}

TEST_F(Walkers, AWaypointWithoutAMarkerKeepsTheTargetAndOnlyTurns) {
    route("", "");
    walker().StartMoving();
    seconds(1.5);
    EXPECT_EQ(walker().Target.get(), &obj("WP"));
    EXPECT_EQ(switched("WP"), 0);  // no marker: no switch either
    EXPECT_NEAR(at().x, 6.0f, 1e-3f);
    EXPECT_TRUE(walker().moving);  // on the point with nowhere to go, still "walking"
}

TEST_F(Walkers, EnteringAWaypointAgainRunsItsSwitchAgain) {
    route(R"({"type": "NextActivate"})", "");
    walker().StartMoving();
    seconds(1);
    walker().Target = Ref<GameObject>(&obj("Next"));
    seconds(1);  // out of the zone toward Next
    walker().Target = Ref<GameObject>(&obj("WP"));
    seconds(1.5);
    EXPECT_EQ(switched("WP"), 2);
}

TEST_F(Walkers, APickMarkerPutsTheFishInTheBeakAndStopsItsLeaps) {
    writeTone(contentDir, "sounds/catch.wav", "catch");
    audio::clearRecorded();
    route(R"({"type": "NextActivate", "Target": "End", "AllowPick": true})", "",
          R"(, {"name": "Fish", "components": [{"type": "FishJumping", "AllowRepeate": false}]},
             {"name": "FishInBeak", "active": false})",
          R"(, {"type": "WalkerFishCatch", "FishModel": "Fish", "FishModel_Child": "FishInBeak",
                "FishCaughtSound": "sounds/catch.wav"})");
    auto* leaps = obj("Fish").getComponent<FishJumping>();
    leaps->up = leaps->jump = true;  // caught mid-leap
    walker().StartMoving();
    seconds(1);
    EXPECT_FALSE(leaps->up || leaps->Down || leaps->jump);
    EXPECT_FALSE(obj("Fish").activeSelf());
    EXPECT_TRUE(obj("FishInBeak").activeSelf());
    ASSERT_EQ(audio::recordedPlays().size(), 1u);
    EXPECT_EQ(audio::recordedPlays()[0].clip, "sounds/catch.wav");
}

TEST_F(Walkers, TargetFacesTheLastActivePlayer) {
    load(R"({"objects": [
      {"name": "Sign", "components": [{"type": "Target"}]},
      {"name": "A", "tag": "Player", "transform": {"position": [0, 0, 5]}},
      {"name": "B", "tag": "Player", "transform": {"position": [5, 0, 0]}},
      {"name": "C", "tag": "Player", "active": false, "transform": {"position": [-5, 0, 0]}}]})");
    frames(1);
    EXPECT_EQ(obj("Sign").getComponent<Target>()->player.get(), &obj("B"));
    EXPECT_NEAR(obj("Sign").transform().forward().x, 1.0f, 1e-3f);
    obj("B").transform().setPosition({0, 5, 0});  // pitch too
    frames(1);
    EXPECT_NEAR(obj("Sign").transform().forward().y, 1.0f, 1e-3f);
}

TEST_F(Walkers, TargetWithNoActivePlayerNeverTurns) {
    load(R"({"objects": [{"name": "Sign", "components": [{"type": "Target"}]},
      {"name": "C", "tag": "Player", "active": false, "transform": {"position": [-5, 0, 0]}}]})");
    frames(2);
    EXPECT_FALSE(obj("Sign").getComponent<Target>()->player);
    EXPECT_NEAR(obj("Sign").transform().forward().z, 1.0f, 1e-6f);
}

// One push when first run; random pushes stay inside the scene's bounds and are kept.
TEST_F(Walkers, AddForcePushesOnceWithinItsBounds) {
    struct Row {
        Vec3 force;
        bool random;
    };
    for (const Row& r : {Row{{0, 0, 50}, false}, Row{{0, 0, 0}, true}, Row{{30, 0, 30}, true}}) {
        load(R"({"objects": [{"name": "Box", "components": [
          {"type": "BoxCollider"}, {"type": "Rigidbody", "useGravity": false},
          {"type": "AddForce", "RandomForce": )" +
             std::string(r.random ? "true" : "false") + R"(, "Force": [)" + std::to_string(r.force.x) +
             ",0," + std::to_string(r.force.z) + "]}]}]}");
        seconds(0.5);
        const auto* add = obj("Box").getComponent<AddForce>();
        const Vec3 v = obj("Box").getComponent<Rigidbody>()->velocity();
        if (!r.random) {
            EXPECT_NEAR(v.z, 50.0f * 0.02f, 0.05f);  // one fixed step of force on a 1 kg body
        } else {
            EXPECT_LE(std::abs(add->Force.x), r.force.x);
            EXPECT_LE(std::abs(add->Force.z), r.force.z);
            EXPECT_NEAR(v.x, add->Force.x * 0.02f, 0.05f);
        }
        if (r.force == Vec3(0.0f)) {
            EXPECT_EQ(v, Vec3(0.0f));
        }
    }
}

}  // namespace
}  // namespace mw::test

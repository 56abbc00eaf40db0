/*
 * Runs the seagull's components in small JSON scenes: model and skin, vehicles, the swap between
 * walking and flying, guides and markers, attacks, desktop keys and the start of a level. A test
 * typically loads a scene, calls a component or injects input, steps the world by frames or
 * seconds, then reads active flags and positions. Components are wired by object names in the
 * scene text, so renaming an object there also means changing the fields and obj() paths that use
 * it. The static choices in InappController outlive a scene, so tests set them before loading and
 * put them back afterwards.
 */
#include "kits/PlayerControllers.h"
#include "mission/QuestManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioBackend.h"
#include "platform/input/MovementJoystick.h"
#include "platform/input/VirtualControls.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "seagull/DesktopKeys.h"
#include "seagull/PlayerTriggerEvents.h"
#include "seagull/Pointer.h"
#include "seagull/SeagullActionController.h"
#include "seagull/Tranformation.h"
#include "seagull/VehicleCamera.h"
#include "seagull/dogsactive.h"
#include "seagull/flying.h"
#include "seagull/gameplay.h"
#include "support/TestWorld.h"
#include "wardrobe/InappController.h"

namespace mw::test {
namespace {

class SeagullParts : public WorldTest {};

TEST_F(SeagullParts, RigShowsTheSelectedModelWearingTheChosenSkin) {
    content("materials/Body.json", R"({"color": "#FFFFFF"})");
    content("textures/s0.png",
            readAll(std::string(MW_SOURCE_CONTENT_DIR) + "/textures/wardrobe/skin0_Orange.png"));
    content("textures/s3.png",
            readAll(std::string(MW_SOURCE_CONTENT_DIR) + "/textures/wardrobe/skin3_Green.png"));
    // Selects slot 3, the only one of the four holding the green texture, so picking any other
    // slot would show up in the texture comparison.
    InappController::count = 3;
    load(R"({"objects": [
      {"name": "Model", "active": false, "children": [{"name": "Body", "components": [{"type": "MeshRenderer", "mesh": "Sphere", "material": "materials/Body.json"}]}]},
      {"name": "Other", "components": [{"type": "MeshRenderer", "mesh": "Sphere", "material": "materials/Body.json"}]},
      {"name": "Manager", "components": [{"type": "dogsactive", "models": ["Model"],
        "PlayerTexture": ["textures/s0.png", "textures/s0.png", "textures/s0.png", "textures/s3.png"]}]}]})");
    frames(1);
    // Put back before the assertions, because a failing ASSERT leaves the test at once and would
    // hand the 3 on to later tests.
    InappController::count = 0;
    EXPECT_TRUE(obj("Model").activeSelf());
    auto* body = obj("Model/Body").getComponent<MeshRenderer>();
    auto* rig = obj("Manager").getComponent<dogsactive>();
    ASSERT_TRUE(body->sharedMaterial());
    EXPECT_EQ(body->sharedMaterial()->mainTexture(), rig->PlayerTexture[3].shared());
    // Other users of the material keep their look.
    EXPECT_FALSE(obj("Other").getComponent<MeshRenderer>()->sharedMaterial()->mainTexture());
}

class Vehicles : public WorldTest {
  public:
    void SetUp() override {
        // QuestManager is loaded disabled and the tests set its level and counters by hand. Only
        // MafiaCar has children named Pointer and ArrowObject; no field of the manager refers to
        // them.
        load(R"({"objects": [
          {"name": "Gull", "transform": {"position": [0, 2, 0]}},
          {"name": "Sticks"}, {"name": "Cams"}, {"name": "Walking"},
          {"name": "Drive", "active": false}, {"name": "WalkFromDrive", "active": false},
          {"name": "Fly"}, {"name": "Walk"}, {"name": "Rcc"}, {"name": "DrivingCam", "active": false,
           "components": [{"type": "VehicleCamera"}]},
          {"name": "MafiaCar", "transform": {"position": [10, 0.5, 20]},
           "children": [{"name": "Pointer"}, {"name": "ArrowObject", "active": false, "components": [{"type": "arrow"}]}]},
          {"name": "Manager", "components": [
            {"type": "QuestManager", "enabled": false},
            {"type": "dogsactive", "germanshepherds": "Gull", "joysticks": "Sticks", "cams": "Cams"},
            {"type": "Tranformation", "Fly": "Fly", "Walk": "Walk", "Drive": "Drive", "WalkFromDrive": "WalkFromDrive",
             "MainControl": "Walking", "rccCanvas": "Rcc", "drivingCam": "DrivingCam"},
            {"type": "PlayerTriggerEvents"}]}]})");
        // The start-up hiding of Walk and Rcc has to have happened before a test looks at them,
        // hence one frame here. The component pointer is borrowed from the loaded scene.
        frames(1);
        tr = obj("Manager").getComponent<Tranformation>();
    }
    Tranformation* tr = nullptr;
};

TEST_F(Vehicles, SittingInAndGettingOut) {
    EXPECT_FALSE(obj("Walk").activeSelf());  // hidden when first run
    EXPECT_FALSE(obj("Rcc").activeSelf());
    // Hands over the car as well as showing the control: sitInVehicle takes no argument and works
    // on the vehicle given here.
    tr->showDriveButton(Ref<GameObject>(obj("MafiaCar")));
    EXPECT_TRUE(obj("Drive").activeSelf());

    tr->sitInVehicle();
    EXPECT_TRUE(tr->driving);
    EXPECT_FALSE(obj("Gull").activeSelf());
    EXPECT_FALSE(obj("Sticks").activeSelf());
    EXPECT_FALSE(obj("MafiaCar/Pointer").activeSelf());
    EXPECT_TRUE(obj("DrivingCam").activeSelf());
    // The camera and the arrow are both taken from the car that was offered: the camera follows
    // the car itself, and the arrow is its ArrowObject child.
    EXPECT_EQ(obj("DrivingCam").getComponent<VehicleCamera>()->target.get(), &obj("MafiaCar"));
    EXPECT_EQ(tr->arrow.get(), &obj("MafiaCar/ArrowObject"));

    // Level 1's arrival at the mafia car takes the gull out: 6 along x, 1 along z, its own height.
    auto* q = obj("Manager").getComponent<QuestManager>();
    q->levelno = 1;
    obj("Manager").getComponent<PlayerTriggerEvents>()->carOnReachDestination(
        Ref<GameObject>(obj("MafiaCar")));
    EXPECT_EQ(q->counter, 1);
    EXPECT_FALSE(tr->driving);
    EXPECT_TRUE(obj("Gull").activeSelf());
    // The car stands at (10, 0.5, 20), so x is 10 + 6 = 16 and z is 20 + 1 = 21. The height stays
    // the gull's 2 and does not become the car's 0.5.
    EXPECT_EQ(obj("Gull").transform().position(), Vec3(16, 2, 21));
    EXPECT_TRUE(obj("Walking").activeSelf());
    EXPECT_FALSE(obj("DrivingCam").activeSelf());
}

TEST_F(Vehicles, GettingOutWithoutAVehicleOrArrowStaysPut) {
    // No showDriveButton call came first, so there is no vehicle to measure the exit point from.
    // The call has to cope with that and leave the gull where it was.
    tr->getOutOfVehicle();
    EXPECT_EQ(obj("Gull").transform().position(), Vec3(0, 2, 0));
    EXPECT_TRUE(obj("Fly").activeSelf());
}

TEST_F(Vehicles, TriggerEventsActOnlyInTheirLevels) {
    auto* q = obj("Manager").getComponent<QuestManager>();
    auto* ev = obj("Manager").getComponent<PlayerTriggerEvents>();
    q->levelno = 6;
    // The object passed is null, so in this case the "Car" text and the level alone decide. The
    // same call counts nothing in level 6 and one in level 1.
    ev->onCollision("Car", Ref<GameObject>());
    EXPECT_EQ(q->counter, 0);
    ev->verifyVehicle(Ref<GameObject>(obj("MafiaCar")));
    EXPECT_EQ(q->counter, 0);
    q->levelno = 1;
    ev->onCollision("Car", Ref<GameObject>());
    EXPECT_EQ(q->counter, 1);
    q->counter = 0;
    // One destination is left: the first pointNext uses it up (1 to 0) without counting, and only
    // the next call, with none left, raises the quest counter.
    q->destinations = 1;
    ev->pointNext();
    EXPECT_EQ(q->destinations, 0);
    EXPECT_EQ(q->counter, 0);
    ev->pointNext();
    EXPECT_EQ(q->counter, 1);
}

// The swap to the flying model and back: 0.2 s after the press, the walker and its controls go,
// the model of the model index comes 10 up with its camera, arrow and controls, and starts on
// the brake; back on foot the walker stands where the model was.
// A vehicle is offered to the gull on foot only: not to the soaring glider passing over it.
TEST_F(SeagullParts, TheDriveControlIsOfferedOnFootNotToTheGliderPassingLow) {
    load(R"({"objects": [
      {"name": "Drive", "active": false}, {"name": "WalkFromDrive", "active": false},
      {"name": "Manager", "components": [{"type": "Tranformation", "Drive": "Drive", "WalkFromDrive": "WalkFromDrive"}]},
      {"name": "Car", "transform": {"position": [0, 0, 0]}, "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [3, 2, 5]}, {"type": "DriveZone", "Manager": "Manager"}]},
      {"name": "Glider", "tag": "Player", "transform": {"position": [0, 0, 20]},
       "components": [{"type": "SphereCollider", "radius": 0.4}, {"type": "Rigidbody", "isKinematic": true}]}]})");
    frames(1);
    auto* tr = obj("Manager").getComponent<Tranformation>();
    // Soaring goes first because Drive starts hidden and must stay so; the second pass must then
    // show it. Each pass moves the glider into the 3 by 2 by 5 trigger around the origin and back
    // out to z = 20, so the second pass is a fresh entry and not a stay.
    for (bool soaring : {true, false}) {
        SCOPED_TRACE(soaring ? "soaring" : "on foot");
        tr->flying = soaring;
        obj("Glider").transform().setPosition({0, 0.5f, 0});
        seconds(0.1);
        EXPECT_EQ(obj("Drive").activeSelf(), !soaring);
        obj("Glider").transform().setPosition({0, 0, 20});
        seconds(0.1);
    }
}

TEST_F(SeagullParts, FlyingModelSwapsInAboveTheWalkerAndTheWalkerComesBackUnderIt) {
    load(R"({"objects": [
      {"name": "Gull", "transform": {"position": [4, 1, 2]}, "children": [{"name": "Particle"}]},
      {"name": "Sticks"}, {"name": "Cams"}, {"name": "Walking"}, {"name": "Fly"}, {"name": "Walk"},
      {"name": "Controls"}, {"name": "Cam0"},
      {"name": "Robo0", "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "PlayerControllers"}],
       "children": [{"name": "Particle"}, {"name": "Arrow", "active": false}, {"name": "CamRot", "active": false}]},
      {"name": "Manager", "components": [
        {"type": "QuestManager", "enabled": false},
        {"type": "dogsactive", "germanshepherds": "Gull", "joysticks": "Sticks", "cams": "Cams"},
        {"type": "Tranformation", "Fly": "Fly", "Walk": "Walk", "MainControl": "Walking",
         "flyingCtrlCanvas": "Controls", "flyingRobo": ["Robo0"], "Cameras": ["Cam0"]}]}]})");
    frames(1);
    auto* tr = obj("Manager").getComponent<Tranformation>();
    EXPECT_FALSE(obj("Robo0").activeSelf());  // hidden when first run
    EXPECT_FALSE(obj("Controls").activeSelf());
    EXPECT_FALSE(obj("Walk").activeSelf());
    tr->flySetting();
    seconds(0.1);
    EXPECT_TRUE(obj("Gull").activeSelf());  // the swap waits 0.2 s
    // Brings the total to 0.25 s, just past the 0.2 s delay, while the check before it fell at 0.1
    // s.
    seconds(0.15);
    EXPECT_FALSE(obj("Gull").activeSelf());
    for (const char* gone : {"Sticks", "Cams", "Walking", "Fly"})
        EXPECT_FALSE(obj(gone).activeSelf()) << gone;
    for (const char* shown : {"Robo0", "Cam0", "Controls", "Walk", "Robo0/Arrow"})
        EXPECT_TRUE(obj(shown).activeSelf()) << shown;
    EXPECT_FALSE(obj("Gull/Particle").activeSelf());
    // The walker stood at (4, 1, 2), and 10 more in height gives (4, 11, 2).
    EXPECT_EQ(obj("Robo0").transform().position(), Vec3(4, 11, 2));
    EXPECT_TRUE(obj("Robo0").getComponent<PlayerControllers>()->braking);
    EXPECT_TRUE(tr->flying);

    // The look-around camera: 2 s on, 2 s shown.
    tr->RotCamSwitch();
    // The extra 0.05 s puts this check just after the camera appears at 2 s. The next one, at 4.05
    // s, falls just after it goes at 4 s.
    seconds(2.05);
    EXPECT_TRUE(obj("Robo0/CamRot").activeSelf());
    seconds(2.0);
    EXPECT_FALSE(obj("Robo0/CamRot").activeSelf());

    // Far from where the walker was left, so the position checked later can only have come from
    // the model.
    obj("Robo0").transform().setPosition({30, 8, -5});
    tr->walkSetting();
    frames(1);
    // The body is held on all axes while the swap back is pending. The constraints must be lifted
    // again afterwards, or the model would be stuck on its next flight.
    EXPECT_EQ(obj("Robo0").getComponent<Rigidbody>()->constraints, RigidbodyConstraints::FreezeAll);
    seconds(0.25);
    EXPECT_EQ(obj("Robo0").getComponent<Rigidbody>()->constraints, RigidbodyConstraints::None);
    EXPECT_TRUE(obj("Gull").activeSelf());
    EXPECT_EQ(obj("Gull").transform().position(), Vec3(30, 8, -5));
    for (const char* gone : {"Robo0", "Cam0", "Controls", "Walk"})
        EXPECT_FALSE(obj(gone).activeSelf()) << gone;
    for (const char* shown : {"Sticks", "Cams", "Walking", "Fly"})
        EXPECT_TRUE(obj(shown).activeSelf()) << shown;
    EXPECT_FALSE(tr->flying);
    tr->RotCamSwitch();  // on foot it shows nothing
    // Longer than the 2 s delay, so a camera that was merely late would be caught.
    seconds(2.1);
    EXPECT_FALSE(obj("Robo0/CamRot").activeSelf());
    // Taken out again, whatever the brake was left at, it starts slow.
    tr->flySetting();
    seconds(0.25);
    EXPECT_TRUE(obj("Robo0").getComponent<PlayerControllers>()->braking);
}

TEST_F(SeagullParts, PointerHeadsForTheFinalPositionThenAlternates) {
    load(
        R"({"objects": [{"name": "P", "components": [{"type": "Pointer", "initPosition": [0, 0, 0], "finalPosition": [0, 1, 0]}]}]})");
    auto* p = obj("P").getComponent<Pointer>();
    // The checks at 0.45 s and 0.55 s lie on either side of the first reset, and the one at 1.05 s
    // comes after the second.
    seconds(0.45);
    EXPECT_EQ(p->temp, Vec3(0, 1, 0));
    EXPECT_GT(obj("P").transform().localPosition().y, 0);
    seconds(0.1);  // first reset: isUp was false, so back down
    EXPECT_EQ(p->temp, Vec3(0, 0, 0));
    // isUp holds the direction the next reset will take, not the current one: it is true here
    // while the target is the lower point, and the following reset heads up to (0, 1, 0).
    EXPECT_TRUE(p->isUp);
    seconds(0.5);
    EXPECT_EQ(p->temp, Vec3(0, 1, 0));
}

// The guide of a level with many goals of a kind: over the nearest one left, on to the next when
// it is taken, then to what comes after them, and gone when nothing is left.
TEST_F(SeagullParts, GoalGuideMovesFromGoalToGoalUntilNoneIsLeft) {
    load(R"({"objects": [
      {"name": "Gull", "tag": "Player", "transform": {"position": [0, 0, 0]}},
      {"name": "Zone", "children": [
        {"name": "Worm", "transform": {"position": [10, 0, 0]}},
        {"name": "Worm", "transform": {"position": [2, 0, 0]}},
        {"name": "Nest", "transform": {"position": [0, 0, 30]}},
        {"name": "Guide", "components": [{"type": "GoalGuide", "goalNames": ["Worm", "Nest"], "height": 1}],
         "children": [{"name": "Pointer"}]}]}]})");
    auto& zone = obj("Zone").transform();
    // Both worms have the same name, so they are fetched by child index: child 0 stands at x = 10,
    // child 1 at x = 2.
    GameObject& far = zone.child(0)->gameObject();
    GameObject& near = zone.child(1)->gameObject();
    GameObject& guide = obj("Zone/Guide");
    frames(1);
    // The gull is at the origin, so the worm at x = 2 is nearer than the one at 10. The guide's
    // height of 1 is added to the goal's own 0.
    EXPECT_EQ(guide.transform().position(), Vec3(2, 1, 0));
    near.setActive(false);  // eaten
    frames(1);
    EXPECT_EQ(guide.transform().position(), Vec3(10, 1, 0));
    EXPECT_TRUE(obj("Zone/Guide/Pointer").activeSelf());
    // One worm was switched off and this one is destroyed; the guide must treat both as taken. The
    // reference far is dead from here on.
    world.destroy(far);
    frames(1);
    EXPECT_EQ(guide.transform().position(), Vec3(0, 1, 30));  // then the nest
    obj("Zone/Nest").setActive(false);
    frames(1);
    EXPECT_FALSE(obj("Zone/Guide/Pointer").activeSelf());
}

TEST_F(SeagullParts, AttackGroundPlaysTheStateFlightSetsTheTrigger) {
    load(R"({"objects": [{"name": "Gull", "components": [{"type": "Animator"},
      {"type": "SeagullActionController", "attackAnim": "peck", "anim": {"path": "Gull", "component": "Animator"}}]}]})");
    auto* a = obj("Gull").getComponent<Animator>();
    auto* c = obj("Gull").getComponent<SeagullActionController>();
    // The weight of animator layer 1 decides which way an attack goes. Here it has not been
    // raised, so the state named by attackAnim is played directly and the trigger stays unset.
    c->Attack();
    EXPECT_EQ(a->currentState(), "peck");
    EXPECT_FALSE(a->getTrigger("attack"));
    // Moves the animator off "peck", so that a state wrongly played by the second attack would be
    // noticed.
    a->play("idle");
    // A weight of 1 on this layer marks flight; the rig test below finds the same value while the
    // gull is flying.
    a->setLayerWeight(1, 1);
    c->Attack();
    EXPECT_EQ(a->currentState(), "idle");
    EXPECT_TRUE(a->getTrigger("attack"));
}

TEST_F(SeagullParts, DesktopKeysOneKeyOnTwoControlsPressesOnlyTheShownOne) {
    load(R"({"objects": [
      {"name": "Counter", "components": [{"type": "Pointer"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "On", "components": [{"type": "RectTransform"}, {"type": "Button", "onClick": [
           {"target": "Canvas/Off", "component": "GameObject", "op": "SetActive", "arg": true},
           {"target": "Canvas/On", "component": "GameObject", "op": "SetActive", "arg": false}]}]},
        {"name": "Off", "active": false, "components": [{"type": "RectTransform"}, {"type": "Button", "onClick": [
           {"target": "Canvas/On", "component": "GameObject", "op": "SetActive", "arg": true},
           {"target": "Canvas/Off", "component": "GameObject", "op": "SetActive", "arg": false}]}]},
        {"name": "Hold", "components": [{"type": "VirtualButton",
           "onPress": [{"target": "Counter", "component": "GameObject", "op": "SetActive", "arg": false}],
           "onRelease": [{"target": "Counter", "component": "GameObject", "op": "SetActive", "arg": true}]}]}]},
      {"name": "Keys", "components": [{"type": "DesktopKeys",
        "bindings": [{"key": "space", "control": "Canvas/On"}, {"key": "space", "control": "Canvas/Off"},
                     {"key": "q", "control": "Canvas/Hold"}],
        "axes": [{"axis": "Horizontal", "negative": "a", "positive": "d"}]}]}]})");
    auto press = [&](const char* key, bool down) {
        Input::injectKey(key, down);
        frames(1);
    };
    // On hides itself and shows Off, and Off does the reverse. If one press reached both, On would
    // show Off, Off would then show On again, and the scene would look untouched. The swap is
    // visible only when a press stops at the control that was shown as it began.
    press("space", true);
    press("space", false);
    EXPECT_FALSE(obj("Canvas/On").activeSelf());
    EXPECT_TRUE(obj("Canvas/Off").activeSelf());
    press("space", true);
    press("space", false);
    EXPECT_TRUE(obj("Canvas/On").activeSelf());

    press("q", true);
    // Counter works upside down here: the Hold button's press switches it off and its release
    // switches it on.
    EXPECT_FALSE(obj("Counter").activeSelf());
    obj("Canvas/Hold").setActive(false);  // hidden while held: the release still arrives
    press("q", false);
    EXPECT_TRUE(obj("Counter").activeSelf());

    Input::injectKey("d", true);
    frames(2);
    // The axis entry names no control: d is its positive key and drives the virtual axis directly
    // to 1.
    EXPECT_EQ(VirtualControls::getAxis("Horizontal"), 1.0f);
    Input::injectKey("d", false);
}

// The real rig prefab on flat ground: the gull wears the wardrobe's gadget, the camera trails
// it, and the flight controls work on it.
TEST_F(SeagullParts, PlayerRigWearsTheGadgetAndFliesWithTheCameraBehind) {
    // The prefab and its assets come from the real content folder, so this test also depends on
    // the object names inside PlayerRig.
    world.contentDir = MW_SOURCE_CONTENT_DIR;
    Prefs::setInt("Tutorial", 1);
    Prefs::setInt("Bell", 1);
    // Set before the scene loads so that the rig starts with the Bell as the chosen gadget.
    InappController::gadgetType = InappController::GadgetType::Bell;
    ASSERT_TRUE(world.loadSceneFromText(R"({"objects": [
      {"name": "Ground", "transform": {"position": [0, -0.5, 0], "scale": [200, 1, 200]}, "components": [{"type": "BoxCollider"}]},
      {"prefab": "PlayerRig", "name": "PlayerRig", "transform": {"position": [0, 0.7, 0]}}]})"));
    seconds(1);
    // Put back with no frame run before the checks, so the rig still shows what it picked under
    // Bell.
    InappController::gadgetType = InappController::GadgetType::Cap;
    EXPECT_TRUE(obj("PlayerRig/germanshepherds/Seagull/Bell").activeSelf());
    EXPECT_FALSE(obj("PlayerRig/germanshepherds/Seagull/Cap").activeSelf());

    GameObject& gull = obj("PlayerRig/germanshepherds");
    const Vec3 cam = obj("PlayerRig/MainCam").transform().position();
    EXPECT_LT(cam.z, gull.transform().position().z);
    EXPECT_GT(cam.y, gull.transform().position().y);

    // Walking plays the walk loop; take-off swaps it for the flight loop.
    auto* stick = gull.getComponent<MovementJoystick>();
    ASSERT_EQ(stick, nullptr);  // the HUD carries the stick; move the gull by hand here
    for (int i = 0; i < 30; ++i) {
        // Thirty steps of 0.05 add up to 1.5 along z. The walk sound has to follow from this
        // movement, since no stick input is involved.
        gull.getComponent<CharacterMover>()->move(Vec3(0, 0, 0.05f));
        frames(1);
    }
    EXPECT_TRUE(obj("PlayerRig/germanshepherds/WalkSound").activeSelf());
    // With no more moves, 0.2 s of standing still is enough for the walk loop to stop.
    seconds(0.2);
    EXPECT_FALSE(obj("PlayerRig/germanshepherds/WalkSound").activeSelf());

    auto* fly = gull.getComponent<flying>();
    fly->flyingin();
    EXPECT_TRUE(obj("PlayerRig/germanshepherds/FlySound").activeSelf());
    fly->ups();
    seconds(1);
    // Ends the climb but not the flight: flying_status must still be true, and only FlyOFF brings
    // the gull down again.
    fly->stop();
    EXPECT_TRUE(fly->flying_status);
    EXPECT_GT(gull.transform().position().y, 5);
    // The animator sits on the first child, the visible model, and not on the object that moves.
    EXPECT_EQ(gull.transform().child(0)->gameObject().getComponent<Animator>()->getLayerWeight(1), 1.0f);
    fly->FlyOFF();
    seconds(2);
    EXPECT_FALSE(fly->flying_status);
    EXPECT_LT(gull.transform().position().y, 1);
}

TEST_F(SeagullParts, MarkersFollowTheirTargetsAndFaceTheCamera) {
    load(R"({"objects": [
      {"name": "Cam", "transform": {"position": [10, 8, 0]}, "components": [{"type": "Camera"}]},
      {"name": "Boat", "transform": {"position": [3, 0, 4]}},
      {"name": "Icon", "transform": {"position": [0, 50, 0]}, "components": [{"type": "MinimapMark", "target": "Boat"}]},
      {"name": "Lost", "components": [{"type": "MinimapMark"}]},
      {"name": "Label", "transform": {"position": [0, 2, 0]}, "components": [{"type": "LookAtCam", "cameraToLookAt": {"path": "Cam", "component": "Camera"}}]},
      {"name": "Arrow", "components": [{"type": "arrow", "destination": "Boat"}]}]})");
    frames(1);
    // Moved after a first frame has run, so a marker that read its target only once at the start
    // would fail.
    obj("Boat").transform().setPosition(Vec3(-5, 3, 7));
    frames(1);
    // The icon takes x and z from the boat but keeps its own height of 50 and ignores the boat's
    // 3.
    EXPECT_EQ(obj("Icon").transform().position(), Vec3(-5, 50, 7));
    EXPECT_TRUE(logged("Please give a target to minimap mark script"));
    // Level, and turned away from the camera by half a turn: its back faces the camera.
    const Vec3 f = obj("Label").transform().forward();
    EXPECT_NEAR(f.y, 0, 1e-4);
    // The label is at (0, 2, 0) and the camera at (10, 8, 0). Without the height difference the
    // camera lies towards +x, so the label's forward is (-1, 0, 0).
    EXPECT_NEAR(f.x, -1, 1e-4);
    // The arrow stands at the origin, so the boat's position is also the direction to it. A dot
    // product of 1 between unit vectors means they point the same way.
    const Vec3 toBoat = glm::normalize(Vec3(-5, 3, 7));
    EXPECT_NEAR(glm::dot(obj("Arrow").transform().forward(), toBoat), 1, 1e-4);
}

TEST_F(SeagullParts, PlayLevelClicksThenLoadsTheLevelMap) {
    content("scenes/CrazyLevelScene.json", R"({"objects": []})");
    content("sounds/touch.wav", readAll(std::string(MW_SOURCE_CONTENT_DIR) + "/sounds/click.wav"));
    load(R"({"objects": [{"name": "Select", "components": [{"type": "AudioSource"},
      {"type": "gameplay", "sound_touch": "sounds/touch.wav"}]}]})");
    // Half speed shows that the wait before loading runs on game time: 0.9 s gives 0.45 s and is
    // too short, while 1.1 s in all gives 0.55 s and is enough.
    world.setTimeScale(0.5f);
    obj("Select").getComponent<gameplay>()->playlevel();
    // Checked before any time passes, so the click has to be started by playlevel itself and not
    // by a later update.
    ASSERT_FALSE(audio::recordedPlays().empty());
    EXPECT_FLOAT_EQ(audio::recordedPlays().back().volume, 0.7f);
    seconds(0.9);  // 0.45 s of game time
    EXPECT_NE(world.sceneName(), "CrazyLevelScene");
    seconds(0.2);
    EXPECT_EQ(world.sceneName(), "CrazyLevelScene");
    // The slowed clock must not carry over into the level: the scale is back at 1 once the new
    // scene is in.
    EXPECT_EQ(world.timeScale(), 1.0f);
}

}  // namespace
}  // namespace mw::test

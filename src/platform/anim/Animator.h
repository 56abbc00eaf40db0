#pragma once

// Animators without a state graph: named parameters, states played directly by name
// (clip names are state names), layer weights, IK goals handed to the object's
// components in an IK pass, and either keyframed clips of the object's model (a MeshRenderer
// with a glTF model on the same object) or procedural poses from a rig file.
//
// Keyframed poses: each layer plays one state; a new state fades in over `fade` seconds from
// the pose the layer had. Layer 0 poses every bone; a higher layer replaces, by its weight, the
// bones its mask names (all bones without a mask). Model clips loop when `loopStates` names them.
//
// Triggers: a trigger stays set until consumeTrigger(name) takes it (the first caller
// gets true, later ones false) or, untaken, until the end of the frame after the one
// it was set in, so every component gets one full update in which to see it.
//
// A state without a clip has no length and never ends. A non-looping clip's state
// holds its last pose: currentState() keeps naming it, normalizedTime() reads 1 and
// isPlaying() turns false.

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/PoseRig.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace mw {

MW_ENUM(IKGoal, LeftFoot, RightFoot, LeftHand, RightHand)

class Model;
class Transform;

// The bones a layer poses, by node name.
struct AnimatorLayerMask {
    MW_RECORD(AnimatorLayerMask)
    int layer = 1;
    std::vector<std::string> bones;
};

// While bool parameter `bool` is true, layer `layer` plays `state`; when it turns false, the
// layer goes back to its resting state (defaultState, or layerStates for layers above 0). A
// state played by name in between is left alone until it is over or the bool changes.
struct AnimatorBoolState {
    MW_RECORD(AnimatorBoolState)
    std::string whenBool;  // "bool" in files
    std::string state;
    int layer = 0;
};

// Calls operation `op` on the animator object's components when state `state` passes `time`
// seconds (each loop of a looping clip).
struct AnimatorEvent {
    MW_RECORD(AnimatorEvent)
    std::string state;
    float time = 0;
    std::string op;
};

// A camera's view for the animation pass: its frustum planes (inside: dot >= 0) and place.
struct AnimView {
    std::array<Vec4, 6> planes;
    Vec3 position;
};

class Animator : public Component {
    MW_COMPONENT(Animator)
  public:
    // ---- scene settings ----
    std::string controller;  // kept for the content's sake; there is no state graph
    Asset<PoseRig> rig;
    std::vector<Asset<AnimationClip>> clips;
    std::string defaultState;  // played on layer 0 when the animator wakes
    int layerCount = 2;
    float speed = 1;
    bool applyRootMotion = false;
    std::vector<std::string> layerStates;  // played on layers 1.. when the animator wakes
    std::vector<std::string> loopStates;   // model clips that loop
    std::vector<AnimatorLayerMask> masks;
    std::vector<AnimatorEvent> events;
    std::vector<AnimatorBoolState> boolStates;
    static constexpr float kDefaultFade = 0.15f;

    // ---- parameters ----
    void setBool(const std::string& name, bool v) { bools_[name] = v; }
    bool getBool(const std::string& name) const;
    void setInteger(const std::string& name, int v) { ints_[name] = v; }
    int getInteger(const std::string& name) const;
    void setFloat(const std::string& name, float v) { floats_[name] = v; }
    float getFloat(const std::string& name) const;
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name) { triggers_.erase(name); }
    bool getTrigger(const std::string& name) const { return triggers_.count(name) > 0; }
    // True once per setTrigger: takes the trigger.
    bool consumeTrigger(const std::string& name);

    // ---- states ----
    // Plays `state` on `layer`, fading in from the layer's last pose over `fade` seconds.
    void play(const std::string& state, int layer = 0) { play(state, kDefaultFade, layer); }
    void play(const std::string& state, float fade, int layer = 0);
    const std::string& currentState(int layer = 0) const;
    // The state plays on some layer and, if its clip does not loop, has not reached its end.
    bool isPlaying(const std::string& state) const;
    float stateTime(int layer = 0) const;       // seconds of animator time in the state
    float stateLength(int layer = 0) const;     // the clip's length, 0 without a clip
    float normalizedTime(int layer = 0) const;  // 0..1, counting on past 1 for looping clips
    bool stateEnded(int layer = 0) const;
    const AnimationClip* findClip(const std::string& name) const;

    // ---- layers ----
    void setLayerWeight(int layer, float w);
    float getLayerWeight(int layer) const;

    // ---- IK goals ----
    void setLookAtPosition(Vec3 p) { lookAtPosition_ = p; }
    Vec3 lookAtPosition() const { return lookAtPosition_; }
    void setLookAtWeight(float w) { lookAtWeight_ = clamp01(w); }
    float lookAtWeight() const { return lookAtWeight_; }
    void setIKPosition(IKGoal g, Vec3 p);
    Vec3 getIKPosition(IKGoal g) const;
    void setIKPositionWeight(IKGoal g, float w);
    float getIKPositionWeight(IKGoal g) const;
    void setIKRotation(IKGoal g, Quat q);
    Quat getIKRotation(IKGoal g) const;
    void setIKRotationWeight(IKGoal g, float w);
    float getIKRotationWeight(IKGoal g) const;

    // Scene operations.
    void Play(std::string state) { play(state, 0); }
    void SetTrigger(std::string name) { setTrigger(name); }
    void ResetTrigger(std::string name) { resetTrigger(name); }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    friend class AnimationSystem;
    struct Layer {
        std::string state;
        const AnimationClip* clip = nullptr;
        float time = 0;
        float weight = 0;
        int64_t playedFrame = -1;
        bool playedByName = false;  // played since the bool states last looked
        bool loop = false;
        // The state faded out of, frozen where it was left.
        const AnimationClip* fromClip = nullptr;
        float fromTime = 0;
        float fade = 0, faded = 0;
        bool fromPose = false;  // fading from the layer's own last pose (no clip to sample)
        // Some bone's pose from this layer was not worked out in the last pass (out of view, or
        // covered by a layer above): its last pose is brought up to date when a fade needs it.
        bool lastStale = false;
    };
    struct Bone {
        Transform* t = nullptr;
        Ref<GameObject> go;
        Vec3 restT{0.0f}, restS{1.0f};
        Quat restR{1.0f, 0.0f, 0.0f, 0.0f};
        std::vector<uint8_t> inLayer;  // per layer: 1 when its mask names the bone
        // Per layer: the pose it last gave (the start of a fade).
        std::vector<Vec3> lastT, lastS;
        std::vector<Quat> lastR;
    };
    struct IKTarget {
        Vec3 position{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float positionWeight = 0;
        float rotationWeight = 0;
    };
    struct PartState {
        const PosePart* def = nullptr;  // null: the look-at part with no motions of its own
        std::string path;
        Ref<GameObject> go;
        bool warned = false;
        bool posed = false;
        Vec3 restPosition{0.0f};
        Quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
        std::vector<float> influence;
    };

    Layer* layerForWrite(int layer, const char* what);
    const Layer* layerForRead(int layer) const;
    const IKTarget* goal(IKGoal g) const;
    IKTarget* goal(IKGoal g);

    // Run by AnimationSystem once per frame.
    void advance(float dt);
    void runIKPass();
    void applyPose(float dt);
    void bindRig();
    bool motionActive(const PoseMotion& m) const;
    void expireTriggers(int64_t frame);
    bool clipLoops(const AnimationClip* c) const;
    void applyBoolStates();
    const std::string& restingState(int layer) const;
    std::unordered_map<std::string, bool> lastBools_;
    void bindModel();
    // Binds the model when it changed; false when no clip in play has keyframes to pose.
    bool clipsToPose();
    void applyClips();
    void fireEvents(const Layer& l, float from, float to);
    struct Trs {
        Vec3 t;
        Quat r;
        Vec3 s;
    };
    // A clip's tracks by bone, and where each track was last sampled.
    struct ClipBinding {
        std::vector<std::array<int, 3>> tracks;  // per bone: translation, rotation, scale (-1: none)
        std::vector<uint8_t> moves;              // per bone: 1 when the clip has a track for it
        std::vector<uint32_t> cursors;           // per track
        std::vector<uint8_t> still;              // per track: 1 when every key holds one value
    };
    ClipBinding* binding(const AnimationClip* clip);
    Trs sampleBone(size_t bone, const AnimationClip* clip, ClipBinding* cb, float time, const Trs& base);
    // Layer `li`'s own pose of bone `b` (its state, faded in from where it was).
    struct LayerSample {
        ClipBinding* clip = nullptr;
        ClipBinding* from = nullptr;
        float time = 0, fromTime = 0;
    };
    Trs layerPose(size_t b, size_t li, const LayerSample& ls);
    LayerSample layerSample(size_t li);
    bool layerApplies(const Bone& bone, size_t li) const;
    // The pose a layer last gave, brought up to date for a layer that was not posed (see play()).
    void refreshLastPose(size_t li);
    // Whether a camera may see the model (or its shadow) this frame.
    bool inView(const std::vector<AnimView>& views) const;

    std::unordered_map<std::string, bool> bools_;
    std::unordered_map<std::string, int> ints_;
    std::unordered_map<std::string, float> floats_;
    std::unordered_map<std::string, int64_t> triggers_;  // name -> frame it was set in
    std::vector<Layer> layers_;
    std::array<IKTarget, 4> ik_{};
    std::set<std::string> warnedEvents_;  // event operations no component has, reported once
    Vec3 lookAtPosition_{0.0f};
    float lookAtWeight_ = 0;
    const PoseRig* boundRig_ = nullptr;
    std::vector<PartState> parts_;
    int lookAtIndex_ = -1;
    float poseTime_ = 0;
    const Model* boundModel_ = nullptr;
    std::vector<Bone> bones_;
    std::unordered_map<std::string, size_t> boneIndex_;
    std::unordered_map<const AnimationClip*, ClipBinding> trackMap_;
    std::vector<LayerSample> samples_;      // per layer, for the pass in progress
    std::vector<uint8_t> applies_;          // per layer: it poses the bone in hand
    Vec3 boundsLo_{0.0f}, boundsHi_{0.0f};  // the model at rest, in the object's space
    // A layer fading from its own last pose depends on every frame's pose: it is always posed.
    bool fadingFromLastPose() const;
};

// The animation pass: after all updates, advances every acting animator, calls
// onAnimatorIK on its object's components and poses the rig's parts; at the end of the
// frame, lets untaken triggers lapse.
//
// A model's keyframed bones are posed only while a camera may see it: inside a camera's view
// widened by a margin (for the camera's own motion and the model's shadow), or near a camera.
// After lateUpdate, before anything draws, the ones left out are looked at again, so a model a
// camera turned to or cut to that frame is posed in it. With no camera, every model is posed.
class AnimationSystem : public Subsystem {
  public:
    explicit AnimationSystem(World& w) : world_(w) {}
    void afterUpdate() override;
    void beforeRender() override;
    void endFrame() override;

    // Kept by the components: acting animators, every live animator (for trigger expiry),
    // and objects that follow bones.
    Registry<Animator> acting;
    Registry<Animator> live;
    Registry<class AttachToBone> attachments;

    // Models whose clips the last pass posed, and left out (for the bench and tests).
    int posedModels = 0, culledModels = 0;

  private:
    bool gatherViews();
    World& world_;
    std::vector<AnimView> views_;
    std::vector<Animator*> culled_;
};

}  // namespace mw

/*
 * Times named states on layers and turns them into poses, by procedural rig motions and by
 * keyframed clips. play() records what a layer leaves and enters; once a frame
 * AnimationSystem::afterUpdate() advances the times, runs the IK callbacks, poses the rig and then
 * the clips, in that order. Models out of view keep their timing but skip the clip posing, and
 * beforeRender() makes up for those a moved camera now sees. The last pose kept per bone and layer
 * links these steps: fades from clipless states start from it, and lastStale marks it as out of
 * date.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AttachToBone.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderRegistry.h"

namespace mw {

void Animator::describe(Describe<Animator>& d) {
    d.field("controller", &Animator::controller)
        .field("rig", &Animator::rig)
        .field("clips", &Animator::clips)
        .field("defaultState", &Animator::defaultState)
        .field("layerCount", &Animator::layerCount)
        .field("speed", &Animator::speed)
        .field("applyRootMotion", &Animator::applyRootMotion)
        .field("layerStates", &Animator::layerStates)
        .field("loopStates", &Animator::loopStates)
        .field("masks", &Animator::masks)
        .field("events", &Animator::events)
        .field("boolStates", &Animator::boolStates)
        .op("Play", &Animator::Play)
        .op("SetTrigger", &Animator::SetTrigger)
        .op("ResetTrigger", &Animator::ResetTrigger);
}
MW_REGISTER(Animator)

void AnimatorLayerMask::describe(Describe<AnimatorLayerMask>& d) {
    d.field("layer", &AnimatorLayerMask::layer).field("bones", &AnimatorLayerMask::bones);
}
void AnimatorBoolState::describe(Describe<AnimatorBoolState>& d) {
    d.field("bool", &AnimatorBoolState::whenBool)
        .field("state", &AnimatorBoolState::state)
        .field("layer", &AnimatorBoolState::layer);
}
void AnimatorEvent::describe(Describe<AnimatorEvent>& d) {
    d.field("state", &AnimatorEvent::state)
        .field("time", &AnimatorEvent::time)
        .field("op", &AnimatorEvent::op);
}

namespace {
// Lets the getters that return a reference answer "no state" without referring to a temporary.
const std::string kNoState;
}

// ---- parameters ------------------------------------------------------------------------

bool Animator::getBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

int Animator::getInteger(const std::string& name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

float Animator::getFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

// The stamp is the frame of setting, which expireTriggers() compares with the current one. Setting
// a waiting trigger again renews its stamp.
void Animator::setTrigger(const std::string& name) {
    World* w = World::currentOrNull();
    triggers_[name] = w ? w->frameCount() : 0;
}

// The erase both tests and clears, so one setting is consumed once.
bool Animator::consumeTrigger(const std::string& name) {
    return triggers_.erase(name) > 0;
}

// A trigger set in frame 10 survives the end of frame 10, since 10 < 10 is false, and goes at the
// end of frame 11. A reader that ran before the setter thus still gets its turn in the next frame.
void Animator::expireTriggers(int64_t frame) {
    std::erase_if(triggers_, [frame](const auto& t) { return t.second < frame; });
}

// ---- layers and states -----------------------------------------------------------------

Animator::Layer* Animator::layerForWrite(int layer, const char* what) {
    // The check is against layerCount, the declared number, and not against the layers made so
    // far, which may be fewer.
    if (layer < 0 || layer >= layerCount) {
        logError(std::string("Animator on \"") + gameObject().path() + "\": " + what + " on layer " +
                 std::to_string(layer) + ", which it does not have (layerCount " +
                 std::to_string(layerCount) + ")");
        return nullptr;
    }
    // Layers are made on first write, along with those below them: a first write to layer 2 on an
    // empty animator adds layer 0 with weight 1 and layers 1 and 2 with weight 0. An upper layer
    // therefore stays invisible in the pose until its weight is raised.
    while (static_cast<int>(layers_.size()) <= layer) {
        Layer l;
        l.weight = layers_.empty() ? 1.0f : 0.0f;  // the base layer counts fully
        layers_.push_back(l);
    }
    return &layers_[static_cast<size_t>(layer)];
}

// Reading never creates a layer. One that is valid but not yet written gives null, and the getters
// turn that into their defaults.
const Animator::Layer* Animator::layerForRead(int layer) const {
    if (layer < 0 || layer >= layerCount || layer >= static_cast<int>(layers_.size())) return nullptr;
    return &layers_[static_cast<size_t>(layer)];
}

// The animator's own list is searched first, so its clip hides one of the same name in the model.
// Null is an ordinary answer: a state may have no clip and be shown by the rig's motions alone.
const AnimationClip* Animator::findClip(const std::string& name) const {
    for (const auto& c : clips)
        if (c && c->name == name) return c.get();
    if (auto* r = gameObject().getComponent<MeshRenderer>(); r && r->model)
        for (const auto& c : r->model->clips)
            if (c->name == name) return c.get();
    return nullptr;
}

bool Animator::clipLoops(const AnimationClip* c) const {
    if (!c) return false;
    return c->loop || std::find(loopStates.begin(), loopStates.end(), c->name) != loopStates.end();
}

// Starts a state from time 0, even if it is already playing. The order matters: the old clip, time
// and state have to be copied into the from fields before the new ones overwrite them. The old
// clip is then held at fromTime during the fade, as advance() moves only the new state's time.
void Animator::play(const std::string& state, float fade, int layer) {
    Layer* l = layerForWrite(layer, "play");
    if (!l) return;
    // A fade from a state without a clip starts from the pose the layer last gave; one left
    // unposed out of view has to work that pose out now.
    if (l->lastStale && !l->clip && !l->state.empty() && fade > 0)
        refreshLastPose(static_cast<size_t>(layer));
    // Fade from wherever the layer was; a layer that played nothing has no pose to leave.
    l->fromClip = l->clip;
    l->fromTime = l->time;
    l->fromPose = !l->state.empty();
    // With nothing to leave, the fade is dropped and the state shows at full strength at once; a
    // negative fade counts as none.
    l->fade = l->fromPose ? std::max(0.0f, fade) : 0.0f;
    l->faded = 0;
    l->state = state;
    l->clip = findClip(state);
    l->loop = clipLoops(l->clip);
    l->time = 0;
    World* w = World::currentOrNull();
    // advance() compares this with the current frame and leaves the layer at time 0 for its first
    // frame.
    l->playedFrame = w ? w->frameCount() : 0;
    l->playedByName = true;
}

const std::string& Animator::currentState(int layer) const {
    const Layer* l = layerForRead(layer);
    return l ? l->state : kNoState;
}

// A state without a clip never counts as ended, and neither does a looping one, so both are
// playing until another state replaces them.
bool Animator::isPlaying(const std::string& state) const {
    for (int i = 0; i < static_cast<int>(layers_.size()); ++i)
        if (layers_[static_cast<size_t>(i)].state == state && !stateEnded(i)) return true;
    return false;
}

float Animator::stateTime(int layer) const {
    const Layer* l = layerForRead(layer);
    return l ? l->time : 0.0f;
}

float Animator::stateLength(int layer) const {
    const Layer* l = layerForRead(layer);
    return l && l->clip ? l->clip->length : 0.0f;
}

// Not wrapped for loops, because their time runs on: 3 s into a looping clip of 1.2 s gives 2.5,
// two full passes and a half. A clip of zero length counts as complete, which also avoids the
// division.
float Animator::normalizedTime(int layer) const {
    const Layer* l = layerForRead(layer);
    if (!l || !l->clip) return 0.0f;
    if (l->clip->length <= 0) return 1.0f;
    return l->time / l->clip->length;
}

// The >= works because advance() stops a clip that does not loop exactly at its length.
bool Animator::stateEnded(int layer) const {
    const Layer* l = layerForRead(layer);
    return l && l->clip && !l->loop && l->time >= l->clip->length;
}

void Animator::setLayerWeight(int layer, float w) {
    if (Layer* l = layerForWrite(layer, "setLayerWeight")) l->weight = w;
}

// A layer not yet written answers with the weight layerForWrite() would give it.
float Animator::getLayerWeight(int layer) const {
    if (const Layer* l = layerForRead(layer)) return l->weight;
    return layer == 0 && layerCount > 0 ? 1.0f : 0.0f;
}

// ---- IK goals --------------------------------------------------------------------------

const Animator::IKTarget* Animator::goal(IKGoal g) const {
    // A goal outside the table gives null, so setters ignore it and getters return zero, or the
    // identity for rotations.
    auto i = static_cast<size_t>(g);
    return i < ik_.size() ? &ik_[i] : nullptr;
}

Animator::IKTarget* Animator::goal(IKGoal g) {
    auto i = static_cast<size_t>(g);
    return i < ik_.size() ? &ik_[i] : nullptr;
}

void Animator::setIKPosition(IKGoal g, Vec3 p) {
    if (auto* t = goal(g)) t->position = p;
}
Vec3 Animator::getIKPosition(IKGoal g) const {
    auto* t = goal(g);
    return t ? t->position : Vec3(0.0f);
}
void Animator::setIKPositionWeight(IKGoal g, float w) {
    if (auto* t = goal(g)) t->positionWeight = clamp01(w);
}
float Animator::getIKPositionWeight(IKGoal g) const {
    auto* t = goal(g);
    return t ? t->positionWeight : 0.0f;
}
void Animator::setIKRotation(IKGoal g, Quat q) {
    if (auto* t = goal(g)) t->rotation = q;
}
Quat Animator::getIKRotation(IKGoal g) const {
    auto* t = goal(g);
    return t ? t->rotation : Quat(1.0f, 0.0f, 0.0f, 0.0f);
}
void Animator::setIKRotationWeight(IKGoal g, float w) {
    if (auto* t = goal(g)) t->rotationWeight = clamp01(w);
}
float Animator::getIKRotationWeight(IKGoal g) const {
    auto* t = goal(g);
    return t ? t->rotationWeight : 0.0f;
}

// ---- lifecycle -------------------------------------------------------------------------

void Animator::awake() {
    // The base layer has to exist from here on, whatever the scene gave as its count.
    if (layerCount < 1) layerCount = 1;
    layerForWrite(0, "wake");
    // A state played before waking is kept; the default fills only an empty layer.
    if (!defaultState.empty() && currentState(0).empty()) play(defaultState, 0.0f, 0);
    // Starts at 1, as the base layer takes its resting state from defaultState and not from the
    // first entry of layerStates.
    for (size_t i = 1; i < layerStates.size() && static_cast<int>(i) < layerCount; ++i)
        if (!layerStates[i].empty() && currentState(static_cast<int>(i)).empty())
            play(layerStates[i], 0.0f, static_cast<int>(i));
    for (auto& l : layers_)
        l.playedByName = false;  // resting states: the bool states may replace them at once
    auto& sys = world().service<AnimationSystem>();
    // live holds the animator until it is destroyed, even while disabled, so its triggers still
    // expire; acting holds it only while enabled, for the per-frame pass.
    sys.live.add(this);
}

void Animator::onEnable() {
    auto& sys = world().service<AnimationSystem>();
    sys.acting.add(this);
}

void Animator::onDisable() {
    if (auto* sys = world().subsystem<AnimationSystem>()) sys->acting.remove(this);
}

void Animator::onDestroy() {
    // Both lists hold bare pointers, so the animator has to leave them before it goes. The system
    // is tested because it may not be there.
    if (auto* sys = world().subsystem<AnimationSystem>()) {
        sys->acting.remove(this);
        sys->live.remove(this);
    }
}

// ---- the per-frame pass ----------------------------------------------------------------

void Animator::advance(float dt) {
    // Comes before the time step, so a state chosen here is stamped with this frame and not
    // advanced past its start.
    if (!boolStates.empty()) applyBoolStates();
    int64_t frame = world().frameCount();
    float step = dt * speed;
    // One clock for the rig motions, separate from the layers: playing a state does not restart a
    // swing.
    poseTime_ += step;
    for (auto& l : layers_) {
        // A state counts from the frame it was played in.
        if (l.playedFrame == frame) continue;
        float before = l.time;
        // A negative speed runs the state backwards, but no further than its start.
        l.time = std::max(0.0f, l.time + step);
        if (l.clip && !l.loop && l.time > l.clip->length) l.time = l.clip->length;
        // The absolute step lets a fade finish even when the state runs backwards.
        l.faded += std::abs(step);
        if (!events.empty()) fireEvents(l, before, l.time);
    }
}

const std::string& Animator::restingState(int layer) const {
    if (layer == 0) return defaultState;
    if (layer > 0 && layer < static_cast<int>(layerStates.size()))
        return layerStates[static_cast<size_t>(layer)];
    return kNoState;
}

// Picks a state for each layer from the bools. The first true entry in the list wins, so its order
// is the priority; with none true the layer goes back to its resting state. A state that was
// played by name is left alone until it ends or a bool of the layer changes.
void Animator::applyBoolStates() {
    for (int layer = 0; layer < layerCount; ++layer) {
        const AnimatorBoolState* want = nullptr;
        bool changed = false, mine = false;
        for (const auto& b : boolStates) {
            if (b.layer != layer) continue;
            bool v = getBool(b.whenBool);
            // An unseen bool is remembered as false, so one already true at the first pass counts
            // as changed.
            auto [it, fresh] = lastBools_.try_emplace(b.whenBool, false);
            if (it->second != v) changed = true;
            it->second = v;
            if (v && !want) want = &b;
            if (currentState(layer) == b.state) mine = true;
        }
        // A state played by name since the last pass is the later word: a bool that changed
        // just before it (stop running, then throw) does not cut it off; it plays to its end.
        if (static_cast<size_t>(layer) < layers_.size() && layers_[static_cast<size_t>(layer)].playedByName) {
            layers_[static_cast<size_t>(layer)].playedByName = false;
            continue;
        }
        const std::string& cur = currentState(layer);
        const std::string& rest = restingState(layer);
        // The layer may be switched when a bool changed, or when its present state is one of the
        // bool states, the resting state, empty or finished. What remains is a named state still
        // running.
        bool free = changed || mine || cur == rest || cur.empty() || stateEnded(layer);
        if (!free) continue;
        const std::string& target = want ? want->state : rest;
        // Without a resting state the layer keeps what it has. The comparison with cur keeps a
        // bool that stays true from restarting its state every frame.
        if (!target.empty() && target != cur) {
            play(target, kDefaultFade, layer);
            // play() has just set this flag; left on, it would make the next pass skip the layer
            // as if the game had chosen the state.
            layers_[static_cast<size_t>(layer)].playedByName = false;
        }
    }
}

// An event fires when its time lies after from and up to and including to. With the start left
// out, a time on which one step ends and the next begins fires once. A backward or empty step
// fires nothing.
void Animator::fireEvents(const Layer& l, float from, float to) {
    if (!l.clip || to <= from) return;
    float len = l.clip->length;
    for (const auto& e : events) {
        if (e.state != l.state) continue;
        bool hit = false;
        if (l.loop && len > 0) {
            // Each pass over the event's time within the loop.
            float k = std::floor((from - e.time) / len) + 1;
            hit = e.time + k * len <= to;
        } else {
            hit = from < e.time && e.time <= to;
        }
        if (!hit) continue;
        // Like a message: every component that has the operation gets it; the rest (the
        // model, the collider) are passed over. None at all is a scene fault, said once.
        std::vector<Component*> comps;
        for (auto& c : gameObject().components())
            if (c.get() != this && c->typeInfo().op(e.op)) comps.push_back(c.get());
        // The name is inserted only when nothing has the operation, which limits the error to once
        // per operation.
        if (comps.empty() && warnedEvents_.insert(e.op).second)
            logError("Animator on \"" + gameObject().path() +
                     "\": no component has the event's operation \"" + e.op + "\"");
        // A disabled component still counts as having the operation, so it is passed over without
        // an error.
        for (Component* c : comps)
            if (c->isActiveAndEnabled()) c->callOp(e.op);
    }
}

void Animator::runIKPass() {
    // Copied first: a callback may add components.
    std::vector<Component*> comps;
    for (auto& c : gameObject().components())
        comps.push_back(c.get());
    for (int layer = 0; layer < layerCount; ++layer) {
        // The base layer gets its callback whatever its weight; upper layers only while they show.
        if (layer > 0 && !(getLayerWeight(layer) > 0)) continue;
        for (Component* c : comps)
            if (c->isActiveAndEnabled()) c->onAnimatorIK(layer);
    }
}

// The conditions are joined by "and", and an empty name or a negative layer leaves its condition
// out. The state may be current on whichever layer, and the weight has to reach minWeight,
// equality included.
bool Animator::motionActive(const PoseMotion& m) const {
    if (!m.state.empty()) {
        bool found = false;
        for (const auto& l : layers_)
            if (l.state == m.state) found = true;
        if (!found) return false;
    }
    if (!m.whenBool.empty() && !getBool(m.whenBool)) return false;
    if (!m.notBool.empty() && getBool(m.notBool)) return false;
    if (m.layer >= 0 && !(getLayerWeight(m.layer) >= m.minWeight)) return false;
    return true;
}

// Prepares one PartState for each part of the rig, with influences at zero so that motions fade
// in. The parts keep pointers into the rig's definitions, so this has to run again whenever the
// rig changes; applyPose() sees to that by comparing with boundRig_.
void Animator::bindRig() {
    // Leave the old rig's parts as they were found.
    for (auto& p : parts_)
        if (p.posed && p.go) {
            p.go->transform().setLocalPosition(p.restPosition);
            p.go->transform().setLocalRotation(p.restRotation);
        }
    parts_.clear();
    lookAtIndex_ = -1;
    boundRig_ = rig.get();
    if (!boundRig_) return;
    for (const auto& def : boundRig_->parts) {
        PartState s;
        s.def = &def;
        s.path = def.path;
        s.influence.assign(def.motions.size(), 0.0f);
        parts_.push_back(std::move(s));
    }
    if (!boundRig_->lookAtPart.empty()) {
        for (size_t i = 0; i < parts_.size(); ++i)
            if (parts_[i].path == boundRig_->lookAtPart) lookAtIndex_ = static_cast<int>(i);
        // A look-at part that has no motions gets an entry without a definition, so applyPose()
        // can turn it like the others.
        if (lookAtIndex_ < 0) {
            PartState s;
            s.path = boundRig_->lookAtPart;
            parts_.push_back(std::move(s));
            lookAtIndex_ = static_cast<int>(parts_.size()) - 1;
        }
    }
}

void Animator::applyPose(float dt) {
    if (rig.get() != boundRig_) bindRig();
    if (!boundRig_) return;
    // The share of a full fade covered this frame: with a fade of 0.25 s, a frame of 0.05 s at
    // speed 1 moves each influence by 0.2, and it arrives after five frames. No fade means an
    // immediate switch.
    float fadeStep = boundRig_->fade > 0 ? std::abs(dt * speed) / boundRig_->fade : 1.0f;
    for (size_t i = 0; i < parts_.size(); ++i) {
        PartState& p = parts_[i];
        if (!p.go) {
            // Models may build their children after the animator wakes: keep looking.
            Transform* t = transform().find(p.path);
            if (!t) {
                if (!p.warned)
                    logWarning("Animator on \"" + gameObject().path() + "\": rig \"" + boundRig_->name +
                               "\" names part \"" + p.path + "\", which the model does not have");
                p.warned = true;
                continue;
            }
            // The pose found at this moment becomes the rest that later frames build on and return
            // to.
            p.go = Ref<GameObject>(&t->gameObject());
            p.restPosition = t->localPosition();
            p.restRotation = t->localRotation();
            p.posed = false;
        }
        Transform& t = p.go->transform();
        Vec3 move{0.0f};
        Quat turn{1.0f, 0.0f, 0.0f, 0.0f};
        bool any = false;
        if (p.def) {
            for (size_t m = 0; m < p.def->motions.size(); ++m) {
                const PoseMotion& mo = p.def->motions[m];
                float target = motionActive(mo) ? 1.0f : 0.0f;
                p.influence[m] = moveTowards(p.influence[m], target, fadeStep);
                float k = p.influence[m];
                if (k <= 0) continue;
                any = true;
                // The phase is in whole turns: 0.25 starts the swing at its peak, offset plus
                // amplitude. The influence scales the offset too, so a motion fades out to the
                // rest pose and not to its offset.
                float v =
                    mo.offset + mo.amplitude * std::sin(2.0f * kPi * (mo.frequency * poseTime_ + mo.phase));
                v *= k;
                if (mo.channel == PoseChannel::Rotation)
                    turn = turn * angleAxis(v, mo.axis);
                else
                    move += mo.axis * v;
            }
        }
        bool look = static_cast<int>(i) == lookAtIndex_ && lookAtWeight_ > 0;
        if (!any && !look) {
            // Rest is restored once, when the last motion has faded. After that the part is not
            // written, and other code may move it.
            if (p.posed) {
                t.setLocalPosition(p.restPosition);
                t.setLocalRotation(p.restRotation);
                p.posed = false;
            }
            continue;
        }
        // Built from the rest pose each frame, never from the current one, so motions do not add
        // up over time.
        t.setLocalPosition(p.restPosition + move);
        t.setLocalRotation(p.restRotation * turn);
        // Follows the local pose because it needs the world position and rotation that pose gives.
        // A target at the part itself has no direction and is skipped.
        if (look) {
            Vec3 dir = lookAtPosition_ - t.position();
            if (glm::length(dir) > 1e-5f)
                t.setRotation(slerp(t.rotation(), lookRotation(dir), lookAtWeight_));
        }
        p.posed = true;
    }
}

// The frame's main pass, after the components' updates. Timing and callbacks run for visible and
// hidden models alike; only the bone posing is skipped out of view. Without a view everything is
// posed.
void AnimationSystem::afterUpdate() {
    float dt = world_.deltaTime();
    posedModels = culledModels = 0;
    culled_.clear();
    bool seen = gatherViews();
    // Copied: an IK callback may enable or disable animators.
    std::vector<Animator*> list = acting.toVector();
    for (Animator* a : list) {
        // The membership test comes first: a callback may have destroyed an animator in the copied
        // list, and onDestroy() has then taken it out of acting, so its pointer is not followed.
        if (!acting.contains(a) || !a->isActiveAndEnabled()) continue;
        a->advance(dt);
        a->runIKPass();
        a->applyPose(dt);
        if (!a->clipsToPose()) continue;
        // A fade from the last pose is never skipped, as each posing blends from the pose the one
        // before stored; leaving out frames would change its course. Fades between clips are
        // worked out from times alone and can be taken up later.
        if (seen && !a->fadingFromLastPose() && !a->inView(views_)) {
            for (auto& l : a->layers_)
                l.lastStale = true;
            culled_.push_back(a);
            ++culledModels;
            continue;
        }
        a->applyClips();
        ++posedModels;
    }
    // After the loop, so that attached objects follow this frame's bones.
    for (AttachToBone* b : attachments)
        b->follow();
}

// Poses the models that afterUpdate() left out and that the final cameras do see. Time is not
// advanced again and no IK callback runs, so a model caught here shows the same moment it would
// have shown then.
void AnimationSystem::beforeRender() {
    if (culled_.empty()) return;
    // Cameras moved, turned or cut in lateUpdate and sequences: pose what they now see.
    bool seen = gatherViews();
    bool any = false;
    for (Animator* a : culled_) {
        if (!acting.contains(a) || !a->isActiveAndEnabled()) continue;
        if (seen && !a->inView(views_)) continue;
        if (!a->clipsToPose()) continue;
        a->applyClips();
        ++posedModels;
        --culledModels;
        any = true;
    }
    culled_.clear();
    // The attachments have followed once already, but before these bones moved.
    if (any)
        for (AttachToBone* b : attachments)
            b->follow();
}

namespace {
// Wider than any screen a phone or a window shows, so no view is cut short.
constexpr float kWidestAspect = 2.5f;
}  // namespace

// Collects the six planes and the position of each camera that will draw, including an inactive
// one with a render requested. False means there is nothing to test against, and callers then pose
// everything.
bool AnimationSystem::gatherViews() {
    views_.clear();
    auto* reg = RenderRegistry::of(world_);
    if (!reg) return false;
    for (Camera* c : reg->cameras) {
        if (!c->isActiveAndEnabled() && !c->renderRequested()) continue;
        // A view half as wide as the screen and of full height, 0.5 by 1, gets an aspect of 1.25.
        // A rect without size falls back to the full width.
        float aspect = kWidestAspect * (c->rect.w > 0 && c->rect.z > 0 ? c->rect.z / c->rect.w : 1.0f);
        // Transposing makes the matrix rows readable as columns. The fourth row plus or minus each
        // of the others gives a plane whose normal points inwards, so a point is inside where all
        // six are zero or more.
        glm::mat4 t = glm::transpose(c->projectionMatrix(aspect) * c->viewMatrix());
        AnimView v{{t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]},
                   c->transform().position()};
        for (auto& p : v.planes)
            p /= glm::length(Vec3(p));
        views_.push_back(v);
    }
    return !views_.empty();
}

void AnimationSystem::endFrame() {
    int64_t frame = world_.frameCount();
    // Goes over live and not acting, so a trigger on a disabled animator does not wait until it is
    // enabled.
    for (Animator* a : live)
        a->expireTriggers(frame);
}

// ---- keyframed clips ------------------------------------------------------------------

void Animator::bindModel() {
    // Lists the model's nodes as bones, with their rest pose and layer masks. Track bindings hold
    // indices into this list and are dropped with it. A node without an object is skipped, so a
    // bone's index may differ from its node's; names are resolved through boneIndex_.
    bones_.clear();
    boneIndex_.clear();
    trackMap_.clear();
    auto* r = gameObject().getComponent<MeshRenderer>();
    boundModel_ = r && r->model && r->model->needsNodeObjects() ? r->model.get() : nullptr;
    if (!boundModel_) return;
    r->localBounds(boundsLo_, boundsHi_);
    for (size_t n = 0; n < boundModel_->nodes.size(); ++n) {
        GameObject* go = r->nodeObject(static_cast<int>(n));
        if (!go) continue;
        const auto& nd = boundModel_->nodes[n];
        Bone b;
        b.t = &go->transform();
        b.go = Ref<GameObject>(go);
        b.restT = nd.translation;
        b.restR = nd.rotation;
        b.restS = nd.scale;
        // A layer without a mask covers every bone. A mask overwrites the entry for its layer with
        // whether the bone is named in it, so a later mask for the same layer replaces an earlier
        // one.
        b.inLayer.assign(static_cast<size_t>(std::max(layerCount, 1)), 1);
        for (const auto& m : masks)
            if (m.layer >= 0 && m.layer < layerCount)
                b.inLayer[static_cast<size_t>(m.layer)] =
                    std::find(m.bones.begin(), m.bones.end(), nd.name) != m.bones.end();
        // A fade that starts before the first posing has the rest pose to start from.
        b.lastT.assign(b.inLayer.size(), b.restT);
        b.lastR.assign(b.inLayer.size(), b.restR);
        b.lastS.assign(b.inLayer.size(), b.restS);
        // With duplicate node names the first keeps the entry and receives the tracks; the others
        // stay at rest.
        boneIndex_.emplace(nd.name, bones_.size());
        bones_.push_back(std::move(b));
    }
}

// Resolves a clip's track names to bones once and keeps the result until the model is bound again.
// Null stands for a clip that only times its state.
Animator::ClipBinding* Animator::binding(const AnimationClip* clip) {
    if (!clip || clip->tracks.empty()) return nullptr;
    auto it = trackMap_.find(clip);
    if (it == trackMap_.end()) {
        ClipBinding cb;
        // For each bone the track numbers for translation, rotation and scale, in the order of
        // TrackPath; -1 means that property has no track and keeps its rest value.
        cb.tracks.assign(bones_.size(), {-1, -1, -1});
        cb.moves.assign(bones_.size(), 0);
        cb.cursors.assign(clip->tracks.size(), 0);
        cb.still.assign(clip->tracks.size(), 0);
        for (size_t i = 0; i < clip->tracks.size(); ++i) {
            const AnimationTrack& tr = clip->tracks[i];
            // Exporters write a track for every bone, most of them one value held throughout.
            cb.still[i] =
                !tr.times.empty() && tr.values.size() >= tr.times.size() &&
                std::all_of(tr.values.begin(), tr.values.begin() + static_cast<long>(tr.times.size()),
                            [&](const Vec4& v) { return v == tr.values.front(); });
            auto b = boneIndex_.find(clip->tracks[i].node);
            if (b == boneIndex_.end()) continue;
            cb.tracks[b->second][static_cast<size_t>(clip->tracks[i].path)] = static_cast<int>(i);
            // Set for still tracks too, since the one value they hold may differ from the rest
            // pose.
            cb.moves[b->second] = 1;
        }
        it = trackMap_.emplace(clip, std::move(cb)).first;
    }
    return &it->second;
}

Animator::Trs Animator::sampleBone(size_t bone, const AnimationClip* clip, ClipBinding* cb, float time,
                                   const Trs& base) {
    // Begins with the base, so a clip that only rotates a bone leaves its translation and scale as
    // they were.
    Trs out = base;
    if (!cb || !cb->moves[bone]) return out;
    const auto& idx = cb->tracks[bone];
    auto sample = [&](int track) {
        auto i = static_cast<size_t>(track);
        // One key is enough for a still track. The test that set the flag also made sure there is
        // one.
        if (cb->still[i]) return clip->tracks[i].values.front();
        return clip->tracks[i].sample(time, cb->cursors[i]);
    };
    if (idx[0] >= 0) out.t = Vec3(sample(idx[0]));
    if (idx[1] >= 0) {
        Vec4 q = sample(idx[1]);
        // Keys and blends need not be of unit length, while a rotation must be.
        out.r = glm::normalize(Quat(q.w, q.x, q.y, q.z));
    }
    if (idx[2] >= 0) out.s = Vec3(sample(idx[2]));
    return out;
}

namespace {
// A loop wraps, so 3 s in a clip of 1.2 s gives 0.6; otherwise the time stops at the end. A
// missing clip or zero length gives 0, which keeps fmod from dividing by zero.
float clipTime(const AnimationClip* c, float t, bool loop) {
    if (!c || c->length <= 0) return 0;
    return loop ? std::fmod(t, c->length) : std::min(t, c->length);
}
Quat blendQuat(Quat a, Quat b, float k) {
    // q and -q are the same rotation; flipping one when the dot product is negative makes the
    // blend take the shorter way round.
    if (glm::dot(a, b) < 0) b = -b;
    return glm::normalize(glm::slerp(a, b, k));
}
// True only while fade is above zero and not used up, so layerPose() can divide by it.
bool fadingFromPose(float fade, float faded, bool fromPose) {
    return fade > 0 && faded < fade && fromPose;
}
}  // namespace

Animator::LayerSample Animator::layerSample(size_t li) {
    const Layer& l = layers_[li];
    // Each layer's place in its clips, once for every bone.
    LayerSample ls;
    ls.clip = binding(l.clip);
    ls.time = clipTime(l.clip, l.time, l.loop);
    if (l.fromClip) {
        ls.from = binding(l.fromClip);
        ls.fromTime = clipTime(l.fromClip, l.fromTime, clipLoops(l.fromClip));
    }
    return ls;
}

// The base layer poses every bone, whatever its mask or weight, so there is always something under
// the upper layers. Those need both the mask and some weight. The size test covers layers beyond
// the count the bones were bound with.
bool Animator::layerApplies(const Bone& bone, size_t li) const {
    const Layer& l = layers_[li];
    if (li >= bone.inLayer.size() || l.state.empty()) return false;
    return li == 0 || (bone.inLayer[li] && clamp01(l.weight) > 0);
}

// One layer's own pose for a bone, before layers are mixed. During a fade it moves from the old
// pose to the new: 0.1 s into a fade of 0.3 s it is one third new. The old pose comes from the
// previous clip or, without one, from what the bone last had on this layer.
Animator::Trs Animator::layerPose(size_t b, size_t li, const LayerSample& ls) {
    Bone& bone = bones_[b];
    const Layer& l = layers_[li];
    Trs rest{bone.restT, bone.restR, bone.restS};
    Trs own = sampleBone(b, l.clip, ls.clip, ls.time, rest);
    if (fadingFromPose(l.fade, l.faded, l.fromPose)) {
        Trs from = l.fromClip ? sampleBone(b, l.fromClip, ls.from, ls.fromTime, rest)
                              : Trs{bone.lastT[li], bone.lastR[li], bone.lastS[li]};
        float k = l.faded / l.fade;
        own.t = glm::mix(from.t, own.t, k);
        own.r = blendQuat(from.r, own.r, k);
        own.s = glm::mix(from.s, own.s, k);
    }
    return own;
}

bool Animator::fadingFromLastPose() const {
    for (const auto& l : layers_)
        if (!l.fromClip && fadingFromPose(l.fade, l.faded, l.fromPose)) return true;
    return false;
}

// Works out a layer's present pose without touching the transforms. play() needs it before it
// overwrites the state, since layerPose() reads the clip, time and fade still in place.
void Animator::refreshLastPose(size_t li) {
    if (!boundModel_ || li >= layers_.size()) return;
    LayerSample ls = layerSample(li);
    for (size_t b = 0; b < bones_.size(); ++b) {
        Bone& bone = bones_[b];
        if (!bone.go || !layerApplies(bone, li)) continue;
        Trs own = layerPose(b, li, ls);
        bone.lastT[li] = own.t;
        bone.lastR[li] = own.r;
        bone.lastS[li] = own.s;
    }
}

bool Animator::clipsToPose() {
    auto* r = gameObject().getComponent<MeshRenderer>();
    const Model* m = r && r->model && r->model->needsNodeObjects() ? r->model.get() : nullptr;
    // Binds again when the renderer has another model or when the first bone's object is gone,
    // which stands for the whole set having been rebuilt.
    if (m != boundModel_ || (!bones_.empty() && !bones_.front().go)) bindModel();
    if (!boundModel_ || bones_.empty()) return false;
    // A clip being left counts as well: a fade into a state without tracks still has bones to
    // bring back to rest.
    for (const auto& l : layers_)
        if ((l.clip && !l.clip->tracks.empty()) || (l.fromClip && !l.fromClip->tracks.empty())) return true;
    return false;
}

namespace {
// Out of view by this much still counts: the camera's motion in a frame, and the model's
// shadow (its height twice over: the sun above 27 degrees) falling into view.
constexpr float kViewMargin = 2.0f;
constexpr float kShadowSpan = 2.0f;
constexpr float kNearCamera = 10.0f;  // metres around a camera where everything is posed
}  // namespace

bool Animator::inView(const std::vector<AnimView>& views) const {
    // The world box round the rest bounds: the centre moved, the half size through |M|.
    glm::mat4 m = transform().localToWorldMatrix();
    Vec3 centre = Vec3(m * Vec4((boundsLo_ + boundsHi_) * 0.5f, 1.0f));
    // Each axis of the box adds the absolute value of its matrix column times its half size. The
    // result encloses the box however it is turned, at the price of being somewhat larger.
    Vec3 half = (boundsHi_ - boundsLo_) * 0.5f;
    Vec3 reach{0.0f};
    for (int c = 0; c < 3; ++c)
        reach += glm::abs(Vec3(m[c])) * half[c];
    Vec3 lo = centre - reach, hi = centre + reach;
    // A model 1.5 m tall gets a margin of 2 + 2 * 1.5 = 5 m on every side.
    float margin = kViewMargin + kShadowSpan * std::max(0.0f, hi.y - lo.y);
    lo -= Vec3(margin);
    hi += Vec3(margin);
    for (const AnimView& v : views) {
        // Clamping the camera position to the box gives the box's nearest point, so this measures
        // from the surface and is zero inside.
        if (glm::length(glm::clamp(v.position, lo, hi) - v.position) < kNearCamera) return true;
        bool inside = true;
        for (const Vec4& p : v.planes) {
            // The corner furthest along the plane's normal. If even that one is behind the plane,
            // the whole box is. A box beside a corner of the view may pass every plane unseen,
            // which costs a posing but never loses a visible model.
            Vec3 far{p.x >= 0 ? hi.x : lo.x, p.y >= 0 ? hi.y : lo.y, p.z >= 0 ? hi.z : lo.z};
            if (glm::dot(Vec3(p), far) + p.w < 0) {
                inside = false;
                break;
            }
        }
        if (inside) return true;
    }
    return false;
}

// Poses every bone from the layers in play. For each bone it finds out which layers apply and
// whether something moves it, then mixes the layers from the base upwards and writes the result
// once. The clip times are worked out beforehand, as they are the same for all bones.
void Animator::applyClips() {
    samples_.resize(layers_.size());
    for (size_t li = 0; li < layers_.size(); ++li) {
        samples_[li] = layerSample(li);
        // Cleared for all layers first; the loop below sets it again where a covered layer is left
        // out.
        layers_[li].lastStale = false;
    }
    const size_t nLayers = layers_.size();
    applies_.resize(nLayers);
    for (size_t b = 0; b < bones_.size(); ++b) {
        Bone& bone = bones_[b];
        if (!bone.go) continue;
        // The layers that pose this bone, and whether any clip in play (or a fade from a pose)
        // moves it: a bone nothing moves stays at rest, without sampling or blending.
        bool moves = false;
        for (size_t li = 0; li < nLayers; ++li) {
            applies_[li] = layerApplies(bone, li);
            if (!applies_[li]) continue;
            const Layer& l = layers_[li];
            const LayerSample& ls = samples_[li];
            if (ls.clip && ls.clip->moves[b]) moves = true;
            if (fadingFromPose(l.fade, l.faded, l.fromPose) &&
                (l.fromClip ? ls.from && ls.from->moves[b] : true))
                moves = true;
        }
        if (!moves) {
            // Rest is stored as the last pose too, or a later fade would start from an older one.
            for (size_t li = 0; li < nLayers; ++li)
                if (applies_[li]) {
                    bone.lastT[li] = bone.restT;
                    bone.lastR[li] = bone.restR;
                    bone.lastS[li] = bone.restS;
                }
            bone.t->setLocalPose(bone.restT, bone.restR, bone.restS);
            continue;
        }
        // Layers below the top one that covers the bone fully are not seen in its pose.
        size_t first = 0;
        // The test reads li before lowering it: with three layers the loop visits 2 and 1. Layer 0
        // is not tested, as first already stands at it.
        for (size_t li = nLayers; li-- > 1;)
            if (applies_[li] && clamp01(layers_[li].weight) >= 1.0f) {
                first = li;
                break;
            }
        Trs pose{bone.restT, bone.restR, bone.restS};
        for (size_t li = 0; li < nLayers; ++li) {
            if (!applies_[li]) continue;
            const Layer& l = layers_[li];
            // A covered layer is left out unless it is fading from its last pose. That fade has to
            // be stepped even unseen, so that it is at the right point when the layer above gives
            // way.
            if (li < first && (l.fromClip || !fadingFromPose(l.fade, l.faded, l.fromPose))) {
                layers_[li].lastStale = true;
                continue;
            }
            float w = li == 0 ? 1.0f : clamp01(l.weight);
            Trs own = layerPose(b, li, samples_[li]);
            bone.lastT[li] = own.t;
            bone.lastR[li] = own.r;
            bone.lastS[li] = own.s;
            // Layers above the base mix into the result so far, so later ones weigh more: two
            // upper layers at 0.5 each leave the base a quarter, the first a quarter and the
            // second a half.
            if (li == 0 || w >= 1.0f) {
                pose = own;
            } else {
                pose.t = glm::mix(pose.t, own.t, w);
                pose.r = blendQuat(pose.r, own.r, w);
                pose.s = glm::mix(pose.s, own.s, w);
            }
        }
        bone.t->setLocalPose(pose.t, pose.r, pose.s);
    }
}

}  // namespace mw

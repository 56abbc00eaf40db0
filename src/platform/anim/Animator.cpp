#include "platform/anim/Animator.h"

#include <cmath>

#include "platform/core/Log.h"

namespace mw {

void Animator::describe(Describe<Animator>& d) {
    d.field("controller", &Animator::controller)
        .field("rig", &Animator::rig)
        .field("clips", &Animator::clips)
        .field("defaultState", &Animator::defaultState)
        .field("layerCount", &Animator::layerCount)
        .field("speed", &Animator::speed)
        .field("applyRootMotion", &Animator::applyRootMotion)
        .op("Play", &Animator::Play)
        .op("SetTrigger", &Animator::SetTrigger)
        .op("ResetTrigger", &Animator::ResetTrigger);
}
MW_REGISTER(Animator)

namespace {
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

void Animator::setTrigger(const std::string& name) {
    World* w = World::currentOrNull();
    triggers_[name] = w ? w->frameCount() : 0;
}

bool Animator::consumeTrigger(const std::string& name) {
    return triggers_.erase(name) > 0;
}

void Animator::expireTriggers(int64_t frame) {
    std::erase_if(triggers_, [frame](const auto& t) { return t.second < frame; });
}

// ---- layers and states -----------------------------------------------------------------

Animator::Layer* Animator::layerForWrite(int layer, const char* what) {
    if (layer < 0 || layer >= layerCount) {
        logError(std::string("Animator on \"") + gameObject().path() + "\": " + what + " on layer " +
                 std::to_string(layer) + ", which it does not have (layerCount " +
                 std::to_string(layerCount) + ")");
        return nullptr;
    }
    while (static_cast<int>(layers_.size()) <= layer) {
        Layer l;
        l.weight = layers_.empty() ? 1.0f : 0.0f;  // the base layer counts fully
        layers_.push_back(l);
    }
    return &layers_[static_cast<size_t>(layer)];
}

const Animator::Layer* Animator::layerForRead(int layer) const {
    if (layer < 0 || layer >= layerCount || layer >= static_cast<int>(layers_.size())) return nullptr;
    return &layers_[static_cast<size_t>(layer)];
}

const AnimationClip* Animator::findClip(const std::string& name) const {
    for (const auto& c : clips)
        if (c && c->name == name) return c.get();
    return nullptr;
}

void Animator::play(const std::string& state, int layer) {
    Layer* l = layerForWrite(layer, "play");
    if (!l) return;
    l->state = state;
    l->clip = findClip(state);
    l->time = 0;
    World* w = World::currentOrNull();
    l->playedFrame = w ? w->frameCount() : 0;
}

const std::string& Animator::currentState(int layer) const {
    const Layer* l = layerForRead(layer);
    return l ? l->state : kNoState;
}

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

float Animator::normalizedTime(int layer) const {
    const Layer* l = layerForRead(layer);
    if (!l || !l->clip) return 0.0f;
    if (l->clip->length <= 0) return 1.0f;
    return l->time / l->clip->length;
}

bool Animator::stateEnded(int layer) const {
    const Layer* l = layerForRead(layer);
    return l && l->clip && !l->clip->loop && l->time >= l->clip->length;
}

void Animator::setLayerWeight(int layer, float w) {
    if (Layer* l = layerForWrite(layer, "setLayerWeight")) l->weight = w;
}

float Animator::getLayerWeight(int layer) const {
    if (const Layer* l = layerForRead(layer)) return l->weight;
    return layer == 0 && layerCount > 0 ? 1.0f : 0.0f;
}

// ---- IK goals --------------------------------------------------------------------------

const Animator::IKTarget* Animator::goal(IKGoal g) const {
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
    if (layerCount < 1) layerCount = 1;
    layerForWrite(0, "wake");
    if (!defaultState.empty() && currentState(0).empty()) play(defaultState, 0);
}

void Animator::onEnable() {
    world().service<AnimationSystem>();
}

// ---- the per-frame pass ----------------------------------------------------------------

void Animator::advance(float dt) {
    int64_t frame = world().frameCount();
    float step = dt * speed;
    poseTime_ += step;
    for (auto& l : layers_) {
        // A state counts from the frame it was played in.
        if (l.playedFrame == frame) continue;
        l.time = std::max(0.0f, l.time + step);
        if (l.clip && !l.clip->loop && l.time > l.clip->length) l.time = l.clip->length;
    }
}

void Animator::runIKPass() {
    // Copied first: a callback may add components.
    std::vector<Component*> comps;
    for (auto& c : gameObject().components())
        comps.push_back(c.get());
    for (int layer = 0; layer < layerCount; ++layer) {
        if (layer > 0 && !(getLayerWeight(layer) > 0)) continue;
        for (Component* c : comps)
            if (c->isActiveAndEnabled()) c->onAnimatorIK(layer);
    }
}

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
            if (p.posed) {
                t.setLocalPosition(p.restPosition);
                t.setLocalRotation(p.restRotation);
                p.posed = false;
            }
            continue;
        }
        t.setLocalPosition(p.restPosition + move);
        t.setLocalRotation(p.restRotation * turn);
        if (look) {
            Vec3 dir = lookAtPosition_ - t.position();
            if (glm::length(dir) > 1e-5f)
                t.setRotation(slerp(t.rotation(), lookRotation(dir), lookAtWeight_));
        }
        p.posed = true;
    }
}

void AnimationSystem::afterUpdate() {
    float dt = world_.deltaTime();
    for (Animator* a : world_.findObjectsOfType<Animator>()) {
        if (!a->isActiveAndEnabled()) continue;
        a->advance(dt);
        a->runIKPass();
        a->applyPose(dt);
    }
}

void AnimationSystem::endFrame() {
    int64_t frame = world_.frameCount();
    for (Animator* a : world_.findObjectsOfType<Animator>(true))
        a->expireTriggers(frame);
}

}  // namespace mw

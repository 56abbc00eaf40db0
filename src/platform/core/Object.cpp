/*
 * Keeps the scene tree: objects own their children and components, and transforms hold local poses
 * from which world poses are derived on demand. Pose setters store local values and mark the
 * subtree stale; the next world read goes through cachedWorld(), which rebuilds the chain from the
 * parent down. Changes to parent, activity or components go to the World that holds the object,
 * with activation work left out until the object is attached. Timed sequences and scheduled calls
 * are handed to that World too, while fields and operations are reached by name through the
 * component's TypeInfo.
 */
#include "platform/core/Object.h"

#include <algorithm>
#include <atomic>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace mw {

// ---- Transform -------------------------------------------------------------------------

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    localChanged();
}
void Transform::setLocalRotation(Quat q) {
    localRotation_ = glm::normalize(q);
    localChanged();
}
void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    localChanged();
}
void Transform::setLocalPose(Vec3 p, Quat q, Vec3 s) {
    // Normalized before the comparison because the stored rotation is normalized too; a scaled
    // copy of the same rotation could otherwise count as a change. The comparison is exact, with
    // no tolerance.
    q = glm::normalize(q);
    if (p == localPosition_ && q == localRotation_ && s == localScale_) return;
    localPosition_ = p;
    localRotation_ = q;
    localScale_ = s;
    localChanged();
}

// A plain change returns at once on a stale transform, before noteMoved(). So a watched transform
// must have its world pose read between two changes for the second one to be noted.
void Transform::invalidate(bool all) const {
    if (!cache_.valid && !all) return;
    cache_.valid = false;
    if (watchers_ > 0) noteMoved();
    for (auto& ch : go_.children_)
        ch->transform_.invalidate(all);
}

void Transform::noteMoved() const {
    // The flag holds the list to one entry per transform, however often it moves before the list
    // is taken.
    if (queued_) return;
    queued_ = true;
    go_.world_.moved_.push_back(const_cast<Transform*>(this));
}

void Transform::addPoseWatch() {
    ++watchers_;
    // Stale and unlisted would break the early stop in invalidate(): settle the pose now.
    cachedWorld();
}

void Transform::removePoseWatch() {
    // The guard keeps the unsigned count from wrapping below zero. An entry already in the moved
    // list stays there.
    if (watchers_ > 0) --watchers_;
}

// Returns the cached pose if it is valid and was built under the current parent, otherwise
// rebuilds it. The counter is shared by all transforms, so each rebuild gets a new stamp, starting
// at 1; 0 means never computed.
const Transform::WorldCache& Transform::cachedWorld() const {
    static std::atomic<uint64_t> stamps{0};
    const Transform* p = parent();
    if (cache_.valid && cache_.parent == p) return cache_;
    // The parent link was changed without telling the subtree (objects being built).
    if (cache_.valid) invalidate(true);
    // The parent is brought up to date first, recursively to the root. This keeps the rule
    // invalidate() relies on: a valid transform has no stale ancestor.
    const WorldCache* pc = p ? &p->cachedWorld() : nullptr;
    // Applied right to left: scale, then rotation, then translation.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    if (pc) {
        cache_.matrix = pc->matrix * local;
        cache_.rotation = glm::normalize(pc->rotation * localRotation_);
        // Scales multiply per axis, so 2 under 3 gives 6, and rotations between the levels are
        // ignored. The matrix does include them, so the two can differ under a rotated, unevenly
        // scaled parent.
        cache_.scale = pc->scale * localScale_;
    } else {
        cache_.matrix = local;
        cache_.rotation = localRotation_;
        cache_.scale = localScale_;
    }
    cache_.parent = p;
    cache_.stamp = stamps.fetch_add(1, std::memory_order_relaxed) + 1;
    cache_.valid = true;
    return cache_;
}

glm::mat4 Transform::localToWorldMatrix() const {
    return cachedWorld().matrix;
}

Vec3 Transform::position() const {
    return Vec3(cachedWorld().matrix[3]);
}

void Transform::setPosition(Vec3 p) {
    if (Transform* par = parent())
        localPosition_ = par->inverseTransformPoint(p);
    else
        localPosition_ = p;
    localChanged();
}

Quat Transform::rotation() const {
    return cachedWorld().rotation;
}

void Transform::setRotation(Quat q) {
    if (Transform* p = parent())
        localRotation_ = glm::normalize(glm::inverse(p->rotation()) * q);
    else
        localRotation_ = glm::normalize(q);
    localChanged();
}

Vec3 Transform::lossyScale() const {
    return cachedWorld().scale;
}

Vec3 Transform::transformPoint(Vec3 p) const {
    return Vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}
Vec3 Transform::inverseTransformPoint(Vec3 p) const {
    return Vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(p, 1.0f));
}

// In Self space the offset is turned by the world rotation but not scaled: a step of 1 is one
// world unit even on an object scaled by 2.
void Transform::translate(Vec3 d, Space s) {
    if (s == Space::Self) d = rotation() * d;
    setPosition(position() + d);
}

void Transform::rotate(Vec3 eulerDeg, Space s) {
    Quat q = eulerToQuat(eulerDeg);
    // Multiplying on the right turns about the object's own axes; on the left, as below, about the
    // world's.
    if (s == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

void Transform::rotate(Vec3 axis, float deg, Space s) {
    Quat q = angleAxis(deg, axis);
    if (s == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float deg) {
    Quat q = angleAxis(deg, axis);
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
    Vec3 d = target - position();
    // A target at the object's own position gives no direction, so the rotation is left alone.
    if (glm::length(d) < 1e-6f) return;
    setRotation(lookRotation(d, worldUp));
}

Transform* Transform::parent() const {
    return go_.parent_ ? &go_.parent_->transform() : nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent())
        t = t->parent();
    return t;
}

int Transform::childCount() const {
    return static_cast<int>(go_.children_.size());
}

Transform* Transform::child(int i) const {
    if (i < 0 || i >= childCount()) {
        logError("child index " + std::to_string(i) + " out of range on \"" + go_.path() + "\"");
        return nullptr;
    }
    return &go_.children_[static_cast<size_t>(i)]->transform();
}

// Walks one path part at a time. Empty parts and "." are skipped, ".." goes up, and the first
// child with a matching name wins. An empty path gives this transform; a missing part, or ".."
// above a root, gives null.
Transform* Transform::find(std::string_view path) const {
    const GameObject* cur = &go_;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        const GameObject* next = nullptr;
        if (part == "..") {
            next = cur->parent_;
        } else {
            for (auto& c : cur->children_)
                if (c->name == part) {
                    next = c.get();
                    break;
                }
        }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(&cur->transform());
}

// A transform counts as a child of itself, which is how setParent() also refuses to parent an
// object to itself.
bool Transform::isChildOf(const Transform& other) const {
    for (const GameObject* g = &go_; g; g = g->parent_)
        if (g == &other.go_) return true;
    return false;
}

int Transform::siblingIndex() const {
    const auto& list = go_.parent_ ? go_.parent_->children_ : go_.world().roots();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &go_) return static_cast<int>(i);
    return 0;
}

void Transform::setSiblingIndex(int index) {
    if (!go_.parent_) return;  // order among roots is the scene file's
    auto& list = go_.parent_->children_;
    int cur = siblingIndex();
    auto item = std::move(list[static_cast<size_t>(cur)]);
    list.erase(list.begin() + cur);
    // Clamped after the removal, so the index is the final place: moving A to 2 in A, B, C leaves
    // B, C, then inserts at 2 for B, C, A. Larger values end up last.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, std::move(item));
    go_.world().markOrderDirty();
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    GameObject* np = newParent ? &newParent->gameObject() : nullptr;
    if (np == go_.parent_) return;
    if (np && newParent->isChildOf(*this)) {
        logError("cannot parent \"" + go_.path() + "\" under its own child");
        return;
    }
    // World pose and activity are read before the move, since both depend on the old parent chain.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    World& w = go_.world();
    bool wasActive = go_.activeInHierarchy();
    auto self = w.detach(go_);
    go_.parent_ = np;
    if (np)
        np->children_.push_back(std::move(self));
    else
        w.attach(std::move(self), nullptr);
    // The whole subtree is marked, even below an already stale transform, because the parent link
    // itself has changed.
    invalidate(true);
    if (worldPositionStays) {
        setPosition(wp);
        setRotation(wr);
        Vec3 ps = np ? np->transform().lossyScale() : Vec3(1.0f);
        // Dividing by the new parent's scale restores the world scale: 6 under a parent of 2
        // becomes 3. An axis where the parent's scale is 0 takes the world value undivided.
        localScale_ = Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                           ps.z != 0 ? ws.z / ps.z : ws.z);
        localChanged();
    }
    w.markOrderDirty();
    if (go_.attached_) w.onActiveChanged(go_, wasActive);
}

void Transform::detachChildren() {
    while (!go_.children_.empty())
        go_.children_.back()->transform().setParent(nullptr);
}

// ---- GameObject ------------------------------------------------------------------------

GameObject::GameObject(World& world, std::string n)
    : name(std::move(n)), world_(world), id_(world.nextId()), transform_(*this) {}

GameObject::~GameObject() {
    // The moved list holds raw pointers, so a queued transform must leave it before its memory
    // goes.
    if (transform_.queued_) std::erase(world_.moved_, &transform_);
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (!g->activeSelf_) return false;
    return true;
}

void GameObject::setActive(bool active) {
    if (active == activeSelf_) return;
    // Read before the flag changes, so the world can tell whether the effective state really
    // switched; under an inactive parent it does not.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    if (attached_) world_.onActiveChanged(*this, was);
}

std::string GameObject::path() const {
    if (!parent_) return name;
    return parent_->path() + "/" + name;
}

Component* GameObject::addComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The owner is set before the world hears of the component, whose accessors dereference it.
    raw->go_ = this;
    components_.push_back(std::move(c));
    world_.markOrderDirty();
    if (attached_) world_.onComponentAdded(*raw);
    return raw;
}

// Matches the exact type name; unlike the template version, it does not find a derived component
// by its base type.
Component* GameObject::getComponent(std::string_view typeName) const {
    for (auto& c : components_)
        if (c->typeInfo().name == typeName) return c.get();
    return nullptr;
}

// ---- Component -------------------------------------------------------------------------

Component::~Component() = default;

void Component::setEnabled(bool e) {
    if (e == enabled_) return;
    enabled_ = e;
    if (go_ && go_->attached_) world().refresh(*this);
}

Coroutine Component::startCoroutine(Routine r) {
    return world().startCoroutine(*this, std::move(r));
}
void Component::stopCoroutine(Coroutine c) {
    world().stopCoroutine(*this, c);
}
void Component::stopAllCoroutines() {
    world().stopAllCoroutines(*this);
}

void Component::invoke(const std::string& op, float delay) {
    // The negative rate stands where invokeRepeating() passes its interval.
    world().addInvoke(*this, op, delay, -1.0f);
}
void Component::invokeRepeating(const std::string& op, float first, float rate) {
    world().addInvoke(*this, op, first, rate);
}
void Component::cancelInvoke() {
    // A null name covers every operation of this component; the overload below passes one name.
    world().cancelInvokes(*this, nullptr);
}
void Component::cancelInvoke(const std::string& op) {
    world().cancelInvokes(*this, &op);
}
bool Component::isInvoking(const std::string& op) const {
    return world().isInvoking(*this, &op);
}
bool Component::isInvoking() const {
    return world().isInvoking(*this, nullptr);
}

// Turns the value into JSON and feeds it to the field's own reader, so the same conversion rules
// apply as for a scene file.
bool Component::setField(std::string_view name, const OpArg& value) {
    // Plain values only: nothing to resolve later, no assets to load.
    struct Plain final : ReadContext {
        void resolveLater(const std::string&, std::function<std::string(GameObject&)>) override {
            fail("object references cannot be set by name");
        }
        std::shared_ptr<void> loadAsset(std::type_index, const std::string&, std::string& why) override {
            why = "assets cannot be set by name";
            return nullptr;
        }
    };
    const TypeInfo& t = typeInfo();
    const FieldInfo* f = t.field(name);
    if (!f || !t.self) {
        logError(t.name + " has no field \"" + std::string(name) + "\" (on \"" + go_->path() + "\")");
        return false;
    }
    Json j = std::visit(
        [](const auto& v) -> Json {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate> || std::is_same_v<V, Ref<GameObject>>)
                return nullptr;
            else
                return v;
        },
        value);
    Plain ctx;
    // The visit above turned an object reference into null, which a reference field would read as
    // "clear". The error set here stops the read before that happens. Comparing the index needs
    // ArgKind to list its kinds in the order of OpArg's alternatives.
    if (value.index() == static_cast<size_t>(ArgKind::Object))
        ctx.fail("object references cannot be set by name");
    if (!ctx.error.empty() || !f->read(t.self(this), j, ctx)) {
        logError(t.name + "." + f->name + ": " + ctx.error + " (on \"" + go_->path() + "\")");
        return false;
    }
    onFieldSet(f->name);
    return true;
}

bool Component::callOp(std::string_view name, const OpArg& arg) {
    const TypeInfo& t = typeInfo();
    const OpInfo* op = t.op(name);
    if (!op) {
        logError(t.name + " has no operation \"" + std::string(name) + "\" (on \"" + go_->path() + "\")");
        return false;
    }
    // The kinds must match exactly; nothing is converted.
    if (static_cast<size_t>(op->arg) != arg.index()) {
        logError(t.name + "." + op->name + " takes " + argKindName(op->arg) + ", not " +
                 argKindName(static_cast<ArgKind>(arg.index())));
        return false;
    }
    op->call(t.self(this), arg);
    return true;
}

// Returns an empty string on success, otherwise the error text. An unknown type name is told apart
// from a known type the object lacks; in the first case `out` is left untouched, in the second it
// becomes null.
std::string findComponentForRef(GameObject& g, const std::string& typeName, Component*& out) {
    if (!reflect::findComponentType(typeName)) return "unknown component type \"" + typeName + "\"";
    out = g.getComponent(typeName);
    if (!out) return "object \"" + g.path() + "\" has no component " + typeName;
    return "";
}

}  // namespace mw

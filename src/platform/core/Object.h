#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflect.h"
#include "platform/core/Routine.h"

namespace mw {

class World;
class GameObject;
class Component;
class Collider;
class ObjectTemplate;
struct ControllerHit;

// Whose axes translate and rotate follow: the transform's own or the world's.
enum class Space { Self, World };

// A component that moves its object with collisions when asked (the physics layer's
// character mover): controls below physics move their targets through it.
class Mover {
  public:
    virtual ~Mover() = default;
    virtual void moveBy(Vec3 motion) = 0;
};

class Transform {
  public:
    explicit Transform(GameObject& owner) : go_(owner) {}

    GameObject& gameObject() const { return go_; }

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);
    // All three at once; nothing below is told of a change when the pose is the same.
    void setLocalPose(Vec3 p, Quat q, Vec3 s);
    Vec3 localEulerAngles() const { return quatToEuler(localRotation_); }
    void setLocalEulerAngles(Vec3 e) { setLocalRotation(eulerToQuat(e)); }

    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    Vec3 eulerAngles() const { return quatToEuler(rotation()); }
    void setEulerAngles(Vec3 e) { setRotation(eulerToQuat(e)); }
    Vec3 lossyScale() const;
    void setPositionAndRotation(Vec3 p, Quat q) {
        setPosition(p);
        setRotation(q);
    }

    // These axes use rotation alone, so they stay at unit length however the object is scaled.
    Vec3 forward() const { return rotation() * kVec3Forward; }
    Vec3 right() const { return rotation() * kVec3Right; }
    Vec3 up() const { return rotation() * kVec3Up; }
    // World up is used, so any roll is lost, and a zero vector resets the rotation to identity,
    // where lookAt would leave it unchanged.
    void setForward(Vec3 f) { setRotation(lookRotation(f)); }

    glm::mat4 localToWorldMatrix() const;
    // Inverted afresh on each call; keep the result when converting many points.
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    Vec3 transformPoint(Vec3 p) const;
    Vec3 inverseTransformPoint(Vec3 p) const;
    // Ignores position and scale, so the length is kept; transformPoint applies all three.
    Vec3 transformDirection(Vec3 d) const { return rotation() * d; }
    Vec3 inverseTransformDirection(Vec3 d) const { return glm::inverse(rotation()) * d; }

    void translate(Vec3 d, Space s = Space::Self);
    void rotate(Vec3 eulerDeg, Space s = Space::Self);
    void rotate(Vec3 axis, float deg, Space s = Space::Self);
    void rotateAround(Vec3 point, Vec3 axis, float deg);
    void lookAt(Vec3 target, Vec3 worldUp = kVec3Up);
    void lookAt(const Transform& target, Vec3 worldUp = kVec3Up) { lookAt(target.position(), worldUp); }

    Transform* parent() const;
    // Keeps the world pose unless told otherwise; null moves the object to the scene root.
    void setParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const;
    Transform* child(int i) const;
    // Slash-separated path of child names below this transform.
    Transform* find(std::string_view path) const;
    bool isChildOf(const Transform& other) const;
    int siblingIndex() const;
    void setSiblingIndex(int i);
    void setAsFirstSibling() { setSiblingIndex(0); }
    // A value far beyond any real child count, which setSiblingIndex clamps to the end of the
    // list.
    void setAsLastSibling() { setSiblingIndex(1 << 30); }
    void detachChildren();

    // Changes whenever the world pose may have changed (its own or an ancestor's local pose, or
    // its parent): lets callers skip work for the many transforms that stand still.
    uint64_t worldStamp() const { return cachedWorld().stamp; }

    // Systems that mirror world poses (physics) watch the transforms they mirror: a watched
    // transform whose world pose may have changed is listed once by World::takeMoved().
    void addPoseWatch();
    void removePoseWatch();

  private:
    friend class World;
    friend class GameObject;
    // The world pose, recomputed only after this transform, its parent link or an ancestor
    // changed: scenes read world poses far more often than they move things. A change marks
    // the whole subtree stale at once, so a read never walks up the chain to check.
    struct WorldCache {
        glm::mat4 matrix{1.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vec3 scale{1.0f};
        uint64_t stamp = 0;
        const Transform* parent = nullptr;
        bool valid = false;
    };
    const WorldCache& cachedWorld() const;
    void localChanged() { invalidate(false); }
    // Marks this subtree stale. A stale transform's subtree is already stale (a pose is only
    // recomputed after its parent's), so the walk stops there unless `all`.
    void invalidate(bool all) const;
    void noteMoved() const;

    GameObject& go_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
    mutable WorldCache cache_;
    uint32_t watchers_ = 0;
    mutable bool queued_ = false;  // in the world's moved list
};

// Owns its components and its whole subtree, so destroying one destroys everything below it. A
// parent is referred to by a plain pointer, which Transform::setParent keeps in step with the
// owning list.
class GameObject final : public Object {
  public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    World& world() const { return world_; }
    uint64_t id() const { return id_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool active);
    bool compareTag(std::string_view t) const { return tag == t; }
    // "Root/Child/Grandchild", the form scene references use.
    std::string path() const;
    bool destroyPending() const { return destroyPending_; }

    GameObject* parentObject() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* addComponent() {
        return static_cast<T*>(addComponent(std::make_unique<T>()));
    }
    Component* addComponent(std::unique_ptr<Component> c);
    // The type must have a create function; typeOf leaves it empty for abstract types and those
    // without a default constructor.
    Component* addComponent(const TypeInfo& type) { return addComponent(type.create()); }

    // Casts dynamically, so T may be a base class or an interface such as Mover that does not
    // derive from Component. With several matches the first one added wins.
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t) out.push_back(t);
        return out;
    }
    Component* getComponent(std::string_view typeName) const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    // Starts with this object and climbs, so the nearest match wins. Active state is not
    // considered.
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (T* t = g->getComponent<T>()) return t;
        return nullptr;
    }

  private:
    friend class World;
    friend class Transform;
    friend class Component;
    friend class SceneBuilder;
    World& world_;
    uint64_t id_;
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    bool surviveLoads_ = false;
    bool attached_ = false;  // part of the running scene (not a template being built)
    GameObject* parent_ = nullptr;
    // Held by pointer, so objects keep their addresses when the list grows or is reordered, and
    // parent links stay valid.
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    // Declared last, so it is destroyed first, before components and then children. A component's
    // destructor must not ask for the pose.
    Transform transform_;
};

// A handle to a running timed sequence.
struct Coroutine {
    // Zero means no sequence. The handle is only a number: copying or dropping it does not stop
    // anything.
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *go_; }
    Transform& transform() const { return go_->transform(); }
    World& world() const { return go_->world(); }
    const std::string& name() const { return go_->name; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    // Acting: enabled on an object active in the hierarchy.
    bool isActiveAndEnabled() const { return active_; }

    template <class T>
    T* getComponent() const {
        return go_->getComponent<T>();
    }

    // MW_COMPONENT supplies this. A subclass of a concrete component needs the macro too, or it
    // reports its base's type and is found under that name.
    virtual const TypeInfo& typeInfo() const = 0;

    // Lifecycle hooks, called by the world in scene order.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    // The base frame hooks note that the type leaves them alone, so the world stops calling them.
    virtual void start() {}
    virtual void update() { idlePhases_ |= kIdleUpdate; }
    virtual void lateUpdate() { idlePhases_ |= kIdleLateUpdate; }
    virtual void fixedUpdate() { idlePhases_ |= kIdleFixedUpdate; }
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onControllerColliderHit(const ControllerHit&) {}
    virtual void onAnimatorIK(int /*layer*/) {}

    // Timed sequences.
    Coroutine startCoroutine(Routine r);
    void stopCoroutine(Coroutine c);
    void stopAllCoroutines();

    // Calls scheduled by operation name, in game time.
    void invoke(const std::string& op, float delay);
    void invokeRepeating(const std::string& op, float first, float rate);
    void cancelInvoke();
    void cancelInvoke(const std::string& op);
    bool isInvoking(const std::string& op) const;
    bool isInvoking() const;

    // Calls a described operation by name with an argument of the right kind.
    bool callOp(std::string_view op, const OpArg& arg = {});
    // Sets a described field by name from a plain value, as a scene file would; false (and
    // a log line) when there is no such field or the value does not fit it.
    bool setField(std::string_view field, const OpArg& value);
    // After setField changed a field: for components whose fields a service mirrors.
    virtual void onFieldSet(std::string_view /*field*/) {}

  private:
    friend class World;
    friend class GameObject;
    GameObject* go_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool active_ = false;  // onEnable delivered and onDisable not yet
    bool started_ = false;
    bool destroyPending_ = false;
    static constexpr uint8_t kIdleFixedUpdate = 1, kIdleUpdate = 2, kIdleLateUpdate = 4;
    uint8_t idlePhases_ = 0;
};

// Depth first, this object before its children, so a match deep under the first child beats one
// directly on the second. An inactive object ends the search of its whole branch, as nothing below
// it can be active. A component's own enabled flag is not checked.
template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (auto& ch : children_)
        if (T* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

// Same order and same treatment of inactive branches as the single search, with an object's
// components listed before those of its children.
template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (T* t : getComponents<T>())
        out.push_back(t);
    for (auto& ch : children_)
        for (T* t : ch->getComponentsInChildren<T>(includeInactive))
            out.push_back(t);
    return out;
}

// ---- description of a type, built once -----------------------------------------------

template <class T>
const char* typeNameOf() {
    // The fallback name depends on the compiler, so a type that scene files mention needs
    // kTypeName.
    if constexpr (requires { T::kTypeName; })
        return T::kTypeName;
    else
        return typeid(T).name();
}

template <class T>
const TypeInfo& typeOf() {
    // Built on first use and then kept for the whole run, so the reference stays valid. It also
    // works while other statics are still being set up, which is when MW_REGISTER calls it.
    static const TypeInfo info = [] {
        TypeInfo t;
        t.name = typeNameOf<T>();
        Describe<T> d(t);
        T::describe(d);
        if constexpr (std::is_base_of_v<Component, T>) {
            // Types that cannot be built this way still get a description, just without a create
            // function.
            if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
                t.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
            // Fields and operations work on a void pointer, which must be the address of the T
            // itself. With several bases, the Component part may lie elsewhere inside it, so the
            // cast goes through T. It is unchecked: the component must really be a T.
            t.self = [](Component* c) { return static_cast<void*>(static_cast<T*>(c)); };
        }
        return t;
    }();
    return info;
}

template <class T>
bool registerComponent() {
    reflect::registerComponentType(typeOf<T>());
    // Returns a value only so that MW_REGISTER can run it as a static's initialiser.
    return true;
}

// In a component's class body: the description hook and its type name.
#define MW_COMPONENT(T)                               \
  public:                                             \
    static constexpr const char* kTypeName = #T;      \
    static void describe(::mw::Describe<T>& d);       \
    const ::mw::TypeInfo& typeInfo() const override { \
        return ::mw::typeOf<T>();                     \
    }                                                 \
                                                      \
  private:

// In a plain record's body.
#define MW_RECORD(T)                             \
    static constexpr const char* kTypeName = #T; \
    static void describe(::mw::Describe<T>& d);

// In the component's .cpp, once: makes the type known to scene files by name.
#define MW_REGISTER(T) [[maybe_unused]] static const bool mwRegistered_##T = ::mw::registerComponent<T>();

// ---- references as fields ------------------------------------------------------------

template <>
struct FieldCodec<Ref<GameObject>> {
    static bool read(Ref<GameObject>& v, const Json& j, ReadContext& c) {
        c.forgetPending(&v, &v + 1);
        v.reset();
        if (j.is_null()) return true;
        if (!j.is_string()) return c.fail("expected an object path or null");
        c.resolveLaterInto(&v, j.get<std::string>(), [&v](GameObject& g) {
            v = Ref<GameObject>(&g);
            return std::string();
        });
        return true;
    }
    static Json write(const Ref<GameObject>& v, WriteContext& w) {
        return v ? Json(w.pathOf(v.get())) : Json(nullptr);
    }
    static void copy(Ref<GameObject>& d, const Ref<GameObject>& s, CopyContext& c) {
        d = Ref<GameObject>(c.map(s.get()));
    }
};

std::string findComponentForRef(GameObject& g, const std::string& typeName, Component*& out);

template <class T>
requires std::is_base_of_v<Component, T>
struct FieldCodec<Ref<T>> {
    static bool read(Ref<T>& v, const Json& j, ReadContext& c) {
        c.forgetPending(&v, &v + 1);
        v.reset();
        if (j.is_null()) return true;
        std::string path, type;
        if (j.is_string()) {
            path = j.get<std::string>();
        } else if (j.is_object() && j.contains("path") && j["path"].is_string()) {
            path = j["path"].get<std::string>();
            if (j.contains("component")) {
                if (!j["component"].is_string()) return c.fail("\"component\" must be a type name");
                type = j["component"].get<std::string>();
            }
        } else {
            return c.fail("expected an object path, {\"path\", \"component\"} or null");
        }
        c.resolveLaterInto(&v, path, [&v, type](GameObject& g) -> std::string {
            T* found = nullptr;
            if (type.empty()) {
                found = g.getComponent<T>();
                if (!found) return "object \"" + g.path() + "\" has no component " + typeNameOf<T>();
            } else {
                Component* comp = nullptr;
                if (auto err = findComponentForRef(g, type, comp); !err.empty()) return err;
                found = dynamic_cast<T*>(comp);
                if (!found) return "component " + type + " is not a " + typeNameOf<T>();
            }
            v = Ref<T>(found);
            return std::string();
        });
        return true;
    }
    static Json write(const Ref<T>& v, WriteContext& w) {
        if (!v) return nullptr;
        return Json{{"path", w.pathOf(&v->gameObject())}, {"component", v->typeInfo().name}};
    }
    static void copy(Ref<T>& d, const Ref<T>& s, CopyContext& c) { d = Ref<T>(c.map(s.get())); }
};

// Shows or hides an optional object: a missing one is skipped.
inline void setActive(const Ref<GameObject>& go, bool on) {
    if (go) go->setActive(on);
}

}  // namespace mw

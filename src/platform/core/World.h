#pragma once

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace mw {

class ObjectTemplate;
class SceneBuilder;
struct SceneSource;
struct SceneRead;

// A platform service that takes part in the frame loop (input, physics, rendering, ...).
class Subsystem {
  public:
    virtual ~Subsystem() = default;
    virtual void beginFrame() {}             // before anything else: input
    virtual void fixedStep(float /*dt*/) {}  // after each fixed step's fixedUpdate calls
    virtual void afterUpdate() {}            // after update(), before sequences and lateUpdate
    virtual void beforeRender() {}           // after lateUpdate, before any subsystem renders
    virtual void render() {}                 // after lateUpdate
    virtual void endFrame() {}               // after end-of-frame sequences
};

// A background scene load (loadSceneAsync).
class AsyncLoad {
  public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }
    const std::string& sceneName() const { return scene_; }

  private:
    friend class World;
    std::string scene_;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
    std::string error_;
    std::shared_ptr<SceneRead> shared_;
    std::unique_ptr<SceneBuilder> builder_;
};

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world the game runs in (the most recently created live one).
    static World& current();
    static World* currentOrNull();

    // ---- frame loop ----
    void step(float realDeltaTime);
    void stepFrames(int frames);
    void stepSeconds(double seconds);  // in real (unscaled) time, at the fixed frame time
    float frameTime = 1.0f / 60.0f;    // real time of one headless frame

    // ---- time ----
    float deltaTime() const { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    double unscaledTime() const { return unscaledTime_; }
    double fixedTime() const { return fixedTime_; }
    int64_t frameCount() const { return frameCount_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    // Game time stands still while anything holds it (a full-screen advert), whatever the
    // scale says: whoever set the scale (the pause window) finds it untouched afterwards.
    void holdTime(bool on) { timeHolds_ = std::max(0, timeHolds_ + (on ? 1 : -1)); }
    bool timeHeld() const { return timeHolds_ > 0; }
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaxDeltaTime = 1.0f / 3.0f;

    // ---- objects ----
    GameObject& createObject(std::string name, Transform* parent = nullptr);
    GameObject& instantiate(GameObject& original, Transform* parent = nullptr);
    GameObject& instantiate(GameObject& original, Vec3 position, Quat rotation, Transform* parent = nullptr);
    // Builds a template (prefab) into the running scene; null and a logged error if it fails.
    GameObject* instantiate(const ObjectTemplate& tmpl, std::optional<Vec3> position = {},
                            std::optional<Quat> rotation = {}, Transform* parent = nullptr);
    void destroy(GameObject& go, float delay = 0);
    void destroy(Component& c, float delay = 0);
    void dontDestroyOnLoad(GameObject& go);

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    GameObject* find(std::string_view path) const;  // "Root/Child", active or not
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag) const;
    // The find* calls below walk the whole scene: fine at a moment, never each frame. Each
    // call counts, so a test can hold a frame to none.
    uint64_t scans() const { return scans_; }
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        ++scans_;
        for (Component* c : *order())
            if (auto* t = dynamic_cast<T*>(c); t && (includeInactive || c->gameObject().activeInHierarchy()))
                return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        ++scans_;
        std::vector<T*> out;
        for (Component* c : *order())
            if (auto* t = dynamic_cast<T*>(c); t && (includeInactive || c->gameObject().activeInHierarchy()))
                out.push_back(t);
        return out;
    }
    // Every object of the scene, depth first.
    std::vector<GameObject*> allObjects() const;

    // ---- scenes ----
    // Where scenes and art are read from; a new world starts at defaultContentDir().
    std::filesystem::path contentDir;
    // Empty unless set: the program sets the folder it found, the tests the source tree's.
    static std::filesystem::path& defaultContentDir();
    void loadScene(const std::string& name);  // takes effect at the end of the frame
    std::shared_ptr<AsyncLoad> loadSceneAsync(const std::string& name);
    // Builds a scene from JSON text right away (tests and tools); false and a logged error if broken.
    bool loadSceneFromText(const std::string& text, const std::string& name = "test");
    const std::string& sceneName() const { return sceneName_; }
    // How many named scenes (loadScene, loadSceneAsync) have come in so far; the screen's fade
    // between scenes keys on it.
    uint64_t namedSceneLoads() const { return namedLoads_; }
    Event<> sceneLoaded;
    // Objects per frame an asynchronous load builds.
    int asyncBuildBudget = 64;
    // Headless runs wait for the file reader on the frame after the request, so a run
    // takes the same frames on every machine; the window lets it finish in the background.
    bool waitForLoads = true;

    // ---- subsystems ----
    template <class T>
    T* subsystem() const {
        auto it = subsystemIndex_.find(typeid(T));
        return it == subsystemIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }
    // The service of type T, made (from this world) on first use.
    template <class T>
    T& service() {
        if (T* s = subsystem<T>()) return *s;
        return addSubsystem(std::make_unique<T>(*this));
    }
    // Services every new world starts with, in registration order, ahead of any other:
    // higher layers (input) register here from their own files, so core needs none of them.
    using SubsystemMaker = std::unique_ptr<Subsystem> (*)(World&);
    static bool registerStandardSubsystem(SubsystemMaker make);

    template <class T>
    T& addSubsystem(std::unique_ptr<T> s) {
        T& ref = *s;
        subsystemIndex_[typeid(T)] = s.get();
        subsystems_.push_back(std::move(s));
        return ref;
    }

    // ---- internals used by objects and components ----
    void markOrderDirty() {
        order_.reset();
        ++structureVersion_;
        ++orderVersion_;
    }
    // Changes whenever the tree or a component list changes (not when things merely act or stop).
    uint64_t orderVersion() const { return orderVersion_; }
    // The watched transforms (Transform::addPoseWatch) whose world pose may have changed since
    // the last call, each once, in the order they changed.
    std::vector<Transform*> takeMoved();
    // Changes whenever the tree, a component list or what acts changes: systems that cache
    // what they found in the tree compare it instead of walking the tree each frame.
    uint64_t structureVersion() const { return structureVersion_; }
    void onActiveChanged(GameObject& go, bool wasActive);
    void onComponentAdded(Component& c);
    void refresh(Component& c);
    Coroutine startCoroutine(Component& owner, Routine r);
    void stopCoroutine(Component& owner, Coroutine c);
    void stopAllCoroutines(const Component& owner);
    void addInvoke(Component& owner, const std::string& op, float delay, float rate);
    void cancelInvokes(const Component& owner, const std::string* op);
    bool isInvoking(const Component& owner, const std::string* op) const;
    uint64_t nextId() { return ++ids_; }
    RoutineState* runningRoutine() const { return running_; }
    // Puts built objects into the scene and wakes them (scene loads, instantiate).
    void attach(std::unique_ptr<GameObject> go, Transform* parent);
    // Immediate destruction with its hooks (scene switch, end of frame).
    void destroyNow(GameObject& go);
    std::unique_ptr<GameObject> detach(GameObject& go);

  private:
    using Order = std::vector<Component*>;
    std::shared_ptr<const Order> order() const;
    // The frame phases, each called on a list of the components that act in it, kept in
    // scene order and rebuilt with the order.
    enum Phase { kFixedUpdatePhase, kUpdatePhase, kLateUpdatePhase, kStartPhase, kPhaseCount };
    template <class F>
    void forEachActing(Phase phase, F&& f);
    void activateTree(GameObject& go);
    void deactivateTree(GameObject& go);
    void resumeDue(bool endOfFrame);
    void resume(RoutineState& s);
    void runInvokes();
    void processDestroys();
    void processSceneLoad();
    void switchScene(std::vector<std::unique_ptr<GameObject>> newRoots, const std::string& name);
    void destroyComponentNow(Component& c);
    std::unique_ptr<GameObject> cloneTree(const GameObject& src, CopyContext& ctx,
                                          std::vector<std::pair<const Component*, Component*>>& pairs);
    GameObject& instantiateCopy(GameObject& original, const Vec3* position, const Quat* rotation,
                                Transform* parent);

    static World* current_;
    World* previous_ = nullptr;

    std::vector<std::unique_ptr<GameObject>> roots_;
    mutable std::shared_ptr<const Order> order_;
    struct PhaseList {
        std::shared_ptr<const Order> list, from;  // `from`: the order it was taken from
        bool stale = true;
        uint64_t wakes = 0;  // wakes_ when the list was taken
    };
    // Counts components becoming active: the phase lists leave inactive ones out until then.
    uint64_t wakes_ = 0;
    PhaseList phases_[kPhaseCount];
    uint64_t structureVersion_ = 0;
    uint64_t orderVersion_ = 0;
    friend class Transform;
    friend class GameObject;
    std::vector<Transform*> moved_;
    uint64_t ids_ = 0;
    mutable uint64_t scans_ = 0;

    float deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1;
    int timeHolds_ = 0;
    double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0, fixedAccum_ = 0;
    int64_t frameCount_ = 0;
    bool inFixedStep_ = false;

    std::vector<std::unique_ptr<RoutineState>> routines_;
    std::unordered_map<uint64_t, Ref<Component>> routineOwners_;
    // The unfinished sequences and scheduled calls of each component, so stopping or
    // cancelling one component's costs its own count, not the world's.
    std::unordered_map<const void*, std::vector<RoutineState*>> routinesByOwner_;
    RoutineState* running_ = nullptr;
    void finishRoutine(RoutineState& s);

    struct Invoke {
        Ref<Component> owner;
        const Component* ownerKey;
        std::string op;
        double at;
        float rate;  // < 0: once
        bool cancelled = false;
        bool indexed = true;
    };
    std::vector<std::unique_ptr<Invoke>> invokes_;
    std::unordered_map<const Component*, std::vector<Invoke*>> invokesByOwner_;
    void unindex(Invoke& i);

    struct PendingDestroy {
        Ref<GameObject> go;
        Ref<Component> comp;
        double at;
    };
    std::vector<PendingDestroy> destroys_;

    std::string sceneName_;
    std::optional<std::string> pendingScene_;
    uint64_t namedLoads_ = 0;
    std::shared_ptr<AsyncLoad> asyncLoad_;

    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    std::unordered_map<std::type_index, Subsystem*> subsystemIndex_;
};

inline World& world() {
    return World::current();
}

// Game-facing time, read from the running world.
struct Time {
    static float deltaTime() { return world().deltaTime(); }
    static float unscaledDeltaTime() { return world().unscaledDeltaTime(); }
    static double time() { return world().time(); }
    static double unscaledTime() { return world().unscaledTime(); }
    static int64_t frameCount() { return world().frameCount(); }
    static float timeScale() { return world().timeScale(); }
    static void setTimeScale(float s) { world().setTimeScale(s); }
    static float fixedDeltaTime() { return World::kFixedDeltaTime; }
};

// Unity-like free helpers for game code.
inline void destroy(GameObject& go, float delay = 0) {
    world().destroy(go, delay);
}
inline void destroy(Component& c, float delay = 0) {
    world().destroy(c, delay);
}
template <class T>
T* findObjectOfType() {
    return world().findObjectOfType<T>();
}

}  // namespace mw

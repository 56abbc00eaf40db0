/*
 * Runs a scene: it holds the tree of game objects from roots_ down, wakes and retires their
 * components, and drives them frame by frame. step advances the clocks, then passes control in a
 * fixed order through subsystems, component phases, scheduled calls and sequences. Destruction and
 * scene changes asked for along the way are queued and carried out at the end of the step, when no
 * phase is walking the components. Phases walk a cached flattening of the tree, so code that adds,
 * moves or removes objects has to mark that order dirty.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <set>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/core/Log.h"
#include "platform/scene/Assets.h"
#include "platform/scene/SceneLoader.h"

namespace mw {

// Worlds nest like a stack linked through previous_, so they have to be destroyed in reverse order
// of construction for this to stay right.
World* World::current_ = nullptr;

namespace {
// A function-local static exists from the first call on, so a registration made during static
// initialisation in another source file finds a constructed vector.
std::vector<World::SubsystemMaker>& standardSubsystems() {
    static std::vector<World::SubsystemMaker> makers;
    return makers;
}
}  // namespace

// The constant result lets a registration serve as the initialiser of a static variable. Worlds
// that already exist do not gain the subsystem.
bool World::registerStandardSubsystem(SubsystemMaker make) {
    standardSubsystems().push_back(make);
    return true;
}

std::filesystem::path& World::defaultContentDir() {
    static std::filesystem::path dir;
    return dir;
}

World::World() : contentDir(defaultContentDir()) {
    previous_ = current_;
    // Set before the makers run, so a subsystem may call World::current() while it is being built.
    current_ = this;
    for (SubsystemMaker make : standardSubsystems()) {
        std::unique_ptr<Subsystem> s = make(*this);
        Subsystem& ref = *s;
        // Keyed by the dynamic type of the object, not by Subsystem. If two makers yield the same
        // type, both run each frame but the later one takes the index entry.
        subsystemIndex_[typeid(ref)] = s.get();
        subsystems_.push_back(std::move(s));
    }
}

// destroyNow takes its object out of roots_ through detach, which is what ends the loop.
// Subsystems and current_ are still in place, so onDisable and onDestroy can use them.
World::~World() {
    // Everything goes as in a scene unload, survivors too.
    while (!roots_.empty())
        destroyNow(*roots_.back());
    // The index holds raw pointers into routines_, so it is emptied before the records are freed.
    routinesByOwner_.clear();
    routines_.clear();
    current_ = previous_;
}

World& World::current() {
    if (!current_) {
        logError("no world is running");
        std::abort();
    }
    return *current_;
}
World* World::currentOrNull() {
    return current_;
}

// ---- order ---------------------------------------------------------------------------

std::shared_ptr<const World::Order> World::order() const {
    // Depth first: an object's own components, then each child's subtree. The list is shared and
    // not edited once built, so a caller can keep walking the one it got after order_ has been
    // replaced.
    if (!order_) {
        auto o = std::make_shared<Order>();
        std::vector<const GameObject*> stack;
        // A lambda cannot name itself, so it receives itself as its first argument in order to
        // recurse.
        auto visit = [&](auto& self, const GameObject& g) -> void {
            for (auto& c : g.components_)
                o->push_back(c.get());
            for (auto& ch : g.children_)
                self(self, *ch);
        };
        for (auto& r : roots_)
            visit(visit, *r);
        order_ = std::move(o);
    }
    return order_;
}

template <class F>
void World::forEachActing(Phase phase, F&& f) {
    // Calls f on the active components that want this phase, in scene order, from a list kept
    // between frames.
    auto o = order();
    PhaseList& p = phases_[phase];
    // The start phase wants components not yet started. Any other phase wants those whose idle bit
    // is clear: for phase 2 the mask is 1 << 2 = 4, so idlePhases_ of 6 leaves the component out.
    auto wanted = [phase](const Component* c) {
        return phase == kStartPhase ? !c->started_ : !(c->idlePhases_ & (1u << phase));
    };
    // Switching a component off needs no rebuild, because the loop tests active_ again. Switching
    // one on does, since it may be absent from the list. p.from holds a reference to the old
    // order, so a new one cannot appear at the same address and pass for it.
    if (p.stale || p.from != o || p.wakes != wakes_) {
        // Inactive components are left out: most of a scene's objects wait switched off.
        auto list = std::make_shared<Order>();
        for (Component* c : *o)
            if (c->active_ && wanted(c)) list->push_back(c);
        p.list = std::move(list);
        p.from = o;
        p.stale = false;
        p.wakes = wakes_;
    }
    // Holding a reference of its own keeps this list alive if p.list is replaced during a call.
    auto snapshot = p.list;
    const uint64_t wakes = wakes_;
    for (size_t i = 0; i < snapshot->size(); ++i) {
        Component* c = (*snapshot)[i];
        if (c->alive() && c->active_) {
            f(*c);
            // Started now, or found idle in this phase: the next frame's list leaves it out.
            if (!wanted(c)) p.stale = true;
        }
        // While nothing has been switched on, the short list is still complete.
        if (wakes_ == wakes) continue;
        // Something was switched on during the phase: what follows in scene order still gets
        // its call this phase, as if every component had been listed.
        auto at = std::find(o->begin(), o->end(), c);
        if (at == o->end()) return;
        // With order A B C D and list A C, A switching on B leads here: B, C and D are tested
        // live, so further wakes need no second check. Components before the current one wait for
        // the next frame, as do those created during the phase, which o does not hold.
        for (++at; at != o->end(); ++at) {
            Component* n = *at;
            if (!wanted(n) || !n->alive() || !n->active_) continue;
            f(*n);
        }
        p.stale = true;
        return;
    }
}

std::vector<Transform*> World::takeMoved() {
    std::vector<Transform*> out;
    // Swapping leaves moved_ empty, so a transform that moves after this call is queued for the
    // next one.
    out.swap(moved_);
    for (Transform* t : out) {
        // Cleared so that the next move can queue the transform again.
        t->queued_ = false;
        // Settled here, so a stale watched transform is always listed (see Transform::invalidate).
        if (t->watchers_ > 0) t->cachedWorld();
    }
    return out;
}

std::vector<GameObject*> World::allObjects() const {
    // Same depth-first order as order(), but inactive objects and objects without components are
    // included. The list is built afresh on each call.
    std::vector<GameObject*> out;
    auto visit = [&](auto& self, GameObject& g) -> void {
        out.push_back(&g);
        for (auto& ch : g.children_)
            self(self, *ch);
    };
    for (auto& r : roots_)
        visit(visit, *r);
    return out;
}

GameObject* World::find(std::string_view path) const {
    // For "a/b/c" the head is "a" and the root's transform is asked for "b/c". Without a slash the
    // root itself is the answer, active or not.
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto& r : roots_) {
        // Root names may repeat: if the rest of the path is not found under one root, the next
        // root of that name is tried.
        if (r->name != head) continue;
        if (slash == std::string_view::npos) return r.get();
        if (Transform* t = r->transform().find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
    // Counts walks over the whole scene, which each tag lookup costs. The first match in scene
    // order wins, and inactive objects are passed over.
    ++scans_;
    for (GameObject* g : allObjects())
        if (g->tag == tag && g->activeInHierarchy()) return g;
    return nullptr;
}

std::vector<GameObject*> World::findGameObjectsWithTag(std::string_view tag) const {
    ++scans_;
    std::vector<GameObject*> out;
    for (GameObject* g : allObjects())
        if (g->tag == tag && g->activeInHierarchy()) out.push_back(g);
    return out;
}

// ---- lifecycle -------------------------------------------------------------------------

void World::refresh(Component& c) {
    // Brings active_ in line with everything it depends on and reports the change. When nothing
    // changed it returns early, so calling it again is harmless and onEnable is not repeated.
    GameObject& g = *c.go_;
    // attached_ keeps components of a tree still under construction from being enabled before
    // attach has put it in the scene.
    bool want = c.enabled_ && c.awoken_ && g.attached_ && g.activeInHierarchy() && c.alive();
    if (want == c.active_) return;
    // Written before the handler runs, so a nested refresh from inside onEnable or onDisable
    // compares with the new state.
    c.active_ = want;
    ++structureVersion_;
    // Raised before onEnable; forEachActing compares this counter to notice that a component came
    // on during its walk.
    if (want) ++wakes_;
    if (want)
        c.onEnable();
    else
        c.onDisable();
}

void World::activateTree(GameObject& g) {
    // An object switched off by itself keeps its whole subtree asleep, so the walk stops here.
    if (!g.activeSelf_) return;
    // Components may be added during the walk; index, don't iterate.
    for (size_t i = 0; i < g.components_.size(); ++i) {
        // Refers to the component, not to its slot, so it stays valid when an awake() adds
        // components and the vector reallocates.
        Component& c = *g.components_[i];
        // An earlier awake() or onEnable() may have switched this object off. The remaining
        // components and the children then wait for the next activation.
        if (!g.activeInHierarchy()) return;
        if (!c.awoken_) {
            // Set before the call, so a nested activation does not wake the component twice.
            c.awoken_ = true;
            c.awake();
        }
        refresh(c);
    }
    for (size_t i = 0; i < g.children_.size(); ++i)
        activateTree(*g.children_[i]);
}

void World::deactivateTree(GameObject& g) {
    for (size_t i = 0; i < g.components_.size(); ++i) {
        Component& c = *g.components_[i];
        // Sequences end when their object goes inactive, even those of a disabled component.
        // Scheduled calls are not cancelled here and still fire while the object is off.
        stopAllCoroutines(c);
        refresh(c);
    }
    // A child that is off by itself was already inactive, so its subtree has nothing to undo.
    for (size_t i = 0; i < g.children_.size(); ++i)
        if (g.children_[i]->activeSelf_) deactivateTree(*g.children_[i]);
}

void World::onActiveChanged(GameObject& g, bool wasActive) {
    // wasActive is the state in the hierarchy before the change. Toggling an object under an
    // inactive parent gives false both times and wakes nothing.
    bool now = g.activeInHierarchy();
    if (now == wasActive) return;
    ++structureVersion_;
    if (now)
        activateTree(g);
    else
        deactivateTree(g);
}

void World::onComponentAdded(Component& c) {
    // On an inactive object awake() is left to activateTree, which runs it at the first
    // activation.
    if (c.go_->activeInHierarchy()) {
        c.awoken_ = true;
        c.awake();
        refresh(c);
    }
}

GameObject& World::createObject(std::string name, Transform* parent) {
    auto go = std::make_unique<GameObject>(*this, std::move(name));
    // Taken before the move, since go is empty afterwards.
    GameObject& ref = *go;
    attach(std::move(go), parent);
    return ref;
}

void World::attach(std::unique_ptr<GameObject> go, Transform* parent) {
    GameObject& g = *go;
    // True on first entry to the scene. An object that is merely moved keeps attached_, so it
    // returns below without going through activation again.
    bool fresh = !g.attached_;
    if (parent) {
        g.parent_ = &parent->gameObject();
        g.parent_->children_.push_back(std::move(go));
    } else {
        g.parent_ = nullptr;
        roots_.push_back(std::move(go));
    }
    markOrderDirty();
    // The link may be new to the whole subtree (built apart, or moved from elsewhere).
    g.transform_.invalidate(true);
    if (!fresh) return;
    auto mark = [](auto& self, GameObject& o) -> void {
        o.attached_ = true;
        for (auto& ch : o.children_)
            self(self, *ch);
    };
    // The whole subtree is marked before any of it is activated, because refresh enables nothing
    // on an unattached object and an awake() may touch any part of the tree.
    mark(mark, g);
    if (g.activeInHierarchy()) activateTree(g);
}

std::unique_ptr<GameObject> World::detach(GameObject& g) {
    // Hands back ownership only: parent_ and attached_ keep their values, which is how attach
    // recognises a moved object.
    auto& list = g.parent_ ? g.parent_->children_ : roots_;
    // Teardown goes last to first, unloads first to last: look at both ends before the rest.
    auto it = list.end();
    if (!list.empty() && list.front().get() == &g) it = list.begin();
    // A reverse iterator's base() lies one past its element, hence std::next. For index 3 of 5,
    // r.base() is begin + 4 and std::next(r).base() is begin + 3, the slot to erase.
    for (auto r = list.rbegin(); it == list.end() && r != list.rend(); ++r)
        if (r->get() == &g) it = std::next(r).base();
    if (it != list.end()) {
        auto out = std::move(*it);
        list.erase(it);
        markOrderDirty();
        return out;
    }
    // An object missing from its parent's list or from roots_ means the tree is corrupt, so there
    // is no ownership to return.
    logError("object \"" + g.path() + "\" is not in the scene");
    std::abort();
}

// ---- instantiate -----------------------------------------------------------------------

std::unique_ptr<GameObject> World::cloneTree(const GameObject& src, CopyContext& ctx,
                                             std::vector<std::pair<const Component*, Component*>>& pairs) {
    // First half of a copy: builds objects and components and records who maps to whom, but copies
    // no component fields. instantiateCopy does that once remap is complete.
    auto dst = std::make_unique<GameObject>(*this, src.name);
    ctx.remap[&src] = dst.get();
    dst->tag = src.tag;
    dst->layer = src.layer;
    dst->activeSelf_ = src.activeSelf_;
    dst->transform().setLocalPosition(src.transform().localPosition());
    dst->transform().setLocalRotation(src.transform().localRotation());
    dst->transform().setLocalScale(src.transform().localScale());
    for (auto& c : src.components()) {
        // A skipped component gets no entry in remap, so copied references to it keep pointing at
        // the template's own.
        if (!c->typeInfo().create) {
            logError("cannot copy component " + c->typeInfo().name + " of \"" + src.path() + "\"");
            continue;
        }
        auto copy = c->typeInfo().create();
        // Set before addComponent, so the component joins the object with its switch already in
        // place.
        copy->enabled_ = c->enabled_;
        Component* raw = dst->addComponent(std::move(copy));
        ctx.remap[c.get()] = raw;
        pairs.emplace_back(c.get(), raw);
    }
    for (auto& ch : src.children()) {
        auto childCopy = cloneTree(*ch, ctx, pairs);
        // Linked by hand rather than through attach, which would mark and activate the child while
        // the copy is half built.
        childCopy->parent_ = dst.get();
        dst->children_.push_back(std::move(childCopy));
    }
    return dst;
}

GameObject& World::instantiateCopy(GameObject& original, const Vec3* position, const Quat* rotation,
                                   Transform* parent) {
    CopyContext ctx;
    std::vector<std::pair<const Component*, Component*>> pairs;
    auto copy = cloneTree(original, ctx, pairs);
    // Fields last: every reference into the template's tree now has somewhere to go.
    for (auto& [s, d] : pairs) {
        const TypeInfo& t = s->typeInfo();
        // State fields have a copy function that does nothing, so run-time state starts fresh.
        // self turns the Component pointer into the described type that the field functions cast
        // to.
        for (auto& f : t.fields)
            f.copy(t.self(d), t.self(const_cast<Component*>(s)), ctx);
    }
    GameObject& ref = *copy;
    // Pose before waking, so awake() sees where the copy stands.
    ref.parent_ = parent ? &parent->gameObject() : nullptr;
    // The future parent is lent to the copy while its pose is set. A null position or rotation
    // leaves the local value copied from the template.
    if (position) ref.transform().setPosition(*position);
    if (rotation) ref.transform().setRotation(*rotation);
    // Taken back because attach sets parent_ together with the parent's child list.
    ref.parent_ = nullptr;
    attach(std::move(copy), parent);
    return ref;
}

GameObject& World::instantiate(GameObject& original, Transform* parent) {
    return instantiateCopy(original, nullptr, nullptr, parent);
}

GameObject& World::instantiate(GameObject& original, Vec3 position, Quat rotation, Transform* parent) {
    return instantiateCopy(original, &position, &rotation, parent);
}

// ---- destruction -----------------------------------------------------------------------

void World::destroy(GameObject& go, float delay) {
    // Marked at once, though the object lives on until processDestroys at the end of the step.
    if (delay <= 0) go.destroyPending_ = true;
    // The delay counts in game time: at time_ 10 a delay of 2.5 falls due at 12.5, and later in
    // real terms if time is held. A negative delay counts as zero.
    destroys_.push_back({Ref<GameObject>(&go), {}, time_ + std::max(0.0f, delay)});
}

void World::destroy(Component& c, float delay) {
    if (delay <= 0) c.destroyPending_ = true;
    destroys_.push_back({{}, Ref<Component>(&c), time_ + std::max(0.0f, delay)});
}

void World::dontDestroyOnLoad(GameObject& go) {
    // switchScene looks at the flag on roots alone, so it goes to the topmost ancestor and the
    // whole tree under that survives.
    GameObject* r = &go;
    while (r->parent_)
        r = r->parent_;
    r->surviveLoads_ = true;
}

void World::destroyComponentNow(Component& c) {
    // Sequences and scheduled calls go first, so neither can run on a component that has been told
    // it is finished.
    stopAllCoroutines(c);
    cancelInvokes(c, nullptr);
    if (c.active_) {
        c.active_ = false;
        ++structureVersion_;
        c.onDisable();
    }
    // A component that was never awake gets no onDestroy.
    if (c.awoken_) c.onDestroy();
    auto& list = c.go_->components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == &c) {
            // Keeps the component alive until the list is consistent again; its destructor runs
            // when this block ends.
            auto hold = std::move(*it);
            list.erase(it);
            markOrderDirty();
            break;
        }
}

void World::destroyNow(GameObject& go) {
    std::vector<GameObject*> tree;
    auto collect = [&](auto& self, GameObject& g) -> void {
        tree.push_back(&g);
        for (auto& ch : g.children_)
            self(self, *ch);
    };
    // Two passes follow: every onDisable in the tree comes before the first onDestroy, and memory
    // is freed after both. Handlers can therefore still reach other objects of the tree.
    collect(collect, go);
    for (GameObject* g : tree)
        for (auto& c : g->components_) {
            stopAllCoroutines(*c);
            cancelInvokes(*c, nullptr);
            if (c->active_) {
                c->active_ = false;
                ++structureVersion_;
                c->onDisable();
            }
        }
    for (GameObject* g : tree)
        for (auto& c : g->components_)
            if (c->awoken_) c->onDestroy();
    auto holder = detach(go);
    markOrderDirty();
    // holder frees the tree; every Ref to it reads empty from here on.
}

void World::processDestroys() {
    if (destroys_.empty()) return;
    // Due entries are moved out before any handler runs. A destroy() called from onDestroy lands
    // in destroys_ and waits for the next sweep.
    std::vector<PendingDestroy> due;
    std::erase_if(destroys_, [&](PendingDestroy& p) {
        // A delayed entry falls due early once its target is marked. After destroy(go, 5) and then
        // destroy(go), both entries come out in the same sweep.
        if (p.at > time_ && !(p.go ? p.go->destroyPending_ : p.comp && p.comp->destroyPending_)) return false;
        due.push_back(std::move(p));
        return true;
    });
    for (auto& p : due) {
        // Tested again for each entry: an earlier one may have freed this target, directly or with
        // its parent, and the reference then reads empty.
        if (p.go)
            destroyNow(*p.go);
        else if (p.comp)
            destroyComponentNow(*p.comp);
    }
}

// ---- sequences -------------------------------------------------------------------------

Coroutine World::startCoroutine(Component& owner, Routine r) {
    if (!r.valid()) return {};
    if (!owner.go_->activeInHierarchy()) {
        logError("Coroutine couldn't be started because the game object '" + owner.go_->path() +
                 "' is inactive!");
        return {};
    }
    auto st = std::make_unique<RoutineState>();
    st->id = nextId();
    st->owner = &owner;
    st->leaf = r.handle();
    // Gives the coroutine's promise a way back to its record.
    st->leaf.promise().state = st.get();
    st->root = std::move(r);
    RoutineState& s = *st;
    // The reference tells whether the owner still lives, while the raw pointer in routinesByOwner_
    // is just a lookup key.
    routineOwners_[s.id] = Ref<Component>(&owner);
    routinesByOwner_[&owner].push_back(&s);
    routines_.push_back(std::move(st));
    // Runs at once up to its first wait.
    resume(s);
    // Still readable if the sequence ended at once, since finished records stay until the sweep in
    // resumeDue.
    return Coroutine{s.id};
}

void World::resume(RoutineState& s) {
    // Cleared so that a wait already served cannot linger; the next suspension sets its own.
    s.cond = {};
    s.running = true;
    // Saved and restored because a running sequence may start another, which resumes inside this
    // call.
    RoutineState* prev = running_;
    running_ = &s;
    s.leaf.resume();
    running_ = prev;
    s.running = false;
    // The root decides, not the leaf: a nested sequence that ends leaves its parent still to run.
    if (s.root.handle().done()) s.done = true;
    // A sequence stopped from within its own body is finished here, because a frame cannot be
    // destroyed while it executes.
    if (s.done || s.stopped) finishRoutine(s);
}

// Done for good: its frame goes now, its record at the next sweep of the list.
void World::finishRoutine(RoutineState& s) {
    s.done = true;
    // Assigning an empty Routine destroys the coroutine frame, and its locals with it.
    s.root = Routine();
    routineOwners_.erase(s.id);
    if (auto it = routinesByOwner_.find(s.owner); it != routinesByOwner_.end()) {
        std::erase(it->second, &s);
        if (it->second.empty()) routinesByOwner_.erase(it);
    }
}

void World::stopCoroutine(Component& owner, Coroutine c) {
    // Looks among this owner's sequences alone, so a handle that belongs to another component has
    // no effect.
    auto it = routinesByOwner_.find(&owner);
    if (it == routinesByOwner_.end()) return;
    for (RoutineState* s : it->second)
        if (s->id == c.id && !s->done) {
            s->stopped = true;
            // finishRoutine erases from the very list being walked, so the return has to follow
            // directly.
            if (!s->running) finishRoutine(*s);
            return;
        }
}

void World::stopAllCoroutines(const Component& owner) {
    auto it = routinesByOwner_.find(&owner);
    if (it == routinesByOwner_.end()) return;
    // Copied: finishing one takes it out of the list.
    std::vector<RoutineState*> mine = it->second;
    for (RoutineState* s : mine) {
        if (s->done) continue;
        s->stopped = true;
        if (!s->running) finishRoutine(*s);
    }
}

void World::resumeDue(bool atEndOfFrame) {
    // Fixed up front: sequences started during this pass have already run to their first wait and
    // are not visited. Indexing survives the growth of routines_.
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineState& s = *routines_[i];
        if (s.done || s.stopped || s.running) continue;
        auto owner = routineOwners_.find(s.id);
        // The owner is gone, so its sequence is dropped without being resumed.
        if (owner == routineOwners_.end() || !owner->second) {
            s.stopped = true;
            finishRoutine(s);
            continue;
        }
        const WaitCondition& c = s.cond;
        bool due = false;
        using K = WaitCondition::Kind;
        // Two passes a frame. A sequence that reaches an end-of-frame wait in the first resumes in
        // the second of the same frame, while the other waits must pass afterFrame: with
        // afterFrame 7, frame 8 is the earliest.
        if (atEndOfFrame) {
            due = c.kind == K::EndOfFrame;
        } else if (frameCount_ > c.afterFrame) {
            switch (c.kind) {
                case K::None:
                case K::NextFrame:
                    due = true;
                    break;
                case K::GameTime:
                    due = time_ >= c.until;
                    break;
                case K::RealTime:
                    due = unscaledTime_ >= c.until;
                    break;
                case K::Until:
                    // An empty predicate counts as met.
                    due = !c.pred || c.pred();
                    break;
                case K::EndOfFrame:
                    break;
            }
        }
        if (due) resume(s);
    }
    // The one place where finished records are freed during play, after the loop, so references
    // held by resume stay valid.
    std::erase_if(routines_, [](const std::unique_ptr<RoutineState>& s) { return s->done && !s->running; });
}

// ---- scheduled calls -------------------------------------------------------------------

void World::addInvoke(Component& owner, const std::string& op, float delay, float rate) {
    // Looked up now, so a wrong name or an operation that takes an argument is reported when
    // scheduled, not when due.
    const OpInfo* info = owner.typeInfo().op(op);
    if (!info || info->arg != ArgKind::None) {
        logError("Trying to Invoke method: " + owner.typeInfo().name + "." + op + " couldn't be called.");
        return;
    }
    auto i = std::make_unique<Invoke>(
        Invoke{Ref<Component>(&owner), &owner, op, time_ + std::max(0.0f, delay), rate});
    // A raw pointer into invokes_, so unindex has to run before the entry is freed.
    invokesByOwner_[&owner].push_back(i.get());
    invokes_.push_back(std::move(i));
}

void World::unindex(Invoke& i) {
    // May be called twice for one entry, once on cancelling and again in the sweep; the flag makes
    // the second do nothing.
    if (!i.indexed) return;
    i.indexed = false;
    if (auto it = invokesByOwner_.find(i.ownerKey); it != invokesByOwner_.end()) {
        std::erase(it->second, &i);
        if (it->second.empty()) invokesByOwner_.erase(it);
    }
}

void World::cancelInvokes(const Component& owner, const std::string* op) {
    auto it = invokesByOwner_.find(&owner);
    if (it == invokesByOwner_.end()) return;
    // Copied because unindex edits the list. Entries are flagged, not freed, so a scheduled call
    // may cancel itself or others while runInvokes is looping.
    std::vector<Invoke*> mine = it->second;
    for (Invoke* i : mine)
        if (!op || i->op == *op) {
            i->cancelled = true;
            unindex(*i);
        }
}

bool World::isInvoking(const Component& owner, const std::string* op) const {
    auto it = invokesByOwner_.find(&owner);
    if (it == invokesByOwner_.end()) return false;
    // A one-time call is already unindexed while it runs, so it does not count itself.
    for (const Invoke* i : it->second)
        if (!i->cancelled && i->owner && (!op || i->op == *op)) return true;
    return false;
}

void World::runInvokes() {
    // Calls scheduled by the calls below wait for the next frame. Entries run in the order they
    // were scheduled, not by due time.
    size_t n = invokes_.size();
    for (size_t k = 0; k < n; ++k) {
        // Repeating calls that fell behind catch up, within reason.
        for (int guard = 0; guard < 1000; ++guard) {
            Invoke& i = *invokes_[k];
            if (i.cancelled || !i.owner || i.at > time_) break;
            Component* c = i.owner.get();
            std::string op = i.op;
            // A negative rate means once. Either way the entry is settled before the call, so the
            // operation can cancel or reschedule itself.
            if (i.rate < 0) {
                i.cancelled = true;
                unindex(i);
            } else {
                // With at 1.0, rate 0.1 and time_ 1.35 the call runs four times and at ends at
                // 1.4. The floor keeps a rate of 0 moving forward.
                i.at += std::max(i.rate, 1e-4f);
            }
            c->callOp(op);
        }
    }
    std::erase_if(invokes_, [this](const std::unique_ptr<Invoke>& i) {
        if (!i->cancelled && i->owner) return false;
        unindex(*i);
        return true;
    });
}

// ---- frame -----------------------------------------------------------------------------

void World::step(float realDt) {
    ++frameCount_;
    unscaledDeltaTime_ = realDt;
    unscaledTime_ += realDt;
    // The cap comes before the scale, so a scale of 2 can yield up to twice kMaxDeltaTime.
    // Unscaled time is not capped.
    deltaTime_ = timeHeld() ? 0.0f : std::min(realDt, kMaxDeltaTime) * timeScale_;
    time_ += deltaTime_;

    for (size_t si = 0; si < subsystems_.size(); ++si)
        subsystems_[si]->beginFrame();

    fixedAccum_ += deltaTime_;
    // The remainder carries over: with a fixed step of 0.02, a frame of 0.05 runs two steps and
    // keeps 0.01. The tolerance stops rounding from delaying a step that is due.
    while (fixedAccum_ >= kFixedDeltaTime - 1e-9) {
        fixedAccum_ -= kFixedDeltaTime;
        fixedTime_ += kFixedDeltaTime;
        inFixedStep_ = true;
        forEachActing(kFixedUpdatePhase, [](Component& c) { c.fixedUpdate(); });
        for (size_t si = 0; si < subsystems_.size(); ++si)
            subsystems_[si]->fixedStep(kFixedDeltaTime);
        inFixedStep_ = false;
    }

    forEachActing(kStartPhase, [](Component& c) {
        if (!c.started_) {
            c.started_ = true;
            c.start();
        }
    });
    forEachActing(kUpdatePhase, [](Component& c) {
        // A component switched on after the start phase has not started yet, so its first update
        // comes next frame.
        if (c.started_) c.update();
    });
    for (size_t si = 0; si < subsystems_.size(); ++si)
        subsystems_[si]->afterUpdate();

    // Scheduled calls and sequences run between update and lateUpdate, so lateUpdate sees what
    // they changed.
    runInvokes();
    resumeDue(false);

    forEachActing(kLateUpdatePhase, [](Component& c) {
        if (c.started_) c.lateUpdate();
    });

    for (size_t si = 0; si < subsystems_.size(); ++si)
        subsystems_[si]->beforeRender();
    for (size_t si = 0; si < subsystems_.size(); ++si)
        subsystems_[si]->render();
    resumeDue(true);
    for (size_t si = 0; si < subsystems_.size(); ++si)
        subsystems_[si]->endFrame();

    // Last of all, when no phase or sequence is on the stack. Destructions come before a scene
    // switch.
    processDestroys();
    processSceneLoad();
}

void World::stepFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        step(frameTime);
}

void World::stepSeconds(double seconds) {
    // Measured in unscaled time, so it ends even while game time is held. With frameTime 0.25, one
    // second takes four steps; the tolerance avoids a fifth from rounding.
    double end = unscaledTime_ + seconds - 1e-9;
    while (unscaledTime_ < end)
        step(frameTime);
}

// ---- scenes ----------------------------------------------------------------------------

void World::loadScene(const std::string& name) {
    // Just a request, served at the end of the step. A second call before then replaces the first.
    pendingScene_ = name;
}

void World::switchScene(std::vector<std::unique_ptr<GameObject>> newRoots, const std::string& name) {
    // Leaving roots go first to last, each from the back of the list (behind the survivors,
    // last one first): taking each from the front would shift all the rest every time.
    std::vector<std::unique_ptr<GameObject>> kept, going;
    for (auto& r : roots_)
        (r->surviveLoads_ ? kept : going).push_back(std::move(r));
    std::vector<GameObject*> leaving;
    for (auto& g : going)
        leaving.push_back(g.get());
    roots_ = std::move(kept);
    // Leaving A, B, C behind survivor S gives S, C, B, A. A goes first and is found at the back at
    // once, then B, then C.
    for (auto it = going.rbegin(); it != going.rend(); ++it)
        roots_.push_back(std::move(*it));
    markOrderDirty();
    for (GameObject* g : leaving)
        destroyNow(*g);
    // Scheduled destructions of objects that are gone are moot.
    std::erase_if(destroys_, [](const PendingDestroy& p) { return !p.go && !p.comp; });
    // What only the old scene used goes with it (the new one holds its own already), and the
    // memory it held goes back to the system rather than waiting in the allocator.
    assets::releaseUnused();
#ifdef __GLIBC__
    malloc_trim(0);
#endif
    // Changed between teardown and waking: onDestroy in the old scene still sees the old name,
    // awake() in the new one sees the new.
    sceneName_ = name;
    std::vector<GameObject*> added;
    for (auto& r : newRoots) {
        added.push_back(r.get());
        r->parent_ = nullptr;
        roots_.push_back(std::move(r));
    }
    markOrderDirty();
    auto mark = [](auto& self, GameObject& o) -> void {
        o.attached_ = true;
        for (auto& ch : o.children_)
            self(self, *ch);
    };
    // All new trees are in roots_ and marked before the first awake(), so it can find any object
    // of the scene.
    for (GameObject* g : added)
        mark(mark, *g);
    // An earlier awake() may have destroyed or switched off this root.
    for (GameObject* g : added)
        if (g->alive() && g->activeInHierarchy()) activateTree(*g);
    sceneLoaded.raise();
}

bool World::loadSceneFromText(const std::string& text, const std::string& name) {
    // Switches at once instead of waiting for the end of a step. If reading or building fails, the
    // current scene stays untouched.
    SceneSource src = readSceneSourceFromText(contentDir, text, name);
    if (!src.error.empty()) {
        logError(src.error);
        return false;
    }
    SceneBuilder b(*this, std::move(src));
    while (!b.buildStep(1 << 30)) {
    }
    if (!b.finish()) {
        logError(b.error());
        return false;
    }
    switchScene(b.takeRoots(), name);
    return true;
}

std::shared_ptr<AsyncLoad> World::loadSceneAsync(const std::string& name) {
    // Shared between the caller, who watches it, and the world, which moves it along in
    // processSceneLoad. It advances only as frames are stepped.
    auto load = std::make_shared<AsyncLoad>();
    load->scene_ = name;
    load->shared_ = startSceneRead(contentDir, name);
    asyncLoad_ = load;
    return load;
}

void World::processSceneLoad() {
    if (pendingScene_) {
        std::string name = *pendingScene_;
        // Cleared before loading, so a loadScene() made by an awake() in the new scene stays
        // queued for the next frame.
        pendingScene_.reset();
        SceneSource src = readSceneSource(contentDir, name);
        if (!src.error.empty()) {
            logError(src.error);
        } else {
            // The builder goes before the switch, so what it read can go with the old scene.
            auto b = std::make_unique<SceneBuilder>(*this, std::move(src));
            while (!b->buildStep(1 << 30)) {
            }
            if (b->finish()) {
                auto roots = b->takeRoots();
                b.reset();
                switchScene(std::move(roots), name);
                ++namedLoads_;
            } else
                logError(b->error());
        }
    }
    if (asyncLoad_) {
        AsyncLoad& l = *asyncLoad_;
        auto fail = [&](const std::string& err) {
            logError(err);
            l.failed_ = true;
            l.error_ = err;
            l.done_ = true;
            // Comes last, because l refers to the object that asyncLoad_ may be the last to hold.
            asyncLoad_.reset();
        };
        if (!l.builder_) {
            if (auto src = takeSceneRead(*l.shared_, waitForLoads)) {
                if (!src->error.empty()) return fail(src->error);
                l.builder_ = std::make_unique<SceneBuilder>(*this, std::move(*src));
            }
            // Reading reports 0.1 until the source is there, then 0.5. Building begins on the next
            // frame.
            l.progress_ = l.builder_ ? 0.5f : 0.1f;
            return;
        }
        // At least one unit a frame, so a budget of zero or less cannot stall the load.
        bool built = l.builder_->buildStep(static_cast<size_t>(std::max(1, asyncBuildBudget)));
        // Building spans 0.5 to 0.95: half built gives 0.725. The last step to 1 comes after the
        // switch.
        l.progress_ = 0.5f + 0.45f * l.builder_->fraction();
        if (!built) return;
        if (!l.builder_->finish()) return fail(l.builder_->error());
        auto roots = l.builder_->takeRoots();
        l.builder_.reset();
        // Keeps l alive once asyncLoad_ is released. Releasing it before the switch lets an
        // awake() begin another asynchronous load without losing it.
        auto keep = asyncLoad_;
        asyncLoad_.reset();
        switchScene(std::move(roots), l.scene_);
        ++namedLoads_;
        l.progress_ = 1.0f;
        l.done_ = true;
    }
}

}  // namespace mw

namespace mw {

GameObject* World::instantiate(const ObjectTemplate& tmpl, std::optional<Vec3> position,
                               std::optional<Quat> rotation, Transform* parent) {
    std::string err;
    // The built tree is not in the scene yet; attach below wakes it, after its pose is set.
    auto go = SceneBuilder::buildTemplate(*this, tmpl, err);
    if (!go) {
        logError(err);
        return nullptr;
    }
    GameObject& ref = *go;
    // Lent for the pose alone, as in instantiateCopy, and cleared before attach makes the real
    // link. An absent position or rotation leaves what the template gave.
    if (parent) ref.parent_ = &parent->gameObject();
    if (position) ref.transform().setPosition(*position);
    if (rotation) ref.transform().setRotation(*rotation);
    ref.parent_ = nullptr;
    attach(std::move(go), parent);
    return &ref;
}

}  // namespace mw

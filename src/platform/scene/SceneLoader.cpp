/*
 * Builds game objects from scene and prefab JSON, writes a world out as JSON, and checks a content
 * folder for mistakes. Reading comes first and needs no world: a SceneSource gathers the parsed
 * scene and the prefabs it names, if wanted on a reader thread. SceneBuilder then creates the
 * objects in budgeted steps; buildStep is called until it returns true, and finish must follow to
 * resolve the references between objects, which are only noted while building. The first error
 * ends the build and is kept in error_. Validation sends scene and prefab files through this same
 * path and lists the problems.
 */
#include "platform/scene/SceneLoader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include <fmt/core.h>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/Assets.h"

namespace mw {

// ---- reading -------------------------------------------------------------------------

namespace {

// Brings the spellings of a prefab name to one key: prefabs/door.json, door.json and door all
// become door. The maps and the cycle check compare these keys, so a name has to pass through here
// first.
std::string prefabKey(std::string name) {
    if (name.rfind("prefabs/", 0) == 0) name.erase(0, 8);
    if (name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0) name.erase(name.size() - 5);
    return name;
}

// Reads a prefab file (parsed once for the run); "" on success, else why not.
std::string readPrefab(const std::filesystem::path& contentDir, const std::string& key,
                       std::shared_ptr<const Json>& out) {
    std::string err;
    auto file = assets::resolve(contentDir, "prefabs/" + key + ".json", err);
    if (file.empty()) return err;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return "missing prefab \"" + key + "\"";
    out = assets::prefabSource(file, err);
    if (!out) {
        // The texts come from readFile. A file can vanish between the check above and the read,
        // and then counts as missing like any other.
        if (err == "cannot open") return "missing prefab \"" + key + "\"";
        if (err == "file too large") return "prefab \"" + key + "\" is too large";
        return "prefabs/" + key + ".json: " + err;
    }
    return "";
}

// Every prefab a document uses, and the prefabs those use: one file at a time, so a long
// chain of prefab files costs no stack.
void gatherPrefabs(SceneSource& src) {
    // The pointers stay good while the maps grow, because the documents are held by src.doc and by
    // shared pointers in src.prefabs.
    std::vector<const Json*> todo{&src.doc};
    while (!todo.empty()) {
        const Json* doc = todo.back();
        todo.pop_back();
        // Within one file the depth is bounded by the parser.
        auto walk = [&](auto& self, const Json& j) -> void {
            if (j.is_object()) {
                // Looks for the key anywhere in the document, including inside component fields. A
                // name that turns out not to be a prefab only leaves an entry in missingPrefabs,
                // which matters only if the builder asks for that key.
                if (auto it = j.find("prefab"); it != j.end() && it->is_string()) {
                    std::string key = prefabKey(it->get<std::string>());
                    // Testing both maps reads each key once and also ends cycles: when a uses b
                    // and b uses a, the second a is already known. The cycle itself is reported
                    // later, by buildObject.
                    if (!src.prefabs.count(key) && !src.missingPrefabs.count(key)) {
                        std::shared_ptr<const Json> p;
                        std::string err = readPrefab(src.contentDir, key, p);
                        if (!err.empty()) {
                            src.missingPrefabs[key] = err;
                        } else {
                            src.prefabs[key] = p;
                            todo.push_back(p.get());
                        }
                    }
                }
                for (auto& [k, v] : j.items())
                    self(self, v);
            } else if (j.is_array()) {
                for (auto& v : j)
                    self(self, v);
            }
        };
        walk(walk, *doc);
    }
}

SceneSource parseSource(const std::filesystem::path& contentDir, const std::string& text,
                        const std::string& file) {
    SceneSource src;
    src.file = file;
    src.contentDir = contentDir;
    std::string err;
    if (!assets::parseJson(text, src.doc, err)) {
        // The parser's message starts with a JSON path, so the whole reads as file, path and
        // reason, the same form that the builder's errors have.
        src.error = file + ": " + err;
        return src;
    }
    gatherPrefabs(src);
    return src;
}

}  // namespace

SceneSource readSceneSource(const std::filesystem::path& contentDir, const std::string& sceneName) {
    std::string file = "scenes/" + sceneName + ".json";
    std::string err;
    auto path = assets::resolve(contentDir, file, err);
    std::string text, why;
    if (path.empty() || !assets::readFile(path, text, why)) {
        // A file that cannot be opened is already covered by "no such scene", so only other
        // reasons are added. An error from resolve is kept as it is.
        if (why != "cannot open" && err.empty()) err = why;  // too large, say
        SceneSource s;
        s.file = file;
        s.error = file + ": /: no such scene \"" + sceneName + "\"" + (err.empty() ? "" : " (" + err + ")");
        return s;
    }
    return parseSource(contentDir, text, file);
}

// Here the name stands where the file would in messages; prefabs are still read from contentDir.
SceneSource readSceneSourceFromText(const std::filesystem::path& contentDir, const std::string& text,
                                    const std::string& name) {
    return parseSource(contentDir, text, name);
}

// The load request owns its reader thread: dropping the request (a second load, the world
// going away) waits for the reader, so no thread outlives what it reads for.
struct SceneRead {
    std::mutex mutex;
    std::condition_variable ready;
    std::optional<SceneSource> result;
    std::jthread reader;  // last member: joined before the rest is torn down
};

std::shared_ptr<SceneRead> startSceneRead(const std::filesystem::path& contentDir,
                                          const std::string& sceneName) {
    auto r = std::make_shared<SceneRead>();
    // The thread gets a plain pointer on purpose. Owning the request would let the thread keep it
    // alive and possibly be the last to release it, so that it would have to join itself. The
    // pointer holds because the request's destructor joins the thread first. The folder and name
    // are copied, since the caller's references may end before the read does.
    r->reader = std::jthread([state = r.get(), contentDir, sceneName] {
        SceneSource s = readSceneSource(contentDir, sceneName);
        std::lock_guard lock(state->mutex);
        state->result = std::move(s);
        state->ready.notify_all();
    });
    return r;
}

// Hands the result over once. Without block it returns nothing until the reader has finished.
// After a successful take there will be no other result, so a later blocking call would wait
// forever.
std::optional<SceneSource> takeSceneRead(SceneRead& r, bool block) {
    std::unique_lock lock(r.mutex);
    if (block) r.ready.wait(lock, [&] { return r.result.has_value(); });
    if (!r.result) return std::nullopt;
    auto out = std::move(r.result);
    // Moving from an optional leaves it engaged, so without the reset a second take would return
    // an emptied source.
    r.result.reset();
    return out;
}

// ---- building ------------------------------------------------------------------------

struct SceneBuilder::Fixup {
    // A reference to another object, kept until finish because its target may not be built yet.
    // The place is stored as text, since the path it is made from has been unwound by then.
    std::string path;
    GameObject* scope;  // root that "./" paths start from, or null
    std::string where;  // "file: /json/path"
    std::function<std::string(GameObject&)> assign;
    const void* dest = nullptr;  // what assign writes into, when known
};

// The reading state for one file. A prefab gets a context of its own, so errors name the prefab's
// file and "./" starts at its own root, while the list of fixups is shared with the builder.
struct BuildContext : ReadContext {
    BuildContext(SceneBuilder& b, std::string f) : builder(b), file(std::move(f)) {}
    SceneBuilder& builder;
    std::string file;
    GameObject* scope = nullptr;
    std::vector<SceneBuilder::Fixup>* fixups = nullptr;
    std::filesystem::path contentDir;

    void resolveLater(const std::string& p, std::function<std::string(GameObject&)> assign) override {
        fixups->push_back({p, scope, file + ": " + jsonPath(), std::move(assign)});
    }
    void resolveLaterInto(const void* dest, const std::string& p,
                          std::function<std::string(GameObject&)> assign) override {
        fixups->push_back({p, scope, file + ": " + jsonPath(), std::move(assign), dest});
        // The address is also put in an ordered set, which lets forgetPending see quickly whether
        // a range of memory has anything waiting.
        builder.pendingDests_.insert(reinterpret_cast<std::uintptr_t>(dest));
    }
    // Drops the pending references that would write into [begin, end), because that memory is
    // being read anew. If a prefab sets a field to one object and an override to another, the
    // first must go, or finish would still resolve it and could fail on a target nobody wants.
    void forgetPending(const void* begin, const void* end) override {
        auto lo = reinterpret_cast<std::uintptr_t>(begin), hi = reinterpret_cast<std::uintptr_t>(end);
        auto& dests = builder.pendingDests_;
        auto first = dests.lower_bound(lo);
        if (first == dests.end() || *first >= hi) return;  // the usual case: a first read
        dests.erase(first, dests.lower_bound(hi));
        // References noted without a destination have a null dest and are kept, since nothing ties
        // them to this range.
        std::erase_if(*fixups, [&](const SceneBuilder::Fixup& f) {
            auto d = reinterpret_cast<std::uintptr_t>(f.dest);
            return f.dest && d >= lo && d < hi;
        });
    }
    std::shared_ptr<void> loadAsset(std::type_index type, const std::string& p, std::string& err) override {
        return assets::load(type, contentDir, p, err);
    }
};

// Objects that are missing or not an array count as zero here; buildStep tells the two apart,
// taking the first as an empty scene and the second as an error.
SceneBuilder::SceneBuilder(World& world, SceneSource src) : world_(world), src_(std::move(src)) {
    if (src_.contentDir.empty()) src_.contentDir = world_.contentDir;
    const Json* objs = objects();
    total_ = objs && objs->is_array() ? objs->size() : 0;
}

SceneBuilder::~SceneBuilder() = default;

// Null when the document is not an object or has no "objects" key. The value found may be of any
// JSON type, so callers test for an array themselves.
const Json* SceneBuilder::objects() const {
    if (!src_.doc.is_object()) return nullptr;
    auto it = src_.doc.find("objects");
    return it == src_.doc.end() ? nullptr : &*it;
}

// Counts root objects finished, not all objects: 3 of 12 roots gives 0.25, however large their
// subtrees are. A scene without roots counts as complete.
float SceneBuilder::fraction() const {
    return total_ == 0 ? 1.0f : static_cast<float>(next_) / total_;
}

// Keeps only the first failure. Callers further out may fail again while the build unwinds, with a
// vaguer place and reason. An error that a field reader left in ctx wins over the given reason,
// which is why callers pass an empty reason after a failed read. It returns false so that callers
// can return its result directly.
bool SceneBuilder::fail(const BuildContext& ctx, const std::string& reason) {
    if (error_.empty())
        error_ = ctx.error.empty() ? ctx.file + ": " + ctx.jsonPath() + ": " + reason
                                   : ctx.file + ": " + ctx.errorPath + ": " + ctx.error;
    return false;
}

// For a scene, gatherPrefabs has normally filled both maps already. The read at the end serves
// builds that begin with an empty source, as buildTemplate does. The pointer returned belongs to
// src_.prefabs.
const Json* SceneBuilder::prefab(const std::string& name, std::string& error) {
    std::string key = prefabKey(name);
    if (auto it = src_.prefabs.find(key); it != src_.prefabs.end()) return it->second.get();
    if (auto it = src_.missingPrefabs.find(key); it != src_.missingPrefabs.end()) {
        error = it->second;
        return nullptr;
    }
    std::shared_ptr<const Json> p;
    error = readPrefab(src_.contentDir, key, p);
    if (!error.empty()) {
        // Remembered, so that later instances of the same missing prefab do not go back to the
        // disk.
        src_.missingPrefabs[key] = error;
        return nullptr;
    }
    return (src_.prefabs[key] = std::move(p)).get();
}

// Bounds the total work, which the depth limit alone does not: 20 prefabs that each instance the
// next one twice stay shallow, yet ask for 2^20 copies, about a million.
bool SceneBuilder::spend(BuildContext& ctx, size_t units) {
    work_ += units;
    if (work_ <= limits.work) return true;
    return fail(ctx, "the scene takes more than " + std::to_string(limits.work) +
                         " steps to build (prefabs instancing each other too often?)");
}

// Returns true when there is nothing more to do, which includes failure; finish tells the two
// apart. The budget counts objects created and is compared only between roots, so a single root
// with a large subtree can go well past it.
bool SceneBuilder::buildStep(size_t budget) {
    if (!error_.empty()) return true;
    if (!src_.doc.is_object()) {
        BuildContext ctx(*this, src_.file);
        fail(ctx, "a scene file must be an object with \"objects\"");
        return true;
    }
    for (auto& [k, v] : src_.doc.items())
        if (k != "objects") {
            BuildContext ctx(*this, src_.file);
            fail(ctx, "unknown key \"" + k + "\"");
            return true;
        }
    // A scene without "objects" is valid and empty.
    static const Json kNone = Json::array();
    const Json& objs = objects() ? *objects() : kNone;  // a reference: no copy per step
    if (!objs.is_array()) {
        BuildContext ctx(*this, src_.file);
        ctx.path.push_back("objects");
        fail(ctx, "expected an array of objects");
        return true;
    }
    size_t start = built_;
    while (next_ < objs.size() && built_ - start < budget) {
        // A new context for each root leaves its scope null, so buildObject makes that root the
        // start of its own "./" paths.
        BuildContext ctx(*this, src_.file);
        ctx.fixups = &fixups_;
        ctx.contentDir = src_.contentDir;
        PathGuard g1(ctx, "objects");
        PathGuard g2(ctx, std::to_string(next_));
        auto go = buildObject(objs[next_], ctx, nullptr);
        ++next_;
        if (!go) return true;
        roots_.push_back(std::move(go));
    }
    return next_ >= objs.size();
}

namespace {
// The three lists differ on purpose. Only an instance may carry "overrides", and an override may
// not have "children", so it can change a prefab's objects but not add any.
const char* const kObjectKeys[] = {"name", "tag", "layer", "active", "transform", "components", "children"};
const char* const kInstanceKeys[] = {"prefab",    "name",       "tag",      "layer",    "active",
                                     "transform", "components", "children", "overrides"};
const char* const kOverrideKeys[] = {"name", "tag", "layer", "active", "transform", "components"};

template <size_t N>
bool known(const char* const (&keys)[N], const std::string& k) {
    return std::any_of(std::begin(keys), std::end(keys), [&](const char* x) { return k == x; });
}
}  // namespace

// Builds one object with all below it, or returns null with the error recorded. A plain object is
// created here. A prefab instance is built by calling this again on the prefab's definition, and
// the instance's own keys are then laid over the result.
std::unique_ptr<GameObject> SceneBuilder::buildObject(const Json& j, BuildContext& ctx, GameObject* parent) {
    if (!j.is_object()) {
        fail(ctx, "an object must be a JSON object");
        return nullptr;
    }
    // Children and prefab instances nest through here: bound the depth, not the stack.
    if (depth_ >= limits.depth) {
        fail(ctx, "objects nested deeper than " + std::to_string(limits.depth) + " levels");
        return nullptr;
    }
    ++depth_;
    // Gives the level back on each of the many returns below.
    struct Leave {
        size_t& d;
        ~Leave() { --d; }
    } leave{depth_};
    // An object costs one step plus one for each of its keys, so one with four keys costs five.
    if (!spend(ctx, 1 + j.size())) return nullptr;
    std::unique_ptr<GameObject> go;
    if (j.contains("prefab")) {
        for (auto& [k, v] : j.items())
            if (!known(kInstanceKeys, k)) {
                PathGuard g(ctx, k);
                fail(ctx, "unknown key \"" + k + "\" of a prefab instance");
                return nullptr;
            }
        if (!j["prefab"].is_string()) {
            PathGuard g(ctx, "prefab");
            fail(ctx, "expected a prefab name");
            return nullptr;
        }
        std::string key = prefabKey(j["prefab"].get<std::string>());
        // The stack holds the prefabs being built right now, so meeting a key again means the
        // prefab contains itself. The message shows the way round, such as a -> b -> a.
        if (std::find(prefabStack_.begin(), prefabStack_.end(), key) != prefabStack_.end()) {
            std::string chain;
            for (auto& p : prefabStack_)
                chain += p + " -> ";
            PathGuard g(ctx, "prefab");
            fail(ctx, "cyclic prefab \"" + key + "\" (" + chain + key + ")");
            return nullptr;
        }
        std::string err;
        const Json* def = prefab(key, err);
        if (!def) {
            PathGuard g(ctx, "prefab");
            fail(ctx, err);
            return nullptr;
        }
        // On the stack only while the definition is built. Children that the instance adds are
        // built after the pop, so they may use the same prefab without being taken for a cycle.
        prefabStack_.push_back(key);
        BuildContext inner(*this, "prefabs/" + key + ".json");
        inner.fixups = &fixups_;
        inner.contentDir = ctx.contentDir;
        inner.scope = nullptr;  // becomes the prefab's root below
        // A failure inside has already been recorded with the prefab's file and path, so the null
        // below is passed on without another message.
        go = buildObject(*def, inner, parent);
        prefabStack_.pop_back();
        if (!go) return nullptr;
        // Instance keys and overrides speak of the instance: "./" is its root.
        GameObject* saved = ctx.scope;
        ctx.scope = go.get();
        // The prefab's values are in place by now, then come the instance's keys and last the
        // overrides, so the later of these wins. Children listed by the instance are added in this
        // call, which lets an override reach them by path too.
        bool ok = applyObjectKeys(*go, j, ctx, false);
        if (ok && j.contains("overrides")) {
            PathGuard g(ctx, "overrides");
            const Json& ov = j["overrides"];
            if (!ov.is_object()) {
                ok = fail(ctx, "expected an object of overrides by child path");
            } else {
                for (auto it = ov.begin(); ok && it != ov.end(); ++it) {
                    PathGuard g2(ctx, it.key());
                    // An empty key or "." means the instance's root; other keys are paths below
                    // it.
                    Transform* t = it.key().empty() || it.key() == "." ? &go->transform()
                                                                       : go->transform().find(it.key());
                    if (!t) {
                        ok = fail(ctx, "the prefab has no object \"" + it.key() + "\"");
                        break;
                    }
                    if (!it.value().is_object()) {
                        ok = fail(ctx, "an override must be an object");
                        break;
                    }
                    for (auto& [k, v] : it.value().items())
                        if (!known(kOverrideKeys, k)) {
                            PathGuard g3(ctx, k);
                            ok = fail(ctx, "unknown key \"" + k + "\" of an override");
                            break;
                        }
                    if (ok) ok = applyObjectKeys(t->gameObject(), it.value(), ctx, true);
                }
            }
        }
        // The objects that follow in the outer file must start their "./" paths from their own
        // root again.
        ctx.scope = saved;
        if (!ok) return nullptr;
        return go;
    }

    for (auto& [k, v] : j.items())
        if (!known(kObjectKeys, k)) {
            PathGuard g(ctx, k);
            fail(ctx, "unknown key \"" + k + "\" of an object");
            return nullptr;
        }
    std::string name = "GameObject";
    if (j.contains("name")) {
        PathGuard g(ctx, "name");
        if (!readString(name, j["name"], ctx)) {
            fail(ctx, "");
            return nullptr;
        }
    }
    // Checked before the object is made, so a scene may hold exactly limits.objects and the next
    // one fails.
    if (built_ >= limits.objects) {
        fail(ctx, "more than " + std::to_string(limits.objects) + " objects in one scene");
        return nullptr;
    }
    go = std::make_unique<GameObject>(world_, name);
    // The parent link is set before the keys are applied, but the parent takes ownership only once
    // the child is complete. A child that fails is destroyed with its unique_ptr.
    go->parent_ = parent;
    ++built_;
    // The first object built in a context becomes the start of "./" paths; its descendants find
    // the scope set and leave it.
    if (!ctx.scope) ctx.scope = go.get();
    if (!applyObjectKeys(*go, j, ctx, false)) return nullptr;
    return go;
}

// Applies the keys that are present and leaves everything else as it was. Plain objects, prefab
// instances and overrides all come through here; isOverride changes the form of "components" and
// rules out "children".
bool SceneBuilder::applyObjectKeys(GameObject& go, const Json& j, BuildContext& ctx, bool isOverride) {
    // A plain object got its name when it was created, so the name is read here only for an
    // instance or an override.
    if (j.contains("name") && j.contains("prefab")) {
        PathGuard g(ctx, "name");
        if (!readString(go.name, j["name"], ctx)) return fail(ctx, "");
    } else if (isOverride && j.contains("name")) {
        PathGuard g(ctx, "name");
        if (!readString(go.name, j["name"], ctx)) return fail(ctx, "");
    }
    if (j.contains("tag")) {
        PathGuard g(ctx, "tag");
        if (!readString(go.tag, j["tag"], ctx)) return fail(ctx, "");
    }
    if (j.contains("layer")) {
        PathGuard g(ctx, "layer");
        if (!FieldCodec<int>::read(go.layer, j["layer"], ctx)) return fail(ctx, "");
        if (go.layer < 0 || go.layer > 31) return fail(ctx, "a layer is 0 to 31");
    }
    if (j.contains("active")) {
        PathGuard g(ctx, "active");
        bool a = true;
        if (!readBool(a, j["active"], ctx)) return fail(ctx, "");
        go.activeSelf_ = a;
    }
    if (j.contains("transform")) {
        PathGuard g(ctx, "transform");
        const Json& t = j["transform"];
        if (!t.is_object()) return fail(ctx, "expected {position, rotation, scale}");
        // Each part is set on its own, so an override that gives only a position keeps the
        // prefab's rotation and scale.
        for (auto& [k, v] : t.items()) {
            PathGuard g2(ctx, k);
            if (k == "position") {
                Vec3 p;
                if (!readFloats(&p[0], 3, v, ctx, "a position")) return fail(ctx, "");
                go.transform().setLocalPosition(p);
            } else if (k == "rotation") {
                Quat q;
                if (!FieldCodec<Quat>::read(q, v, ctx)) return fail(ctx, "");
                go.transform().setLocalRotation(q);
            } else if (k == "scale") {
                Vec3 s;
                if (!readFloats(&s[0], 3, v, ctx, "a scale")) return fail(ctx, "");
                go.transform().setLocalScale(s);
            } else {
                return fail(ctx, "unknown key \"" + k + "\" of a transform");
            }
        }
    }
    if (j.contains("components")) {
        PathGuard g(ctx, "components");
        const Json& cs = j["components"];
        // An override names components by type, as an object, because it changes ones that exist.
        // Elsewhere the value is an array, where each entry creates a component and the order is
        // that of the file.
        if (isOverride) {
            if (!cs.is_object()) return fail(ctx, "expected an object of component overrides by type");
            for (auto it = cs.begin(); it != cs.end(); ++it) {
                PathGuard g2(ctx, it.key());
                Component* c = go.getComponent(it.key());
                if (!c) {
                    // Separates a misspelt type from a real one that this object does not have, so
                    // the message points at the right mistake.
                    if (!reflect::findComponentType(it.key()))
                        return fail(ctx, "unknown component type \"" + it.key() + "\"");
                    return fail(ctx,
                                "object \"" + go.name + "\" has no component " + it.key() + " to override");
                }
                if (!it.value().is_object()) return fail(ctx, "expected an object of fields");
                // With skipKnown false, "type" gets no special treatment: the key above has
                // already named the component, so here it would have to be one of its fields.
                if (!readComponentFields(*c, it.value(), ctx, false)) return false;
            }
        } else {
            if (!cs.is_array()) return fail(ctx, "expected an array of components");
            for (size_t i = 0; i < cs.size(); ++i) {
                PathGuard g2(ctx, std::to_string(i));
                if (!buildComponent(go, cs[i], ctx)) return false;
            }
        }
    }
    if (j.contains("children") && !isOverride) {
        PathGuard g(ctx, "children");
        const Json& ch = j["children"];
        if (!ch.is_array()) return fail(ctx, "expected an array of objects");
        for (size_t i = 0; i < ch.size(); ++i) {
            PathGuard g2(ctx, std::to_string(i));
            auto child = buildObject(ch[i], ctx, &go);
            // The child has recorded its own error, with a more exact path than could be given
            // here.
            if (!child) return false;
            go.children_.push_back(std::move(child));
        }
    }
    return true;
}

bool SceneBuilder::buildComponent(GameObject& go, const Json& j, BuildContext& ctx) {
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
        return fail(ctx, "a component needs a \"type\"");
    std::string type = j["type"].get<std::string>();
    const TypeInfo* t = reflect::findComponentType(type);
    if (!t) {
        PathGuard g(ctx, "type");
        return fail(ctx, "unknown component type \"" + type + "\"");
    }
    // A type can be registered without a way to create it; such a component can be known by name
    // yet not be asked for in a file.
    if (!t->create) return fail(ctx, "component type " + type + " cannot be created from a file");
    auto comp = t->create();
    // Kept because comp gives up ownership on the next line, while the fields are read only after
    // the component is attached.
    Component* c = comp.get();
    go.addComponent(std::move(comp));
    return readComponentFields(*c, j, ctx, true);
}

// Fields that are not listed keep their values: the defaults of a new component, or the prefab's
// when this is an override. Unknown names are errors, so a misspelt field does not pass unnoticed.
bool SceneBuilder::readComponentFields(Component& c, const Json& j, BuildContext& ctx, bool skipKnown) {
    const TypeInfo& t = c.typeInfo();
    if (!spend(ctx, j.size())) return false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        if (skipKnown && k == "type") continue;
        PathGuard g(ctx, k);
        // Handled apart from the described fields, since it can be given for a component of any
        // type.
        if (k == "enabled") {
            bool e = true;
            if (!readBool(e, it.value(), ctx)) return fail(ctx, "");
            c.setEnabled(e);
            continue;
        }
        const FieldInfo* f = t.field(k);
        if (!f) return fail(ctx, "unknown field \"" + k + "\" of " + t.name);
        if (!f->read(t.self(&c), it.value(), ctx)) return fail(ctx, "");
    }
    return true;
}

// Resolves the noted references now that all objects exist, and returns false if this or any
// earlier step failed. Call it after buildStep has returned true; before that, a reference to a
// root still to be built would count as unresolved.
bool SceneBuilder::finish() {
    if (!error_.empty()) return false;
    auto findIn = [](const std::vector<std::unique_ptr<GameObject>>& list, std::string_view path,
                     bool survivorsOnly) -> GameObject* {
        // For door/hinge the part before the slash is compared with the root names and the rest is
        // looked up below that root. When the rest is not found, the search goes on, so a later
        // root of the same name still gets its chance.
        size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        for (auto& r : list) {
            if (r->name != head || (survivorsOnly && !r->surviveLoads_)) continue;
            if (slash == std::string_view::npos) return r.get();
            if (Transform* t = r->transform().find(path.substr(slash + 1))) return &t->gameObject();
        }
        return nullptr;
    };
    for (auto& f : fixups_) {
        GameObject* target = nullptr;
        if (f.path == "." || f.path.rfind("./", 0) == 0) {
            // With no scope to start from, the target stays null and the reference is reported as
            // unresolved.
            if (f.scope) {
                Transform* t =
                    f.path == "." ? &f.scope->transform() : f.scope->transform().find(f.path.substr(2));
                target = t ? &t->gameObject() : nullptr;
            }
        } else {
            // The new objects come first, so a scene's own root hides one of the same name already
            // in the world.
            target = findIn(roots_, f.path, false);
            // A scene may refer only to those existing roots that survive loads, as the others
            // leave with the old scene. A template is built into the running world and may name
            // any root there.
            if (!target) target = findIn(world_.roots(), f.path, templateMode_ ? false : true);
        }
        if (!target) {
            error_ = f.where + ": unresolved reference \"" + f.path + "\"";
            return false;
        }
        // The target exists but may still not suit the field; assign then returns the reason, and
        // an empty text means success.
        std::string err = f.assign(*target);
        if (!err.empty()) {
            error_ = f.where + ": " + err;
            return false;
        }
    }
    fixups_.clear();
    pendingDests_.clear();
    return true;
}

// Builds a prefab in one go, without the root list or step budget of a scene, though the limits on
// depth, objects and work still hold. The tree is returned without a parent, and nothing is
// returned if either the build or a reference fails.
std::unique_ptr<GameObject> SceneBuilder::buildTemplate(World& world, const ObjectTemplate& tmpl,
                                                        std::string& error) {
    SceneSource src;
    // The source carries no document, only a file name and folder; prefabs named in the template
    // are read when they are first met.
    src.file = tmpl.path;
    src.contentDir = world.contentDir;
    SceneBuilder b(world, std::move(src));
    b.templateMode_ = true;
    BuildContext ctx(b, tmpl.path);
    ctx.fixups = &b.fixups_;
    ctx.contentDir = world.contentDir;
    auto go = b.buildObject(tmpl.definition, ctx, nullptr);
    if (!go || !b.finish()) {
        error = b.error_;
        return nullptr;
    }
    return go;
}

// ---- dump ----------------------------------------------------------------------------

namespace {
// Writes an object and everything below it. The result is for inspection, not for loading again:
// activeInHierarchy and worldPosition are derived values that buildObject refuses as unknown keys.
Json dumpObject(const GameObject& g, WriteContext& w) {
    const Transform& t = g.transform();
    Json o{{"name", g.name},
           {"tag", g.tag},
           {"layer", g.layer},
           {"active", g.activeSelf()},
           {"activeInHierarchy", g.activeInHierarchy()}};
    WriteContext wc;
    o["transform"] = {{"position", FieldCodec<Vec3>::write(t.localPosition(), wc)},
                      {"rotation", FieldCodec<Quat>::write(t.localRotation(), wc)},
                      {"scale", FieldCodec<Vec3>::write(t.localScale(), wc)},
                      {"worldPosition", FieldCodec<Vec3>::write(t.position(), wc)}};
    Json comps = Json::array();
    for (auto& c : g.components()) {
        const TypeInfo& ti = c->typeInfo();
        Json cj{{"type", ti.name}, {"enabled", c->enabled()}};
        for (auto& f : ti.fields)
            cj[f.name] = f.write(ti.self(c.get()), w);
        comps.push_back(cj);
    }
    o["components"] = comps;
    Json children = Json::array();
    for (auto& ch : g.children())
        children.push_back(dumpObject(*ch, w));
    o["children"] = children;
    return o;
}
}  // namespace

Json dumpScene(const World& world) {
    WriteContext w;
    Json objs = Json::array();
    for (auto& r : world.roots())
        objs.push_back(dumpObject(*r, w));
    return Json{{"scene", world.sceneName()},
                {"frame", world.frameCount()},
                {"time", world.time()},
                {"timeScale", world.timeScale()},
                {"objects", objs}};
}

// ---- validation ----------------------------------------------------------------------

static std::vector<SceneCheck>& sceneChecks() {
    // Created on first use, so checks can be added from static initialisers in any order.
    static std::vector<SceneCheck> checks;
    return checks;
}

namespace {

// A seconds field far outside any sensible length ends up in an integer conversion somewhere
// (timeouts, countdowns): ten days is plenty for any of them.
bool namesADuration(std::string name) {
    // Lowered first so that respawnDelay and TimeoutSeconds both match. The cast matters because
    // tolower is undefined for negative char values.
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* word : {"second", "timeout", "delay", "duration"})
        if (name.find(word) != std::string::npos) return true;
    return false;
}

void findOutOfRangeDurations(const std::string& file, const Transform& t, const std::string& parentPath,
                             std::vector<std::string>& problems) {
    // 864000 seconds; that value itself still passes, in either direction.
    constexpr double kMaxSeconds = 10.0 * 24 * 3600;
    const GameObject& go = t.gameObject();
    const std::string path = parentPath.empty() ? go.name : parentPath + "/" + go.name;
    WriteContext w;
    for (auto& c : go.components()) {
        const TypeInfo& ti = c->typeInfo();
        for (auto& f : ti.fields) {
            if (f.state || !namesADuration(f.name)) continue;
            // Read through the field's own writer, so one check works for any field type that is
            // written as a number; the rest are skipped.
            Json v = f.write(ti.self(c.get()), w);
            if (!v.is_number()) continue;
            double s = v.get<double>();
            if (!std::isfinite(s) || s < -kMaxSeconds || s > kMaxSeconds)
                problems.push_back(
                    fmt::format("{}: {}/{}.{}: {} seconds is out of range (at most {} either way)", file,
                                path, ti.name, f.name, s, kMaxSeconds));
        }
    }
    for (int i = 0; i < t.childCount(); ++i)
        findOutOfRangeDurations(file, *t.child(i), path, problems);
}

}  // namespace

bool addSceneCheck(SceneCheck check) {
    sceneChecks().push_back(check);
    // The result lets a static variable's initialiser make the call.
    return true;
}

// Returns one line for each problem, and an empty list when none is found. Scenes are checked
// before prefabs because the prefab check needs to know which prefabs were used by scenes that
// built.
std::vector<std::string> validateContent(const std::filesystem::path& contentDir) {
    std::vector<std::string> problems;
    std::error_code ec;
    // Nothing to check is a problem too: a mistyped folder must not pass.
    if (!std::filesystem::is_directory(contentDir, ec)) return {"content folder not found"};
    World w;
    w.contentDir = contentDir;
    std::set<std::string> instancedByGoodScenes;
    auto scan = [&](const std::string& sub, auto&& check) {
        auto dir = contentDir / sub;
        // A missing subfolder is no problem in itself; the build list at the end reports the
        // scenes that are not there.
        if (!std::filesystem::is_directory(dir, ec)) return;
        std::vector<std::filesystem::path> files;
        for (auto& e : std::filesystem::recursive_directory_iterator(dir, ec))
            if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
        // Directory order is unspecified, so sorting keeps the report the same from run to run.
        std::sort(files.begin(), files.end());
        for (auto& f : files) {
            auto rel = f.lexically_relative(dir);
            std::string err, name = sub + "/" + rel.generic_string();
            // A file found by listing the folder can still be a link that leads out of it.
            if (assets::resolve(contentDir, name, err).empty()) {
                problems.push_back(name + ": /: " + err);
                continue;
            }
            check(rel);
        }
    };
    scan("scenes", [&](const std::filesystem::path& rel) {
        std::string name = rel.string();
        // Cuts the five characters of ".json", which scan has made sure of and readSceneSource
        // adds again.
        name.erase(name.size() - 5);
        SceneSource src = readSceneSource(contentDir, name);
        if (!src.error.empty()) return problems.push_back(src.error);
        std::vector<std::string> used;
        // Copied now because src is moved into the builder below.
        for (auto& [key, def] : src.prefabs)
            used.push_back(key);
        SceneBuilder b(w, std::move(src));
        // The budget is so large that one step normally builds the whole scene.
        while (!b.buildStep(1 << 30)) {
        }
        // Also catches errors from the steps above, since finish returns false at once when one is
        // recorded.
        if (!b.finish())
            problems.push_back(b.error());
        else {
            instancedByGoodScenes.insert(used.begin(), used.end());
            auto roots = b.takeRoots();
            for (const auto& r : roots)
                findOutOfRangeDurations("scenes/" + rel.string(), r->transform(), "", problems);
            for (SceneCheck c : sceneChecks())
                c("scenes/" + rel.string(), roots, problems);
        }
    });
    scan("prefabs", [&](const std::filesystem::path& rel) {
        std::string err;
        auto t = ObjectTemplate::load(contentDir / "prefabs" / rel, err);
        if (!t) {
            // Errors from reading the file carry no JSON path, unlike those from parsing, so the
            // root path is put in front to keep one form for all.
            if (err.empty() || err[0] != '/') err = "/: " + err;
            return problems.push_back("prefabs/" + rel.string() + ": " + err);
        }
        // load keeps only the file's name; the folder is put back so that messages tell apart
        // files of the same name.
        t->path = "prefabs/" + rel.string();
        // A prefab may name objects of the one scene that instances it (a piece of that scene
        // kept in its own file); the scene's build above has resolved them.
        std::string key = rel.generic_string();
        // The same form as prefabKey gives, with forward slashes on any platform, so it can be
        // looked up among the keys the scenes used.
        key.erase(key.size() - 5);
        // Only an unresolved reference is forgiven, and only for a prefab used by a scene that
        // built. Any other error in the same prefab is still reported.
        if (!SceneBuilder::buildTemplate(w, *t, err) &&
            !(instancedByGoodScenes.count(key) && err.find(": unresolved reference \"") != std::string::npos))
            problems.push_back(err);
    });
    // The build list names the scenes the game can load, the first one first.
    auto build = contentDir / "build.json";
    std::string text;
    if (!std::filesystem::exists(build, ec)) {
        // Without the build list the game has no scene to start: that folder is no content.
        problems.push_back("build.json: /: missing (the list of scenes the game loads)");
    } else if (std::string why; !assets::readFile(build, text, why)) {
        problems.push_back("build.json: /: " + why);
    } else {
        Json b;
        // The order of the tests matters: the value must be known to be an object before its keys
        // are asked for.
        if (!assets::parseJson(text, b, why) || !b.is_object() || !b.contains("scenes") ||
            !b["scenes"].is_array()) {
            problems.push_back("build.json: /: expected {\"scenes\": [names]}");
        } else {
            for (size_t i = 0; i < b["scenes"].size(); ++i) {
                const Json& s = b["scenes"][i];
                std::string e;
                // The type is tested first, because get would throw on an entry that is not a
                // string.
                if (!s.is_string() ||
                    assets::resolve(contentDir, "scenes/" + s.get<std::string>() + ".json", e).empty() ||
                    !std::filesystem::is_regular_file(
                        contentDir / "scenes" / (s.get<std::string>() + ".json"), ec))
                    problems.push_back("build.json: /scenes/" + std::to_string(i) + ": no such scene");
            }
        }
    }
    return problems;
}

}  // namespace mw

#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace mw {

class World;

// A scene file read and parsed, with every prefab file it uses (directly or not).
struct SceneSource {
    std::string file;  // as shown in messages: "scenes/MainMenu.json"
    Json doc;
    std::map<std::string, std::shared_ptr<const Json>> prefabs;  // by name ("Seagull", "ui/Button")
    std::map<std::string, std::string> missingPrefabs;           // name -> message
    std::filesystem::path contentDir;
    std::string error;  // set when the file itself is missing or not JSON
};

// Reading needs no world, so it can run on a worker thread.
SceneSource readSceneSource(const std::filesystem::path& contentDir, const std::string& sceneName);
SceneSource readSceneSourceFromText(const std::filesystem::path& contentDir, const std::string& text,
                                    const std::string& name);

struct SceneRead;
std::shared_ptr<SceneRead> startSceneRead(const std::filesystem::path& contentDir,
                                          const std::string& sceneName);
// The result once the worker is done, else nothing; `block` waits for it.
std::optional<SceneSource> takeSceneRead(SceneRead& r, bool block);

// Builds a scene's objects outside the running scene, a few at a time; nothing wakes
// until the world attaches them, so a broken file leaves the running game untouched.
class SceneBuilder {
  public:
    // Scene files are outside input: a small file must not build without end.
    struct Limits {
        size_t objects = size_t{1} << 18;  // per scene, children included
        size_t depth = 64;                 // children and prefab instances
        size_t work = size_t{1} << 23;     // objects, keys and fields visited
    };
    Limits limits;

    SceneBuilder(World& world, SceneSource src);
    ~SceneBuilder();

    // Builds up to `budget` objects (counting children); true once everything is built.
    bool buildStep(size_t budget);
    // Resolves references and binds events; false with error() on any failure.
    bool finish();
    float fraction() const;
    const std::string& error() const { return error_; }
    std::vector<std::unique_ptr<GameObject>> takeRoots() { return std::move(roots_); }

    // Builds one object tree from a prefab definition (instantiate of a template).
    static std::unique_ptr<GameObject> buildTemplate(World& world, const ObjectTemplate& tmpl,
                                                     std::string& error);

    struct Fixup;
    struct Scope;

  private:
    friend struct BuildContext;
    std::unique_ptr<GameObject> buildObject(const Json& j, struct BuildContext& ctx, GameObject* parent);
    bool applyObjectKeys(GameObject& go, const Json& j, BuildContext& ctx, bool isOverride);
    bool buildComponent(GameObject& go, const Json& j, BuildContext& ctx);
    bool readComponentFields(Component& c, const Json& j, BuildContext& ctx, bool skipKnown);
    const Json* prefab(const std::string& name, std::string& error);
    bool fail(const BuildContext& ctx, const std::string& reason);
    bool spend(BuildContext& ctx, size_t units);
    const Json* objects() const;

    World& world_;
    SceneSource src_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Fixup> fixups_;
    std::multiset<std::uintptr_t> pendingDests_;  // where fixups will write, to find them fast
    std::vector<std::string> prefabStack_;
    size_t next_ = 0, total_ = 0, built_ = 0, depth_ = 0, work_ = 0;
    std::string error_;
    bool templateMode_ = false;  // references may reach the running scene
};

// The live scene as JSON (--dump, tests).
Json dumpScene(const World& world);

// Checks every scene and prefab under a content folder; returns the messages (empty: all good).
std::vector<std::string> validateContent(const std::filesystem::path& contentDir);

// Further checks of every built scene that validateContent runs (higher layers add theirs at
// start-up, e.g. the renderer's depth-fighting check): file, its roots, problems to add to.
using SceneCheck = void (*)(const std::string& file, const std::vector<std::unique_ptr<GameObject>>& roots,
                            std::vector<std::string>& problems);
bool addSceneCheck(SceneCheck check);

}  // namespace mw

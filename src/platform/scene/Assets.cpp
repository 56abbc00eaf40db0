/*
 * Turns paths under the content folder into shared, typed objects, and parses content JSON within
 * fixed limits. A load finds the loader registered for the type, checks the path, and then takes
 * the object from the cache or runs the loader and caches what it returns. Files read here go
 * through readFile, which bounds their size, and JSON then goes through parseJson, which bounds
 * depth and string length. The loader table and asset cache are program-wide and take no lock,
 * while the table of parsed prefabs has a mutex so that scenes can be read on another thread.
 */
#include "platform/scene/Assets.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <mutex>

#include <fmt/core.h>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace mw {
namespace assets {
namespace {
struct LoaderEntry {
    std::string typeName;
    Loader loader;
};
// Created on first use, because MW_ASSET_TYPE registers loaders during static initialisation, when
// a plain global in another source file might not exist yet.
std::map<std::type_index, LoaderEntry>& loaders() {
    static std::map<std::type_index, LoaderEntry> m;
    return m;
}
// The type is part of the key, so one file can be held as two kinds of asset. The void pointers
// still destroy the right type, since shared_ptr remembers its deleter.
std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>>& cache() {
    static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> m;
    return m;
}
std::string printable(const std::string& path) {
    std::string out;
    // Read as unsigned so that UTF-8 bytes above 0x7f pass through unchanged; a newline comes out
    // as \x0a.
    for (unsigned char c : path)
        if (c < 0x20 || c == 0x7f)
            out += fmt::format("\\x{:02x}", c);
        else
            out += static_cast<char>(c);
    return out;
}

}  // namespace

void registerLoader(std::type_index type, const char* typeName, Loader loader) {
    loaders()[type] = {typeName, std::move(loader)};
}

bool hasLoader(std::type_index type) {
    return loaders().count(type) > 0;
}

std::filesystem::path resolve(const std::filesystem::path& contentDir, const std::string& path,
                              std::string& error) {
    std::filesystem::path rel(path);
    // The root name test catches Windows paths such as C:foo, which name a drive without being
    // absolute.
    if (path.empty() || rel.is_absolute() || rel.has_root_name()) {
        error = "asset path \"" + path + "\" must be relative to content/";
        return {};
    }
    // A newline or other control byte in a name is never a real asset; it would also split log lines.
    for (unsigned char c : path)
        if (c < 0x20 || c == 0x7f) {
            error = "asset path \"" + printable(path) + "\" holds a control character";
            return {};
        }
    // Compared part by part: a..b is an ordinary name, while a/../b is refused even though it
    // would stay inside.
    for (auto& part : rel)
        if (part == "..") {
            error = "asset path \"" + path + "\" leaves content/";
            return {};
        }
    // A link inside content/ may still point anywhere: compare the real paths.
    std::error_code ec;
    // The weak form accepts a path whose end does not exist, so a missing file passes here and the
    // caller can report it as missing.
    auto root = std::filesystem::weakly_canonical(contentDir, ec);
    auto real = ec ? std::filesystem::path() : std::filesystem::weakly_canonical(contentDir / rel, ec);
    // The path is inside when all parts of root lead it. Comparing parts rather than text keeps a
    // neighbour such as content2 from passing as content.
    if (ec || std::mismatch(root.begin(), root.end(), real.begin(), real.end()).first != root.end()) {
        error = "asset path \"" + path + "\" leaves content/";
        return {};
    }
    return contentDir / rel;
}

// A cache hit returns before the file is looked at, so an asset already loaded is served even if
// its file has since changed or gone.
std::shared_ptr<void> load(std::type_index type, const std::filesystem::path& contentDir,
                           const std::string& path, std::string& error) {
    auto it = loaders().find(type);
    if (it == loaders().end()) {
        error = std::string("no loader for assets of type ") + type.name();
        return nullptr;
    }
    auto file = resolve(contentDir, path, error);
    if (file.empty()) return nullptr;
    // Normalised so that a//b.png and a/b.png share one entry.
    auto key = std::make_pair(type, file.lexically_normal().string());
    if (auto c = cache().find(key); c != cache().end()) return c->second;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "missing asset \"" + path + "\"";
        return nullptr;
    }
    std::string why;
    // A loader may itself call load for what it depends on. The entry is added only after success,
    // so a failed asset is tried afresh on the next request.
    auto p = it->second.loader(file, why);
    if (!p) {
        error = "cannot load " + it->second.typeName + " \"" + path + "\": " + why;
        return nullptr;
    }
    cache()[key] = p;
    return p;
}

namespace {
// Parsed prefab files: a scene that uses one many times, or loads while another is read,
// parses it once. Kept while a scene being built holds them.
struct PrefabEntry {
    std::filesystem::file_time_type time;
    uintmax_t size;
    std::shared_ptr<const Json> doc;
};
std::mutex prefabMutex;
std::map<std::string, PrefabEntry> prefabSources;
}  // namespace

void clearCache() {
    cache().clear();
}

void releaseUnused() {
    {
        // A built scene keeps no prefab text: a level's parsed prefabs are megabytes.
        std::lock_guard lock(prefabMutex);
        // A count of one means that only this table still holds the document.
        std::erase_if(prefabSources, [](const auto& e) { return e.second.doc.use_count() == 1; });
    }
    // Repeated until a pass erases nothing. A material visited before the model that holds it
    // still counts two users in the first pass and is freed in the second.
    for (bool again = true; again;) {
        again = false;
        for (auto it = cache().begin(); it != cache().end();)
            if (it->second.use_count() == 1) {
                it = cache().erase(it);
                again = true;
            } else {
                ++it;
            }
    }
}

bool readFile(const std::filesystem::path& file, std::string& out, std::string& error, size_t limit) {
    std::error_code ec;
    // On some platforms a directory opens as a stream and fails only on reading, so it is turned
    // away first. SceneLoader.cpp compares the texts "cannot open" and "file too large", so they
    // must change together.
    if (std::filesystem::is_directory(file, ec)) {
        error = "cannot open";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open";
        return false;
    }
    out.clear();
    auto size = std::filesystem::file_size(file, ec);
    if (!ec) {
        if (size > limit) {
            error = "file too large";
            return false;
        }
        out.reserve(static_cast<size_t>(size));
    }
    // Devices and pipes have no size: read no more than the limit allows.
    char buf[64 << 10];
    // The last, partial block makes read fail while gcount is still positive; without the second
    // test the end of the file would be lost.
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        out.append(buf, static_cast<size_t>(in.gcount()));
        if (out.size() > limit) {
            out.clear();
            error = "file too large";
            return false;
        }
    }
    // Reaching the end also stops the loop, but only a real read error sets bad.
    if (in.bad()) {
        error = "cannot read";
        return false;
    }
    return true;
}

namespace {
// Thrown out of the parser for both limits, nesting and string length, and caught in parseJson.
struct TooDeep {
    std::string what;
};

// The DOM builder with the JSON path tracked, for limits and messages that say where.
// (The parser's callback form rescans every array at each object's end: quadratic.)
class BoundedBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
    using Base = nlohmann::detail::json_sax_dom_parser<Json>;

  public:
    // The true makes the base class throw on errors instead of returning false, which parseJson's
    // catch blocks rely on.
    explicit BoundedBuilder(Json& out) : Base(out, true) {}

    // Joins the open levels into a path. Inside the second element of the array under "a", at key
    // "b", it gives /a/1/b.
    std::string path() const {
        if (levels_.empty()) return "/";
        std::string p;
        for (auto& l : levels_)
            p += "/" + (l.array ? std::to_string(l.index) : l.key);
        return p;
    }

    bool null() { return done(Base::null()); }
    bool boolean(bool v) { return done(Base::boolean(v)); }
    bool number_integer(Json::number_integer_t v) { return done(Base::number_integer(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return done(Base::number_unsigned(v)); }
    bool number_float(Json::number_float_t v, const Json::string_t& s) {
        return done(Base::number_float(v, s));
    }
    bool string(Json::string_t& v) {
        checkString(v);
        return done(Base::string(v));
    }
    bool binary(Json::binary_t& v) { return done(Base::binary(v)); }
    bool start_object(std::size_t n) {
        // Checked before the base class builds anything, so the limit stops growth as well as
        // depth.
        enter(false);
        return Base::start_object(n);
    }
    bool key(Json::string_t& k) {
        checkString(k);
        levels_.back().key = k;
        return Base::key(k);
    }
    bool end_object() {
        // Popped first, so that done counts the closed object as an element of the array around
        // it.
        levels_.pop_back();
        return done(Base::end_object());
    }
    bool start_array(std::size_t n) {
        enter(true);
        return Base::start_array(n);
    }
    bool end_array() {
        levels_.pop_back();
        return done(Base::end_array());
    }

  private:
    struct Level {
        bool array;
        size_t index = 0;
        std::string key;
    };
    void enter(bool array) {
        if (levels_.size() >= static_cast<size_t>(kMaxJsonDepth))
            throw TooDeep{path() + ": nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"};
        levels_.push_back({array});
    }
    // Called after each finished value. An array's index is thus the number of elements completed,
    // which is also the index of the one being parsed.
    bool done(bool ok) {
        if (!levels_.empty() && levels_.back().array) ++levels_.back().index;
        return ok;
    }
    void checkString(const std::string& v) const {
        if (v.size() > kMaxJsonString)
            throw TooDeep{path() + ": a text of " + std::to_string(v.size()) + " bytes is longer than the " +
                          std::to_string(kMaxJsonString) + " allowed"};
    }
    std::vector<Level> levels_;
};
}  // namespace

bool parseJson(std::string_view text, Json& out, std::string& error) {
    out = Json();
    // Lives outside the try block so that its path is still there for the messages below.
    BoundedBuilder b(out);
    try {
        Json::sax_parse(text.begin(), text.end(), &b, nlohmann::detail::input_format_t::json, true, true);
        return true;
    } catch (const TooDeep& e) {
        error = e.what;
    } catch (const Json::parse_error& e) {
        error = std::string("/: not valid JSON (") + e.what() + ")";
    } catch (const Json::exception& e) {
        // A number no double can hold (1e400) and the like.
        error = b.path() + ": not valid JSON (" + e.what() + ")";
    }
    // The builder writes straight into out, so a failure can leave half a document behind.
    out = Json();
    return false;
}

std::shared_ptr<const Json> prefabSource(const std::filesystem::path& file, std::string& error) {
    auto& mutex = prefabMutex;
    auto& sources = prefabSources;
    std::error_code ec;
    // Time and size are taken before the text is read. If the file changes in between, the entry
    // carries the old stamp and the next call parses again.
    auto time = std::filesystem::last_write_time(file, ec);
    auto size = ec ? 0 : std::filesystem::file_size(file, ec);
    std::string key = file.lexically_normal().string();
    if (!ec) {
        std::lock_guard lock(mutex);
        auto it = sources.find(key);
        if (it != sources.end() && it->second.time == time && it->second.size == size) return it->second.doc;
    }
    std::string text;
    if (!readFile(file, text, error, size_t{16} << 20)) return nullptr;
    auto doc = std::make_shared<Json>();
    if (!parseJson(text, *doc, error)) return nullptr;
    // The lock is not held while parsing. Two threads may parse the same file at once; each gets a
    // complete document and the later one stays in the table.
    if (!ec) {
        std::lock_guard lock(mutex);
        sources[key] = {time, size, doc};
    }
    return doc;
}

namespace {
class RecordContext final : public ReadContext {
  public:
    explicit RecordContext(RecordAssets allow) : allow_(allow) {}
    void resolveLater(const std::string& objectPath, std::function<std::string(GameObject&)>) override {
        fail("a data file cannot refer to the scene object \"" + objectPath + "\"");
    }
    std::shared_ptr<void> loadAsset(std::type_index type, const std::string& p, std::string& err) override {
        if (allow_ == RecordAssets::Loaded) return load(type, currentContentDir(), p, err);
        err = "asset references are not allowed here";
        return nullptr;
    }

  private:
    RecordAssets allow_;
};
}  // namespace

bool readRecord(const std::filesystem::path& file, RecordAssets allow, std::string& error,
                const std::function<bool(const Json&, ReadContext&)>& read) {
    Json j;
    if (!readJsonFile(file, j, error)) return false;
    RecordContext ctx(allow);
    if (!read(j, ctx)) {
        // Falls back to the root path when the reader recorded no place for its error.
        error = (ctx.errorPath.empty() ? std::string("/") : ctx.errorPath) + ": " + ctx.error;
        return false;
    }
    return true;
}

bool readJsonFile(const std::filesystem::path& file, Json& out, std::string& error) {
    std::string text;
    if (!readFile(file, text, error, size_t{16} << 20)) return false;
    return parseJson(text, out, error);
}
}  // namespace assets

std::filesystem::path currentContentDir() {
    // Without a running world, as in code that runs before one exists, the default folder is used.
    World* w = World::currentOrNull();
    return w ? w->contentDir : World::defaultContentDir();
}

std::shared_ptr<TextAsset> TextAsset::load(const std::filesystem::path& file, std::string& error) {
    auto t = std::make_shared<TextAsset>();
    if (!assets::readFile(file, t->text, error)) return nullptr;
    return t;
}

std::shared_ptr<ObjectTemplate> ObjectTemplate::load(const std::filesystem::path& file, std::string& error) {
    auto t = std::make_shared<ObjectTemplate>();
    if (!assets::readJsonFile(file, t->definition, error)) return nullptr;
    t->path = file.filename().string();
    return t;
}

MW_ASSET_TYPE(TextAsset)
MW_ASSET_TYPE(ObjectTemplate)

}  // namespace mw

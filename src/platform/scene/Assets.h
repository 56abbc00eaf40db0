#pragma once

// Assets are files under content/ named by their path there ("sounds/click.wav").
// Each asset type registers one loader; loaded assets are shared, so a change to a
// shared asset (a material's colour, say) shows on every user.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/core/Reflect.h"

namespace mw {

namespace assets {
using Loader = std::function<std::shared_ptr<void>(const std::filesystem::path& file, std::string& error)>;
void registerLoader(std::type_index type, const char* typeName, Loader loader);
bool hasLoader(std::type_index type);
// A content-relative path made safe: no absolute paths, no "..", no link that leads out of
// the content folder. "" and an error if unsafe.
std::filesystem::path resolve(const std::filesystem::path& contentDir, const std::string& path,
                              std::string& error);
// Loads once per (type, file) and keeps it while anything holds it, and for the run of the
// scene that loaded it.
std::shared_ptr<void> load(std::type_index type, const std::filesystem::path& contentDir,
                           const std::string& path, std::string& error);
void clearCache();
// Forgets the loaded assets that nothing holds any more (a scene that has gone); those that
// held only each other (a model's materials and pictures) go with them, and so do parsed
// prefab files no scene being built still reads.
void releaseUnused();
// Reads a whole file, refusing one over `limit` bytes: content files are outside input.
bool readFile(const std::filesystem::path& file, std::string& out, std::string& error,
              size_t limit = size_t{64} << 20);
// Reads a JSON file (comments allowed); false with a reason when it is missing or broken.
bool readJsonFile(const std::filesystem::path& file, Json& out, std::string& error);

// Content JSON is outside input: nesting and strings are bounded while parsing, so a small
// file can neither overflow the stack of the code that walks it nor take gigabytes to draw.
constexpr int kMaxJsonDepth = 128;
constexpr size_t kMaxJsonString = size_t{64} << 10;
// Parses JSON text (comments allowed); false with "<JSON path>: <reason>" when it is broken,
// too deep, holds a string over the limit or a number no double can hold.
bool parseJson(std::string_view text, Json& out, std::string& error);
// A prefab file parsed once and shared for the run; parsed again only when the file changes.
std::shared_ptr<const Json> prefabSource(const std::filesystem::path& file, std::string& error);
}  // namespace assets

// A data file (a clip, a rig, a table of gadgets) read into a described record, with the
// messages scene files give ("<JSON path>: <reason>"). Object references are refused; asset
// paths load through the running world's content folder when `assets` allows them.
enum class RecordAssets { Refused, Loaded };
template <class R>
bool readRecordFile(const std::filesystem::path& file, R& out, std::string& error,
                    RecordAssets assets = RecordAssets::Refused);

namespace assets {
bool readRecord(const std::filesystem::path& file, RecordAssets allow, std::string& error,
                const std::function<bool(const Json&, ReadContext&)>& read);
}

template <class R>
bool readRecordFile(const std::filesystem::path& file, R& out, std::string& error, RecordAssets allow) {
    return assets::readRecord(file, allow, error,
                              [&](const Json& j, ReadContext& c) { return FieldCodec<R>::read(out, j, c); });
}

// A field holding an asset: the shared object and the path it came from.
template <class T>
class Asset {
  public:
    Asset() = default;
    Asset(std::shared_ptr<T> p, std::string path) : ptr_(std::move(p)), path_(std::move(path)) {}
    T* get() const { return ptr_.get(); }
    T* operator->() const { return ptr_.get(); }
    T& operator*() const { return *ptr_; }
    explicit operator bool() const { return static_cast<bool>(ptr_); }
    const std::string& path() const { return path_; }
    const std::shared_ptr<T>& shared() const { return ptr_; }
    friend bool operator==(const Asset& a, const Asset& b) { return a.ptr_ == b.ptr_; }

  private:
    std::shared_ptr<T> ptr_;
    std::string path_;
};

// Loads an asset from code, through the running world's content folder.
template <class T>
Asset<T> loadAsset(const std::string& path);
std::filesystem::path currentContentDir();

template <class T>
struct FieldCodec<Asset<T>> {
    static bool read(Asset<T>& v, const Json& j, ReadContext& c) {
        v = {};
        if (j.is_null()) return true;
        if (!j.is_string()) return c.fail("expected an asset path or null");
        std::string err;
        auto p = c.loadAsset(typeid(T), j.get<std::string>(), err);
        if (!p) return c.fail(err);
        v = Asset<T>(std::static_pointer_cast<T>(p), j.get<std::string>());
        return true;
    }
    static Json write(const Asset<T>& v, WriteContext&) { return v ? Json(v.path()) : Json(nullptr); }
    static void copy(Asset<T>& d, const Asset<T>& s, CopyContext&) { d = s; }
};

template <class T>
Asset<T> loadAsset(const std::string& path) {
    std::string err;
    auto p = assets::load(typeid(T), currentContentDir(), path, err);
    if (!p) return {};
    return Asset<T>(std::static_pointer_cast<T>(p), path);
}

// Registers T::load(const std::filesystem::path&, std::string& error) -> std::shared_ptr<T>.
#define MW_ASSET_TYPE(T)                                                                                 \
    [[maybe_unused]] static const bool mwAssetRegistered_##T = [] {                                      \
        ::mw::assets::registerLoader(typeid(T), #T, [](const std::filesystem::path& f, std::string& e) { \
            return std::static_pointer_cast<void>(T::load(f, e));                                        \
        });                                                                                              \
        return true;                                                                                     \
    }();

// A plain text file (tests, data tables).
struct TextAsset {
    std::string text;
    static std::shared_ptr<TextAsset> load(const std::filesystem::path& file, std::string& error);
};

// A prefab file: an object tree that instantiate builds anew each time.
class ObjectTemplate {
  public:
    std::string path;  // under content/
    Json definition;
    static std::shared_ptr<ObjectTemplate> load(const std::filesystem::path& file, std::string& error);
};

}  // namespace mw

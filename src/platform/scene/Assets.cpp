#include "platform/scene/Assets.h"

#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace mw {
namespace assets {
namespace {
struct LoaderEntry {
    std::string typeName;
    Loader loader;
};
std::map<std::type_index, LoaderEntry>& loaders() {
    static std::map<std::type_index, LoaderEntry> m;
    return m;
}
std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>>& cache() {
    static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> m;
    return m;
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
    if (path.empty() || rel.is_absolute() || rel.has_root_name()) {
        error = "asset path \"" + path + "\" must be relative to content/";
        return {};
    }
    for (auto& part : rel)
        if (part == "..") {
            error = "asset path \"" + path + "\" leaves content/";
            return {};
        }
    return contentDir / rel;
}

std::shared_ptr<void> load(std::type_index type, const std::filesystem::path& contentDir,
                           const std::string& path, std::string& error) {
    auto it = loaders().find(type);
    if (it == loaders().end()) {
        error = std::string("no loader for assets of type ") + type.name();
        return nullptr;
    }
    auto file = resolve(contentDir, path, error);
    if (file.empty()) return nullptr;
    auto key = std::make_pair(type, file.lexically_normal().string());
    if (auto c = cache().find(key); c != cache().end()) return c->second;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "missing asset \"" + path + "\"";
        return nullptr;
    }
    std::string why;
    auto p = it->second.loader(file, why);
    if (!p) {
        error = "cannot load " + it->second.typeName + " \"" + path + "\": " + why;
        return nullptr;
    }
    cache()[key] = p;
    return p;
}

void clearCache() {
    cache().clear();
}

bool readFile(const std::filesystem::path& file, std::string& out, std::string& error, size_t limit) {
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = "cannot open";
        return false;
    }
    if (size > limit) {
        error = "file too large";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open";
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

bool readJsonFile(const std::filesystem::path& file, Json& out, std::string& error) {
    std::string text;
    if (!readFile(file, text, error, size_t{16} << 20)) return false;
    out = Json::parse(text, nullptr, false, true);
    if (out.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    return true;
}
}  // namespace assets

std::filesystem::path currentContentDir() {
    World* w = World::currentOrNull();
    return w ? w->contentDir : std::filesystem::path(MW_SOURCE_CONTENT_DIR);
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

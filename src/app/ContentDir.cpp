/*
 * Settles which content folder the program uses. An explicit path is judged alone; otherwise
 * candidates are tried in order and the first that fits wins. Each rejected place is recorded with
 * its reason, which describeMissingContent later joins into one line.
 */
#include "app/ContentDir.h"

#include <fstream>
#include <system_error>

namespace mw {
namespace {

// Written by the build beside the program; never installed.
constexpr const char* kSourceContentFile = "source-content";

bool readableFolder(const std::filesystem::path& dir, std::string& why) {
    std::error_code ec;
    const auto status = std::filesystem::status(dir, ec);
    if (status.type() == std::filesystem::file_type::not_found) {
        why = "no such folder";
        return false;
    }
    if (!std::filesystem::is_directory(status)) {
        why = ec ? ec.message() : "not a folder";
        return false;
    }
    // Opening an iterator tests that the folder can be listed; is_directory also accepts one
    // without read permission.
    std::filesystem::directory_iterator it(dir, ec);
    if (ec) {
        why = ec.message();
        return false;
    }
    return true;
}

bool holdsContent(const std::filesystem::path& dir, std::string& why) {
    if (!readableFolder(dir, why)) return false;
    // Only opening is tested here; the JSON is not parsed.
    std::ifstream in(dir / "build.json");
    if (!in) {
        why = "no readable build.json";
        return false;
    }
    return true;
}

}  // namespace

ContentLookup findContent(const std::string& given, const std::filesystem::path& programDir) {
    ContentLookup out;
    std::string why;
    // No fallback follows an explicit path: if it fails, dir stays empty. It need not hold
    // build.json either.
    if (!given.empty()) {
        if (readableFolder(given, why))
            out.dir = given;
        else
            out.tried.push_back(given + " (--content: " + why + ")");
        return out;
    }
    if (programDir.empty()) {
        out.tried.push_back("the program's own folder (unknown: /proc/self/exe cannot be read)");
        return out;
    }
    // Folds ".." textually, without touching the disk: /usr/bin/../share/marlowind becomes
    // /usr/share/marlowind.
    std::vector<std::filesystem::path> candidates{(programDir / MW_CONTENT_DIR_FROM_BIN).lexically_normal()};
    std::ifstream marker(programDir / kSourceContentFile);
    std::string line;
    // A missing marker file or an empty first line simply leaves the installed folder as the sole
    // candidate.
    if (marker && std::getline(marker, line) && !line.empty()) candidates.emplace_back(line);
    for (const auto& dir : candidates) {
        if (holdsContent(dir, why)) {
            out.dir = dir;
            return out;
        }
        out.tried.push_back(dir.string() + " (" + why + ")");
    }
    return out;
}

std::string describeMissingContent(const ContentLookup& lookup) {
    std::string text = "marlowind: cannot find the game's content; looked in ";
    for (size_t i = 0; i < lookup.tried.size(); ++i)
        text += (i ? ", " : "") + lookup.tried[i];
    return text;
}

}  // namespace mw

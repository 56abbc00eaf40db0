/*
 * Copies pictures into the player's pictures folder, puts text on the clipboard and opens folders
 * with the desktop's opener. The share and gallery calls first append a line to the outbox through
 * record, before any check, so a request that then fails is on record too. They answer with a
 * Result whose message is worded for the player, while the log gets the technical detail. Finding
 * the folder depends on the environment at the time of the call; the only state kept here is the
 * installed clipboard writer.
 */
#include "platform/device/ShareSheet.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/device/Application.h"
#include "platform/device/LinkOpener.h"

namespace mw::share {
namespace {

// Empty until a writer is installed, and shareText then reports that the clipboard is out of
// reach.
ClipboardWriter gClipboard;

// Only HOME counts here, with no lookup of the account's entry; callers must handle an empty
// result.
std::filesystem::path home() {
    if (const char* h = std::getenv("HOME"); h && *h) return h;
    return {};
}

// XDG_PICTURES_DIR="$HOME/Pictures" in $XDG_CONFIG_HOME/user-dirs.dirs.
std::filesystem::path fromUserDirs() {
    std::filesystem::path cfg;
    if (const char* c = std::getenv("XDG_CONFIG_HOME"); c && *c)
        cfg = c;
    else if (!home().empty())
        cfg = home() / ".config";
    else
        return {};
    // If the file cannot be opened, the first getline fails and the result is empty, which lets
    // picturesFolder go on to its next choice.
    std::ifstream in(cfg / "user-dirs.dirs");
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "XDG_PICTURES_DIR=\"";
        // The size test keeps the key's own quote from passing as the closing one: the key has 18
        // characters, so a line of just those 18 would make the length below 18 - 18 - 1 and wrap
        // around.
        if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"') continue;
        std::string v = line.substr(key.size(), line.size() - key.size() - 1);
        // With HOME=/home/me, "$HOME/Bilder" becomes /home/me plus what follows the 5 characters
        // of $HOME, giving /home/me/Bilder. No other variable is expanded, and a value that is
        // still not absolute is passed over for later lines.
        if (v.rfind("$HOME", 0) == 0) {
            if (home().empty()) return {};
            v = home().string() + v.substr(5);
        }
        if (!v.empty() && v[0] == '/') return v;
    }
    return {};
}

// The expanded format must fit in 40 bytes with its terminator, as strftime leaves the buffer
// unspecified otherwise. The file name stamp used here takes 19 characters.
std::string localStamp(const char* format) {
    std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[40];
    std::strftime(buf, sizeof buf, format, &tm);
    return buf;
}

std::string utcStamp() {
    std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

// The reason in words a player understands, not the system's.
std::string playerReason(const std::error_code& ec, const std::filesystem::path& folder, uintmax_t bytes) {
    // A full disk often comes back from the copy as a bare I/O error: ask the disk.
    std::error_code ignored;
    auto space = std::filesystem::space(folder, ignored);
    if (!ignored && ec.value() == EIO && space.available < bytes) return "there is no room left on the disk";
    // On POSIX both the system's error codes and std::errc use errno numbers, which is what makes
    // this cast valid. An I/O error gets here only if the disk seemed to have enough room or could
    // not be asked.
    switch (static_cast<std::errc>(ec.value())) {
        case std::errc::no_space_on_device:
        case std::errc::file_too_large:
            return "there is no room left on the disk";
        case std::errc::io_error:
            return "the disk did not take it (it may be full)";
        case std::errc::read_only_file_system:
        case std::errc::permission_denied:
        case std::errc::operation_not_permitted:
        case std::errc::no_such_file_or_directory:
        case std::errc::not_a_directory:
            return "the pictures folder cannot be written to";
        default:
            return "the picture could not be copied (" + ec.message() + ")";
    }
}

// Taken by value so the time can be added without touching the caller's object.
void record(nlohmann::json line) {
    line["time"] = utcStamp();
    links::appendOutbox(links::jsonLine(line));
}

}  // namespace

// Tries the environment variable, then user-dirs.dirs, then Pictures under HOME, and adds the
// game's own subfolder to the first that yields a path. It creates nothing, and an empty result
// means no base was found.
std::filesystem::path picturesFolder() {
    std::filesystem::path base;
    if (const char* p = std::getenv("XDG_PICTURES_DIR"); p && *p) {
        // The XDG rule: a relative value is invalid and is ignored.
        if (*p == '/')
            base = p;
        else
            logWarning(std::string("share: XDG_PICTURES_DIR is not an absolute path, ignored: ") + p);
    }
    if (base.empty()) base = fromUserDirs();
    if (base.empty() && !home().empty()) base = home() / "Pictures";
    if (base.empty()) return {};
    return base / "Marlowind";
}

std::filesystem::path newPicturePath(const std::string& prefix) {
    const std::filesystem::path folder = picturesFolder();
    if (folder.empty()) return {};
    const std::string stamp = localStamp("%Y-%m-%d_%H-%M-%S");
    std::error_code ec;
    std::filesystem::path target = folder / (prefix + "_" + stamp + ".png");
    // Pictures saved within the same second get _2, _3 and so on, up to _999. The name is only
    // proposed, not reserved.
    for (int n = 2; std::filesystem::exists(target, ec) && n < 1000; ++n)
        target = folder / (prefix + "_" + stamp + "_" + std::to_string(n) + ".png");
    return target;
}

Result mediaScanFile(const std::filesystem::path& file) {
    record({{"gallery", "MediaScanFile"}, {"path", file.string()}});
    Result r;
    std::error_code ec;
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) {
        r.message = "The picture was not saved";
        logWarning("gallery: no picture at \"" + file.string() + "\"");
        return r;
    }
    // A file manager showing the folder rereads it when its time changes.
    std::filesystem::last_write_time(file.parent_path(), std::filesystem::file_time_type::clock::now(), ec);
    // The result of the time change is not looked at: the picture is already in place, so a folder
    // that is not reread at once is no reason to report failure.
    r.ok = true;
    r.savedTo = file;
    r.folder = file.parent_path();
    r.message = "Saved to " + file.string();
    logInfo("gallery: " + r.message);
    return r;
}

Result sharePicture(const std::filesystem::path& stream, const std::string& text,
                    const std::string& subject) {
    const std::string uri = links::fileUri(stream);
    record({{"share", "picture"},
            {"action", "ACTION_SEND"},
            {"type", "image/png"},
            {"stream", uri},
            {"text", text},
            {"subject", subject}});
    Result r;
    std::error_code ec;
    if (stream.empty() || !std::filesystem::is_regular_file(stream, ec)) {
        r.message = "No picture to share yet: take a screenshot first";
        logWarning("share: no picture at \"" + uri + "\"");
        return r;
    }
    const std::filesystem::path folder = picturesFolder();
    if (folder.empty()) {
        r.message = "Could not find a pictures folder";
        logWarning("share: no pictures folder (HOME is not set)");
        return r;
    }
    // An error here is not examined, because the copy into a folder that is not there fails as
    // well and sets ec anew.
    std::filesystem::create_directories(folder, ec);
    const std::string stamp = localStamp("%Y-%m-%d_%H-%M-%S");
    std::filesystem::path target = folder / ("Marlowind_" + stamp + ".png");
    for (int n = 2; std::filesystem::exists(target, ec) && n < 1000; ++n)
        target = folder / ("Marlowind_" + stamp + "_" + std::to_string(n) + ".png");
    // Copied under a temporary name and renamed, so a full disk never leaves half a picture.
    std::filesystem::path part = target;
    part += ".part";
    // Overwriting lets the copy replace a .part file left by an interrupted run. The rename stays
    // within one folder, so it does not cross file systems.
    std::filesystem::copy_file(stream, part, std::filesystem::copy_options::overwrite_existing, ec);
    if (!ec) std::filesystem::rename(part, target, ec);
    if (ec) {
        // A separate code keeps the cleanup and the size query from overwriting ec, which the
        // message and the log still need.
        std::error_code ignored;
        std::filesystem::remove(part, ignored);  // removed first: the space counted is the disk's
        r.message = "Could not save the picture: " +
                    playerReason(ec, folder, std::filesystem::file_size(stream, ignored));
        logWarning("share: could not copy the picture to " + target.string() + ": " + ec.message());
        return r;
    }
    r.ok = true;
    r.savedTo = target;
    r.folder = folder;
    r.message = "Saved to " + target.string();
    logInfo("share: " + r.message);
    return r;
}

Result shareText(const std::string& subject, const std::string& text) {
    record({{"share", "text"},
            {"action", "ACTION_SEND"},
            {"type", "text/plain"},
            {"subject", subject},
            {"text", text}});
    Result r;
    // The writer is tested before the call because calling an empty std::function throws.
    if (gClipboard && gClipboard(text)) {
        r.ok = true;
        r.message = "Copied to the clipboard";
    } else {
        r.message = "Could not reach the clipboard";
        logWarning("share: could not put the text on the clipboard");
    }
    return r;
}

bool openFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    // An absolute path begins with a slash, so xdg-open cannot take it for an option.
    if (folder.empty() || !folder.is_absolute() || !std::filesystem::is_directory(folder, ec)) {
        logWarning("share: not a folder: " + folder.string());
        return false;
    }
    // True does not prove that a window appeared: without a spawner and with no real window up,
    // spawnOpener starts nothing and still returns true.
    return links::spawnOpener({"xdg-open", folder.string()});
}

void setClipboardWriter(ClipboardWriter w) {
    gClipboard = std::move(w);
}

void resetClipboardWriter() {
    gClipboard = nullptr;
}

}  // namespace mw::share

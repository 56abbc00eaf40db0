/*
 * Holds process-wide state (quit flag, orientation, data folder) and replaces files atomically.
 * The flag and the orientation are atomics, while the data folder override and the last folder
 * that failed share one mutex. Without an override the data folder is worked out afresh from the
 * environment on each request, then created. File writes touch none of this state and report
 * through a bool and an optional text.
 */
#include "platform/device/Application.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>

#include <fmt/core.h>

#include "platform/core/Log.h"

namespace mw {
namespace {

std::atomic<bool> gQuit{false};
std::atomic<ScreenOrientation> gOrientation{ScreenOrientation::LandscapeLeft};
std::mutex gDirMutex;
std::filesystem::path gDataDir;
std::filesystem::path gLastFailedDir;  // log a folder that cannot be created once, not every call

// An empty HOME counts as unset and falls through to the account's entry in the user database. An
// empty result sends defaultDataDir on to the temporary folder.
std::filesystem::path homeDir() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    return {};
}

std::filesystem::path defaultDataDir() {
    // Relative XDG paths are to be ignored (XDG Base Directory rules).
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && xdg[0] == '/')
        return std::filesystem::path(xdg) / "marlowind";
    std::filesystem::path home = homeDir();
    if (!home.empty()) return home / ".local" / "share" / "marlowind";
    return std::filesystem::temp_directory_path() / "marlowind";
}

bool fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// Reads errno, so it must run straight after the failing call.
std::string errnoText(const char* what, const std::filesystem::path& p) {
    return fmt::format("{} {}: {}", what, p.string(), std::strerror(errno));
}

}  // namespace

void Application::quit() {
    gQuit = true;
}
bool Application::quitRequested() {
    return gQuit;
}
void Application::resetQuit() {
    gQuit = false;
}

void Application::setOrientation(ScreenOrientation o) {
    gOrientation = o;
}
ScreenOrientation Application::orientation() {
    return gOrientation;
}

void Application::setDataDir(std::filesystem::path dir) {
    std::lock_guard lock(gDirMutex);
    gDataDir = std::move(dir);
}

std::filesystem::path Application::programDir() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

std::filesystem::path Application::persistentDataPath() {
    std::lock_guard lock(gDirMutex);
    std::filesystem::path dir = gDataDir.empty() ? defaultDataDir() : gDataDir;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // A creation error skips is_directory and so keeps its own message; with no error at all, a
    // path that is no folder gets the words "not a folder".
    if (ec || !std::filesystem::is_directory(dir, ec)) {
        if (dir != gLastFailedDir)
            logError(fmt::format("cannot create the data folder {}: {}", dir.string(),
                                 ec ? ec.message() : "not a folder"));
        gLastFailedDir = dir;
    }
    return dir;
}

bool Application::writeFileSafe(const std::filesystem::path& file, std::string_view bytes,
                                std::string* error) {
    if (file.empty() || !file.has_filename())
        return fail(error, fmt::format("not a file name: '{}'", file.string()));
    std::filesystem::path dir = file.parent_path();
    std::error_code ec;
    if (!dir.empty()) {
        std::filesystem::create_directories(dir, ec);
        if (ec) return fail(error, fmt::format("cannot create folder {}: {}", dir.string(), ec.message()));
    }

    // Same folder as the target so the rename cannot cross file systems. O_EXCL makes the name
    // ours; the umask gives the file its usual permissions.
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        // In process 4321 with the counter at 0, save.json is first tried as save.json.tmp-4321-0,
        // and if that exists, as save.json.tmp-4321-1. Any error but EEXIST ends the loop, since
        // another name would not cure it.
        temp = file;
        temp += fmt::format(".tmp-{}-{}", static_cast<long>(getpid()), counter++);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return fail(error, errnoText("cannot create", temp));

    // The message is already built when this runs, so the close and unlink cannot disturb the
    // errno it reports.
    auto abandon = [&](std::string message) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return fail(error, std::move(message));
    };
    const char* p = bytes.data();
    size_t left = bytes.size();
    // write may take fewer bytes than asked: with 10 left and 6 taken, p moves on by 6 and 4
    // remain. Empty input skips the loop and gives an empty file.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return abandon(errnoText("cannot write", temp));
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // Synced before the rename; otherwise a crash could leave the target's name on content that
    // never reached the disk.
    if (::fsync(fd) != 0) return abandon(errnoText("cannot sync", temp));
    int rc = ::close(fd);
    // Cleared even when close failed, so abandon cannot close a number that another thread has
    // been given since.
    fd = -1;
    if (rc != 0) return abandon(errnoText("cannot close", temp));
    if (::rename(temp.c_str(), file.c_str()) != 0) return abandon(errnoText("cannot replace", file));

    // Make the rename itself durable; the content is already safe, so failures here are harmless.
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace mw

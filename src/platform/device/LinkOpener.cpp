#include "platform/device/LinkOpener.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/device/Application.h"

namespace mw {
namespace links {
namespace {

Spawner gSpawner;

std::string lowerScheme(const std::string& url) {
    size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return "";
    std::string s = url.substr(0, colon);
    for (char& ch : s) {
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '+' && ch != '-' && ch != '.') return "";
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    return s;
}

bool hasControlCharacters(const std::string& url) {
    // Read as unsigned so that UTF-8 bytes from 0x80 up do not turn negative and pass for control
    // characters.
    for (unsigned char ch : url)
        if (ch < 0x20 || ch == 0x7f) return true;
    return false;
}

// Only a real window opens links: the window says so when it opens on a real display, so
// tests and headless runs (no window, or the off-screen driver) open nothing.
bool gWindowIsUp = false;
bool windowIsUp() {
    return gWindowIsUp;
}

// Only the fields a contact link needs: an attach= or bcc= would have the mail client add a
// file or a hidden recipient.
std::string mailtoFields(const std::string& url) {
    const size_t q = url.find('?');
    if (q == std::string::npos) return url;
    std::string out = url.substr(0, q);
    char sep = '?';
    size_t at = q + 1;
    while (at <= url.size()) {
        size_t end = url.find('&', at);
        if (end == std::string::npos) end = url.size();
        const std::string field = url.substr(at, end - at);
        std::string name = field.substr(0, field.find('='));
        for (char& ch : name)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (name == "subject" || name == "body" || name == "cc" || name == "to") {
            out += sep;
            out += field;
            sep = '&';
        }
        at = end + 1;
    }
    return out;
}

std::string utcNow() {
    std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

}  // namespace

void appendOutbox(const std::string& jsonLine) {
    const std::filesystem::path file = Application::persistentDataPath() / "outbox.jsonl";
    std::error_code ec;
    // Bounded: past the cap the file becomes the one old copy and a new one starts.
    if (auto size = std::filesystem::file_size(file, ec); !ec && size + jsonLine.size() + 1 > kOutboxCap) {
        std::filesystem::path old = file;
        old += ".1";
        std::filesystem::rename(file, old, ec);
        if (ec) {
            logWarning("outbox: could not rotate " + file.filename().string() + ": " + ec.message());
            std::filesystem::remove(file, ec);
        }
    }
    std::ofstream out(file, std::ios::app);
    if (out) out << jsonLine << '\n';
    if (!out) logWarning("outbox: could not write a line");
}

std::string jsonLine(const nlohmann::json& line) {
    // Paths and outside text may hold bytes that are not UTF-8: replaced, never thrown on.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string fileUri(const std::filesystem::path& p) {
    // Percent-encoded, so a path that is not UTF-8 keeps every byte in the line.
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file://";
    for (unsigned char ch : p.string()) {
        if (std::isalnum(ch) || std::strchr("/-._~!$&'()*+,;=:@", ch)) {
            uri += static_cast<char>(ch);
        } else {
            uri += '%';
            uri += hex[ch >> 4];
            uri += hex[ch & 15];
        }
    }
    return uri;
}

bool spawnOpener(const std::vector<std::string>& argv) {
    // An installed spawner comes before the window check, so it receives calls in headless runs
    // too.
    if (gSpawner) return gSpawner(argv);
    if (!windowIsUp()) return true;  // recorded only
    if (!spawnDetached(argv)) {
        logWarning("could not start " + (argv.empty() ? std::string("the opener") : argv[0]));
        return false;
    }
    return true;
}

void setRealWindow(bool up) {
    gWindowIsUp = up;
}

std::string resolve(const std::string& url) {
    if (url.empty() || url.size() > 4096 || hasControlCharacters(url)) return "";
    const std::string scheme = lowerScheme(url);
    if (scheme == "https" || scheme == "http") return url.find("://") == scheme.size() ? url : "";
    if (scheme == "mailto") return mailtoFields(url);
    if (scheme == "market") {
        // market://details?id=PKG -> the store's web page of the same app.
        std::string rest = url.substr(scheme.size() + 1);
        if (rest.rfind("//", 0) == 0) rest.erase(0, 2);
        if (rest.rfind("details?", 0) != 0) return "";
        return "https://play.google.com/store/apps/" + rest;
    }
    return "";
}

void setSpawner(Spawner s) {
    gSpawner = std::move(s);
}

void resetSpawner() {
    gSpawner = nullptr;
}

bool spawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    // The pointers borrow the strings in argv, and the list is complete before the fork, so the
    // child has nothing left to allocate. execvp needs the null at the end.
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // Fork twice so the opener is nobody's child to wait for.
    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        // A new session detaches the opener from the caller's terminal.
        setsid();
        pid_t grandchild = fork();
        if (grandchild == 0) {
            execvp(args[0], args.data());
            // _exit skips the exit handlers and stdio buffers copied from the parent, which exit
            // would run and flush a second time.
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    if (waitpid(child, &status, 0) < 0) return false;
    // This is the first child's status, which tells whether the second fork worked; the outcome of
    // execvp is not part of it.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace links

bool openLink(const std::string& url) {
    const std::string target = links::resolve(url);
    if (target.empty()) {
        logWarning("openLink: refused a link that is not http, https, mailto or market");
        return false;
    }
    const nlohmann::json line = {{"time", links::utcNow()}, {"link", url}, {"opened", target}};
    links::appendOutbox(links::jsonLine(line));
    return links::spawnOpener({"xdg-open", target});
}

}  // namespace mw

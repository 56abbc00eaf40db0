/*
 * Appends events to a file, one JSON object per line, and keeps a copy of each in memory. A check
 * on its own thread first makes sure that the folder and file can be written; its completion then
 * creates the app, and until that exists events are dropped. gMutex guards the app and the
 * recorded events, while the thread handle has a separate mutex, so the completion can take gMutex
 * while another thread waits for the check to end.
 */
#include "platform/services/Analytics.h"

#include <fstream>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/device/Application.h"

namespace mw::analytics {
namespace {

using Json = nlohmann::ordered_json;  // parameters keep the order they were given in

struct App {
    std::filesystem::path file;
};

std::mutex gMutex;  // the check's completion may run on its own thread
// Null until createDefaultApp() runs; its presence is what lets send() keep events.
std::unique_ptr<App> gApp;
std::vector<RecordedEvent> gRecorded;

// The running check; joined before the next one starts and at exit.
struct CheckThread {
    std::mutex m;
    std::thread t;
    // The lock is held for the whole wait. A check's completion must therefore not wait for the
    // check or start another: it would be waiting for its own thread.
    void join() {
        std::lock_guard lock(m);
        if (t.joinable()) t.join();
    }
    // Destroying a std::thread that is still joinable ends the program, so the exit path has to
    // join.
    ~CheckThread() { join(); }
};
// Defined after the mutex, the app and the recorded events, so it is destroyed before them: a
// check still running at exit finishes while they exist.
CheckThread gCheck;

DependencyStatus check(const std::filesystem::path& dir) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        std::filesystem::create_directories(dir, ec);
        if (ec || !std::filesystem::is_directory(dir, ec)) return DependencyStatus::UnavailableMissing;
    }
    // Opening for append proves that writing is allowed without touching earlier events; a missing
    // file is created empty.
    std::ofstream probe(dir / "analytics.jsonl", std::ios::app | std::ios::binary);
    if (!probe) return DependencyStatus::UnavailablePermission;
    return DependencyStatus::Available;
}

Json toJson(const RecordedEvent& e) {
    Json params = Json::object();
    for (const auto& p : e.parameters) {
        if (const auto* s = std::get_if<std::string>(&p.value))
            params[p.name] = *s;
        else
            params[p.name] = std::get<int64_t>(p.value);
    }
    return Json{{"event", e.name}, {"params", params}};
}

void send(RecordedEvent e) {
    // Held across the write as well, so lines from different threads don't mix.
    std::lock_guard lock(gMutex);
    if (!gApp) return;
    logDebug("analytics: " + e.name);
    std::ofstream out(gApp->file, std::ios::app | std::ios::binary);
    // Without indentation each event stays on one line, as readEventFile() needs. Text that is not
    // valid UTF-8 gets replacement characters, where the default handler would throw.
    if (out) out << toJson(e).dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    // Kept in memory even when the file could not be opened.
    gRecorded.push_back(std::move(e));
}

}  // namespace

const char* statusName(DependencyStatus s) {
    switch (s) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableOther:
            break;
    }
    return "UnavailableOther";
}

void checkAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    // The folder is looked up here, on the caller's thread.
    std::filesystem::path dir = Application::persistentDataPath();
    // The earlier check has to end first: assigning to a std::thread that is still joinable ends
    // the program.
    gCheck.join();
    std::lock_guard lock(gCheck.m);
    gCheck.t = std::thread([dir, done = std::move(done)] {
        DependencyStatus s = DependencyStatus::UnavailableOther;
        // An exception leaving a thread's function would end the program, so it becomes a status
        // instead.
        try {
            s = check(dir);
        } catch (...) {
            s = DependencyStatus::UnavailableOther;
        }
        if (done) done(s);
    });
}

void waitForCheck() {
    gCheck.join();
}

void startReadinessCheck() {
    // The event file is named here, on the caller's thread: the check may end while the program
    // is closing, when the main thread's own state is no longer there to read.
    auto file = Application::persistentDataPath() / "analytics.jsonl";
    checkAndFixDependenciesAsync([file](DependencyStatus s) {
        if (s == DependencyStatus::Available)
            createDefaultApp(file);
        else
            logError(std::string(kCheckFailedLine) + statusName(s));
    });
}

void createDefaultApp() {
    createDefaultApp(Application::persistentDataPath() / "analytics.jsonl");
}

void createDefaultApp(const std::filesystem::path& file) {
    std::lock_guard lock(gMutex);
    // A repeated call keeps the app and only switches the file that later events go to.
    if (!gApp) gApp = std::make_unique<App>();
    gApp->file = file;
    // Events sent before this point are not kept; a script that counts them waits for this line.
    logDebug("analytics: ready");
}

bool available() {
    std::lock_guard lock(gMutex);
    return gApp != nullptr;
}

void logEvent(const std::string& name) {
    send(RecordedEvent{name, {}});
}

void logEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    send(RecordedEvent{name, parameters});
}

std::vector<RecordedEvent> recorded() {
    std::lock_guard lock(gMutex);
    return gRecorded;
}

std::vector<RecordedEvent> readEventFile(const std::filesystem::path& file) {
    std::vector<RecordedEvent> out;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // Parsed without exceptions: a line cut short gives a discarded value, which is no object,
        // and is skipped.
        Json j = Json::parse(line, nullptr, false);
        if (!j.is_object() || !j.contains("event") || !j["event"].is_string()) continue;
        RecordedEvent e{j["event"].get<std::string>(), {}};
        if (j.contains("params") && j["params"].is_object())
            for (auto it = j["params"].begin(); it != j["params"].end(); ++it) {
                // Only strings and whole numbers are taken, the two kinds a parameter is written
                // as; other values are left out and the event is kept.
                if (it->is_string())
                    e.parameters.push_back({it.key(), it->get<std::string>()});
                else if (it->is_number_integer())
                    e.parameters.push_back({it.key(), it->get<int64_t>()});
            }
        out.push_back(std::move(e));
    }
    return out;
}

std::filesystem::path eventFile() {
    std::lock_guard lock(gMutex);
    return gApp ? gApp->file : Application::persistentDataPath() / "analytics.jsonl";
}

void reset() {
    // Must come before the lock: the completion takes gMutex, so joining while holding it would
    // never end. It also keeps a late check from creating the app again after the reset. The file
    // on disk stays.
    waitForCheck();
    std::lock_guard lock(gMutex);
    gApp.reset();
    gRecorded.clear();
}

}  // namespace mw::analytics

#pragma once

// The analytics service: a readiness check at boot, then named events with optional text or
// 64-bit integer parameters. Each event is appended as one JSON line to
// <data folder>/analytics.jsonl; the events of this run are also kept in memory for tests.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace mw::analytics {

// What the readiness check found. Only Available makes the service usable.
enum class DependencyStatus { Available, UnavailableMissing, UnavailablePermission, UnavailableOther };
const char* statusName(DependencyStatus s);

struct Parameter {
    std::string name;
    std::variant<std::string, int64_t> value;
};

struct RecordedEvent {
    std::string name;
    std::vector<Parameter> parameters;
};

// Checks, off the main thread, that the data folder exists (making it when it can) and that the
// event file can be appended to. `done` runs on the checking thread when the check ends.
void checkAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
// Blocks until a running check has finished and its `done` has returned.
void waitForCheck();

// The boot's use of the check: on Available the default app is created, otherwise one error
// line with the status is logged and analytics stays off.
void startReadinessCheck();
inline constexpr const char* kCheckFailedLine = "Could not resolve all analytics dependencies: ";

// The service object. Events sent while it does not exist are dropped.
void createDefaultApp();
void createDefaultApp(const std::filesystem::path& eventFile);
bool available();

void logEvent(const std::string& name);
void logEvent(const std::string& name, const std::vector<Parameter>& parameters);

// Events recorded since the app was created (or since the last reset).
std::vector<RecordedEvent> recorded();
// Reads every event line of a file written by the service; lines that do not parse are skipped.
std::vector<RecordedEvent> readEventFile(const std::filesystem::path& file);
std::filesystem::path eventFile();
// Tests: waits for a running check, drops the app and the recorded events.
void reset();

}  // namespace mw::analytics

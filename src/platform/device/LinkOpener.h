#pragma once

// Opening a link with the desktop's opener (xdg-open). Only https:, http:, mailto: and
// market: links are opened; a market: link goes to the store's web page instead. The link is
// handed over as one argument of a new process, never through a shell. Every opened link is
// also appended as one JSON line to <data>/outbox.jsonl.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace mw {

// False (with a log line) when the link is refused or could not be handed over.
bool openLink(const std::string& url);

namespace links {

// What openLink would open for `url`: the link itself, a market: link mapped to the store's
// web page, or "" when the scheme is refused.
std::string resolve(const std::string& url);

// Starts the opener with its arguments; true when it started. Without one installed, a
// process is started only when a real window is up, so tests and headless runs open nothing.
using Spawner = std::function<bool(const std::vector<std::string>& argv)>;
void setSpawner(Spawner s);
void resetSpawner();

// Set by the window while it shows on a real display (not the off-screen driver).
void setRealWindow(bool up);

// Appends one line (a JSON object's text) to <data>/outbox.jsonl; the share sheet uses it too.
// Past kOutboxCap bytes the file moves to outbox.jsonl.1 (replacing the older one) first.
inline constexpr uintmax_t kOutboxCap = 1u << 20;
void appendOutbox(const std::string& jsonLine);
// A JSON object as one outbox line; bytes that are not UTF-8 become U+FFFD instead of throwing.
std::string jsonLine(const nlohmann::json& line);
// file:// followed by the path, percent-encoded where a byte is not plain ASCII.
std::string fileUri(const std::filesystem::path& p);

// Hands argv to the spawner, or with none installed to a new process while a real window is
// up (otherwise nothing starts and it counts as done). False when it could not start.
bool spawnOpener(const std::vector<std::string>& argv);

// Starts argv[0] found on PATH with the rest as its arguments (fork and exec, no shell).
bool spawnDetached(const std::vector<std::string>& argv);

}  // namespace links
}  // namespace mw

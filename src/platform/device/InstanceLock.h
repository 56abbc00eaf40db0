#pragma once

// One running game per data folder: two copies would each keep their own idea of the wallet
// and the level progress. The lock is an flock on a file in the folder, held for the run and
// let go by the system however the process ends, so a crash never leaves it stuck.

#include <filesystem>
#include <memory>
#include <string>

namespace mw {

class InstanceLock {
  public:
    enum class Result { Taken, HeldElsewhere, Unavailable };

    // Takes the lock of `dataDir`. HeldElsewhere: another copy runs on it. Unavailable: the
    // lock file cannot be made (a read-only folder); `why` says so and the run goes on.
    static Result take(const std::filesystem::path& dataDir, std::unique_ptr<InstanceLock>& lock,
                       std::string& why);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

  private:
    explicit InstanceLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

// What the second copy tells the player.
inline constexpr const char* kAlreadyRunning =
    "Marlowind is already running with this saved game. Switch to that window, or close it first.";

}  // namespace mw

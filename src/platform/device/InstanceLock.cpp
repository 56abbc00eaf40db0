/*
 * Opens the lock file, tries a non-blocking flock on it and, on success, hands the descriptor to
 * an InstanceLock, whose destructor closes it and thereby drops the lock.
 */
#include "platform/device/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace mw {

InstanceLock::Result InstanceLock::take(const std::filesystem::path& dataDir,
                                        std::unique_ptr<InstanceLock>& lock, std::string& why) {
    const std::filesystem::path file = dataDir / "marlowind.lock";
    // Close-on-exec: a link opener started by the game must not keep the lock after we quit.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) {
        why = "cannot make " + file.string() + ": " + std::strerror(errno);
        return Result::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first because close may overwrite errno.
        int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return Result::HeldElsewhere;
        why = "cannot lock " + file.string() + ": " + std::strerror(err);
        return Result::Unavailable;
    }
    // The new object owns fd from here; reset also destroys any lock the caller held before.
    lock.reset(new InstanceLock(fd));
    return Result::Taken;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace mw

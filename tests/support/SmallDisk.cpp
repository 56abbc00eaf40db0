/*
 * Mounts a tmpfs of a given size on a fresh temporary folder, which can then be filled, emptied or
 * made read-only. The constructor records a failure in `why_` instead of throwing, and the
 * destructor undoes whatever part succeeded.
 */
#include "support/SmallDisk.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace mw::test {

SmallDisk::SmallDisk(size_t bytes) : bytes_(bytes) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "marlowind-disk-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
        why_ = std::string("no mount point: ") + std::strerror(errno);
        return;
    }
    path_ = tmpl;
    const std::string opts = "size=" + std::to_string(bytes) + ",mode=0755";
    if (::mount("tmpfs", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, opts.c_str()) != 0) {
        why_ = std::string("cannot mount a small tmpfs here (") + std::strerror(errno) + "; needs root)";
        return;
    }
    mounted_ = true;
}

// The unmount comes before the delete, and MNT_DETACH lets it go through while files are still
// open. An empty path means no folder was made.
SmallDisk::~SmallDisk() {
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

void SmallDisk::fill() {
    int fd = ::open((path_ / "filler").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0) return;
    // Whole blocks are quick but can leave a remainder, which the one-byte writes use up.
    std::vector<char> block(4096, 'f');
    for (size_t written = 0; written <= bytes_; written += block.size())
        if (::write(fd, block.data(), block.size()) <= 0) break;
    // And the last bytes smaller than a block.
    while (::write(fd, block.data(), 1) == 1) {
    }
    ::close(fd);
}

void SmallDisk::free() {
    std::error_code ec;
    std::filesystem::remove(path_ / "filler", ec);
}

bool SmallDisk::setReadOnly(bool on) {
    // A remount replaces the flags, so nosuid and nodev are given again.
    return ::mount("tmpfs", path_.c_str(), "tmpfs", MS_REMOUNT | MS_NOSUID | MS_NODEV | (on ? MS_RDONLY : 0),
                   ("size=" + std::to_string(bytes_)).c_str()) == 0;
}

}  // namespace mw::test

#pragma once

// A tiny file system of its own (tmpfs) for tests of a full or read-only disk. Mounting needs
// root (CI runs as root); where it cannot, `why` says so and the test skips.

#include <filesystem>
#include <string>

namespace mw::test {

class SmallDisk {
  public:
    explicit SmallDisk(size_t bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }
    const std::filesystem::path& path() const { return path_; }
    // Fills what space is left with one file; `free` removes it again.
    void fill();
    void free();
    // Read-only, or writable again, without unmounting.
    bool setReadOnly(bool on);

  private:
    std::filesystem::path path_;
    size_t bytes_;
    bool mounted_ = false;
    std::string why_;
};

}  // namespace mw::test

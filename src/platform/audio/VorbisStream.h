#pragma once

// Ogg Vorbis read a piece at a time from bytes in memory: long music plays from its encoded
// file instead of lying decoded in memory. Used on the mixer's thread, so it takes no locks
// and never logs.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace mw::audio {

class VorbisStream {
  public:
    VorbisStream();
    ~VorbisStream();
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    bool open(std::shared_ptr<const std::string> bytes, std::string& error);
    // Reads the file as it goes: nothing of it stays in memory but the decoder's pages.
    bool openFile(const std::filesystem::path& file, std::string& error);
    int channels() const { return channels_; }  // 1 or 2 (more are folded to stereo)
    int rate() const { return rate_; }
    int64_t frames() const { return frames_; }  // the whole stream's length

    // Up to `frames` interleaved frames into `out`; a looping stream runs on from its end into
    // its start inside one call, so there is no gap at the seam. 0 once a non-looping stream ends.
    size_t read(int16_t* out, size_t frames, bool loop);

  private:
    bool opened(std::string& error);
    struct State;
    std::unique_ptr<State> s_;
    int channels_ = 0, rate_ = 0;
    int64_t frames_ = 0;
};

}  // namespace mw::audio

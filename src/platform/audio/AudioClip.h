#pragma once

// A sound loaded from content/ (WAV or OGG), kept as 16-bit PCM for the mixer; long Ogg files
// (music) keep their encoded bytes instead and are decoded while they play.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/VorbisStream.h"

namespace mw {

class AudioClip {
  public:
    std::string name;              // the file's name without its extension
    float length = 0;              // seconds
    int channels = 1;              // 1 or 2
    int sampleRate = 44100;        // frames per second
    std::vector<int16_t> samples;  // interleaved; empty for a streamed clip
    // A streamed clip's Ogg data for audio::VorbisStream: its file on disk when it was loaded
    // from one (nothing of it is kept in memory), else its bytes.
    std::filesystem::path streamFile;
    std::shared_ptr<const std::string> encoded;

    bool streamed() const { return encoded != nullptr || !streamFile.empty(); }
    // Opens the streamed clip's data for reading (inline: the mixer module has no AudioClip.cpp).
    bool openStream(audio::VorbisStream& s, std::string& error) const {
        if (encoded) return s.open(encoded, error);
        if (!streamFile.empty()) return s.openFile(streamFile, error);
        error = "not a streamed clip";
        return false;
    }

    int64_t frames() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }

    // Files arrive from content packs and mods: everything is bounded and checked.
    static constexpr size_t kMaxFileBytes = 64u << 20;
    static constexpr size_t kMaxSamples = 32u << 20;  // about six minutes of 44.1 kHz stereo
    // Ogg files longer than this stream: a minute of stereo music is 10 MB as PCM, and an
    // ambience bed of ten seconds nearly 1 MB.
    static constexpr double kStreamAboveSeconds = 8;

    static std::shared_ptr<AudioClip> load(const std::filesystem::path& file, std::string& error);
    // Picks the format from the bytes (RIFF/WAVE or Ogg Vorbis).
    static std::shared_ptr<AudioClip> decode(std::string_view bytes, std::string name, std::string& error);
    static std::shared_ptr<AudioClip> decodeWav(std::string_view bytes, std::string name, std::string& error);
    static std::shared_ptr<AudioClip> decodeOgg(std::string_view bytes, std::string name, std::string& error);
    // A clip made in code (tests, generated tones).
    static std::shared_ptr<AudioClip> fromSamples(std::string name, int channels, int sampleRate,
                                                  std::vector<int16_t> samples);
};

namespace audio {
// The whole sound of a streamed clip as PCM, for a backend that cannot stream (the clip
// itself when it is not streamed); null when it does not decode.
std::shared_ptr<AudioClip> decodedWhole(const std::shared_ptr<AudioClip>& clip);
// The clip as a canonical 16-bit PCM WAV file (what the mixer is handed).
std::string encodeWav(const AudioClip& clip);
}  // namespace audio

}  // namespace mw

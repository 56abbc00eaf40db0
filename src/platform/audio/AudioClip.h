#pragma once

// A sound loaded from content/ (WAV or OGG), kept as 16-bit PCM for the mixer; long Ogg files
// (music) keep their encoded bytes instead and are decoded while they play.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mw {

class AudioClip {
  public:
    std::string name;              // the file's name without its extension
    float length = 0;              // seconds
    int channels = 1;              // 1 or 2
    int sampleRate = 44100;        // frames per second
    std::vector<int16_t> samples;  // interleaved; empty for a streamed clip
    // The Ogg file of a streamed clip (audio::VorbisStream reads it), else null.
    std::shared_ptr<const std::string> encoded;

    bool streamed() const { return encoded != nullptr; }

    int64_t frames() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }

    // Files arrive from content packs and mods: everything is bounded and checked.
    static constexpr size_t kMaxFileBytes = 64u << 20;
    static constexpr size_t kMaxSamples = 32u << 20;  // about six minutes of 44.1 kHz stereo
    // Ogg files longer than this stream: a minute of stereo music is 10 MB as PCM.
    static constexpr double kStreamAboveSeconds = 20;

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

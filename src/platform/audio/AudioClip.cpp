/*
 * Turns WAV and Ogg Vorbis data into clips, and clips back into WAV for the mixer. load reads from
 * disk and decode picks the format by the first four bytes; sounds kept as 16-bit PCM all end in
 * fromSamples. Ogg sounds longer than kStreamAboveSeconds take another way: their clip carries a
 * path or the encoded bytes, `samples` stays empty, and decodedWhole can expand them later.
 * Loading failures return null with the reason in `error`.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/audio/VorbisStream.h"
#include "platform/scene/Assets.h"

namespace mw {

namespace audio::detail {
bool decodeVorbis(std::string_view bytes, size_t maxSamples, int& channels, int& rate,
                  std::vector<int16_t>& out, std::string& error);
}

namespace {

// Built byte by byte, so neither the host's byte order nor the alignment of `p` matters; chunk
// fields can start at odd places in memory.
uint32_t le32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// Brings one sample of a supported WAV format to 16 bits. The caller has checked `bits`, so the
// fall-through cases (64 for floats, 32 for integers) stand for just one width each.
int16_t toS16(const unsigned char* p, int bits, bool isFloat) {
    if (isFloat) {
        float f = 0;
        if (bits == 32) {
            uint32_t u = le32(p);
            std::memcpy(&f, &u, 4);
        } else {
            uint64_t u = uint64_t(le32(p)) | uint64_t(le32(p + 4)) << 32;
            double d = 0;
            std::memcpy(&d, &u, 8);
            f = static_cast<float>(d);
        }
        // Must come before the clamp, which lets NaN through; rounding NaN to an integer has no
        // defined result.
        if (!std::isfinite(f)) f = 0;
        f = std::clamp(f, -1.0f, 1.0f);
        // Scaling by 32767 keeps both ends in range: 1.0 gives 32767 and -1.0 gives -32767.
        return static_cast<int16_t>(std::lround(f * 32767.0f));
    }
    switch (bits) {
        case 8:
            // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0
            // and 255 becomes 32512.
            return static_cast<int16_t>((int(p[0]) - 128) << 8);
        case 16:
            return static_cast<int16_t>(le16(p));
        case 24:
            // Wider integers keep their top two bytes: the 24-bit bytes 56 34 12 (hex) give
            // 0x1234, and the lowest byte is dropped without rounding.
            return static_cast<int16_t>(le16(p + 1));
        default:  // 32
            return static_cast<int16_t>(le16(p + 2));
    }
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::fromSamples(std::string name, int channels, int sampleRate,
                                                  std::vector<int16_t> samples) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->channels = std::clamp(channels, 1, 2);
    c->sampleRate = std::max(1, sampleRate);
    c->samples = std::move(samples);
    // Counted in frames, not samples: 44100 stereo samples at 44100 Hz are 22050 frames, so 0.5 s.
    c->length = static_cast<float>(static_cast<double>(c->frames()) / c->sampleRate);
    return c;
}

// Walks the RIFF chunks, skipping unknown ones, until the first data chunk, which ends the search
// with a clip or an error. The format chunk has to come earlier, since the sample layout is taken
// from it.
std::shared_ptr<AudioClip> AudioClip::decodeWav(std::string_view bytes, std::string name,
                                                std::string& error) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    if (n < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return nullptr;
    }
    bool haveFmt = false, isFloat = false;
    int channels = 0, bits = 0;
    uint32_t rate = 0, blockAlign = 0;
    size_t pos = 12;
    while (pos + 8 <= n) {
        const unsigned char* h = b + pos;
        const size_t size = le32(h + 4);
        const size_t body = pos + 8;
        const size_t avail = n - body;
        if (std::memcmp(h, "fmt ", 4) == 0) {
            // Sixteen bytes cover the fields read below, and the second test keeps those reads
            // inside the file.
            if (size < 16 || size > avail) {
                error = "broken format chunk";
                return nullptr;
            }
            uint16_t tag = le16(b + body);
            channels = le16(b + body + 2);
            rate = le32(b + body + 4);
            blockAlign = le16(b + body + 12);
            bits = le16(b + body + 14);
            if (tag == 0xFFFE) {  // extensible: the real format is the sub-format's first two bytes
                if (size < 40) {
                    error = "broken extensible format chunk";
                    return nullptr;
                }
                tag = le16(b + body + 24);
            }
            if (tag != 1 && tag != 3) {
                error = "compressed WAV data is not supported (format " + std::to_string(tag) + ")";
                return nullptr;
            }
            isFloat = tag == 3;
            bool bitsOk =
                isFloat ? (bits == 32 || bits == 64) : (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            if (channels < 1 || channels > 2) {
                error = "only mono and stereo sounds are supported";
                return nullptr;
            }
            // Accepts tightly packed frames only: 16-bit stereo must say 4. This also guarantees a
            // non-zero divisor for the frame count and lets the copy loop step from sample to
            // sample without gaps.
            if (!bitsOk || blockAlign != static_cast<uint32_t>(channels * bits / 8)) {
                error = "unsupported sample format";
                return nullptr;
            }
            if (rate < 1000 || rate > 384000) {
                error = "unsupported sample rate";
                return nullptr;
            }
            haveFmt = true;
        } else if (std::memcmp(h, "data", 4) == 0) {
            if (!haveFmt) {
                error = "sound data before its format";
                return nullptr;
            }
            // Streaming writers leave the size open; a short file keeps its whole frames.
            const size_t bytesUsed = std::min(size, avail);
            // Rounds down to whole frames: 10 bytes of 16-bit stereo give 2 frames, and the last 2
            // bytes are ignored.
            const size_t frameCount = bytesUsed / blockAlign;
            if (frameCount == 0) {
                error = "no sound data";
                return nullptr;
            }
            // Tested before `out` is allocated, so the size in the file cannot ask for more than
            // the limit.
            if (frameCount * static_cast<size_t>(channels) > kMaxSamples) {
                error = "sound too long";
                return nullptr;
            }
            std::vector<int16_t> out(frameCount * static_cast<size_t>(channels));
            const int step = bits / 8;
            const unsigned char* p = b + body;
            for (size_t i = 0; i < out.size(); ++i, p += step)
                out[i] = toS16(p, bits, isFloat);
            return fromSamples(std::move(name), channels, static_cast<int>(rate), std::move(out));
        }
        if (size > avail) break;
        // Chunks start at even offsets: a body at 20 with 5 bytes is followed by one pad byte, and
        // the next header is at 26.
        pos = body + size + (size & 1);
    }
    error = haveFmt ? "no sound data" : "no format chunk";
    return nullptr;
}

std::shared_ptr<AudioClip> AudioClip::decodeOgg(std::string_view bytes, std::string name,
                                                std::string& error) {
    // A copy owned by a shared pointer, since a streamed clip goes on reading the encoded bytes
    // after the caller's view is gone.
    auto file = std::make_shared<const std::string>(bytes);
    audio::VorbisStream probe;
    if (!probe.open(file, error)) return nullptr;
    if (static_cast<double>(probe.frames()) / probe.rate() > kStreamAboveSeconds) {
        auto c = std::make_shared<AudioClip>();
        c->name = std::move(name);
        c->channels = probe.channels();
        c->sampleRate = probe.rate();
        // Taken from the stream because frames() counts `samples`, which a streamed clip leaves
        // empty.
        c->length = static_cast<float>(static_cast<double>(probe.frames()) / probe.rate());
        c->encoded = std::move(file);
        return c;
    }
    int channels = 0, rate = 0;
    std::vector<int16_t> out;
    if (!audio::detail::decodeVorbis(bytes, kMaxSamples, channels, rate, out, error)) return nullptr;
    return fromSamples(std::move(name), channels, rate, std::move(out));
}

std::shared_ptr<AudioClip> AudioClip::decode(std::string_view bytes, std::string name, std::string& error) {
    if (bytes.size() > kMaxFileBytes) {
        error = "sound file too large";
        return nullptr;
    }
    if (bytes.size() >= 4 && bytes.substr(0, 4) == "OggS") return decodeOgg(bytes, std::move(name), error);
    if (bytes.size() >= 4 && bytes.substr(0, 4) == "RIFF") return decodeWav(bytes, std::move(name), error);
    error = "not a WAV or Ogg Vorbis file";
    return nullptr;
}

// Checks the size before reading anything. A long Ogg file yields a clip that holds just its path,
// so the file must stay in place while the clip is in use; everything else is read whole and
// passed to decode.
std::shared_ptr<AudioClip> AudioClip::load(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = "cannot read";
        return nullptr;
    }
    if (size > kMaxFileBytes) {
        error = "sound file too large";
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    // Long Ogg files are read from disk while they play; only their headers are read now.
    char magic[4] = {};
    if (in.read(magic, 4) && std::string_view(magic, 4) == "OggS") {
        audio::VorbisStream probe;
        if (!probe.openFile(file, error)) return nullptr;
        if (static_cast<double>(probe.frames()) / probe.rate() > kStreamAboveSeconds) {
            auto c = std::make_shared<AudioClip>();
            c->name = file.stem().string();
            c->channels = probe.channels();
            c->sampleRate = probe.rate();
            c->length = static_cast<float>(static_cast<double>(probe.frames()) / probe.rate());
            c->streamFile = file;
            return c;
        }
    }
    // A file shorter than four bytes leaves the stream in a failed state, which would make the
    // seek and the read fail too. A file that could not be opened still fails at the seek and is
    // reported below.
    in.clear();
    in.seekg(0);
    std::string bytes(static_cast<size_t>(size), '\0');
    if (!in || !in.read(bytes.data(), static_cast<std::streamsize>(size))) {
        error = "cannot read";
        return nullptr;
    }
    return decode(bytes, file.stem().string(), error);
}

namespace audio {
// Returns a new clip and leaves the streamed one as it was. A file that can no longer be read
// gives empty data, which does not decode, so the result is null; the error text is dropped.
std::shared_ptr<AudioClip> decodedWhole(const std::shared_ptr<AudioClip>& clip) {
    if (!clip || !clip->streamed()) return clip;
    int channels = 0, rate = 0;
    std::vector<int16_t> out;
    std::string error, file;
    if (!clip->encoded) {
        std::ifstream in(clip->streamFile, std::ios::binary);
        file.assign(std::istreambuf_iterator<char>(in), {});
    }
    if (!detail::decodeVorbis(clip->encoded ? *clip->encoded : file, AudioClip::kMaxSamples, channels, rate,
                              out, error))
        return nullptr;
    return AudioClip::fromSamples(clip->name, channels, rate, std::move(out));
}

// Writes a 44-byte header and then the samples, low byte first. It reads `samples` only, so a
// streamed clip has to pass through decodedWhole first or the file has no sound in it.
std::string encodeWav(const AudioClip& clip) {
    const uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto put16 = [&](uint16_t v) {
        out.push_back(static_cast<char>(v & 0xFF));
        out.push_back(static_cast<char>(v >> 8));
    };
    const auto ch = static_cast<uint16_t>(clip.channels);
    out += "RIFF";
    // The RIFF size leaves out its own 8 bytes: the other 36 header bytes plus the data.
    put32(36 + dataBytes);
    out += "WAVEfmt ";
    put32(16);
    put16(1);
    put16(ch);
    put32(static_cast<uint32_t>(clip.sampleRate));
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    put32(static_cast<uint32_t>(clip.sampleRate) * ch * 2);
    put16(static_cast<uint16_t>(ch * 2));
    put16(16);
    out += "data";
    put32(dataBytes);
    for (int16_t s : clip.samples)
        put16(static_cast<uint16_t>(s));
    return out;
}
}  // namespace audio

MW_ASSET_TYPE(AudioClip)

}  // namespace mw

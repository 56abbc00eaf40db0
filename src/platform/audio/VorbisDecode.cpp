// Ogg Vorbis through libvorbisfile, from memory. Files come from content packs: the decoder
// is the well-kept library, and the output is bounded.

#include <vorbis/vorbisfile.h>

#include "platform/audio/VorbisStream.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace mw::audio::detail {

// An encoded stream held in memory, posing as a file for libvorbisfile's callbacks. It doesn't own
// the bytes, so they must outlive the decoder, and pos stays within 0..size.
struct Memory {
    const char* data;
    size_t size;
    size_t pos;
};

// Works like fread: it hands out whole items only and returns how many. With 10 bytes left, a
// request for 20 one-byte items gives 10, and at the end it gives 0, which the library takes as
// end of file. The subtraction can't wrap because seekMem refuses positions past size.
size_t readMem(void* dst, size_t size, size_t count, void* src) {
    auto* m = static_cast<Memory*>(src);
    if (size == 0) return 0;
    size_t n = std::min(count, (m->size - m->pos) / size);
    std::memcpy(dst, m->data + m->pos, n * size);
    m->pos += n * size;
    return n;
}

int seekMem(void* src, ogg_int64_t offset, int whence) {
    auto* m = static_cast<Memory*>(src);
    ogg_int64_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? static_cast<ogg_int64_t>(m->pos)
                                            : static_cast<ogg_int64_t>(m->size);
    if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) return -1;
    ogg_int64_t to = base + offset;
    // Landing exactly on size is allowed, since the library seeks to the end to learn the length.
    // In 100 bytes, SEEK_END with -10 gives 90, while +1 is refused and leaves pos where it was.
    if (to < 0 || to > static_cast<ogg_int64_t>(m->size)) return -1;
    m->pos = static_cast<size_t>(to);
    return 0;
}

long tellMem(void* src) {
    return static_cast<long>(static_cast<Memory*>(src)->pos);
}

// Decodes a whole stream into interleaved 16-bit samples. maxSamples counts output samples, not
// frames, so a second of stereo at 44100 Hz uses 88200 of it. When it returns false, out may
// already hold part of the sound.
bool decodeVorbis(std::string_view bytes, size_t maxSamples, int& channels, int& rate,
                  std::vector<int16_t>& out, std::string& error) {
    Memory mem{bytes.data(), bytes.size(), 0};
    ov_callbacks cb{readMem, seekMem, nullptr, tellMem};
    OggVorbis_File vf;
    // On failure the library has already released what it took.
    if (int r = ov_open_callbacks(&mem, &vf, nullptr, 0, cb); r < 0) {
        error = "not a readable Ogg Vorbis stream (error " + std::to_string(r) + ")";
        return false;
    }
    // Declared after mem and vf, so it is destroyed before them and ov_clear still finds both
    // alive on each return below.
    struct Closer {
        OggVorbis_File* f;
        ~Closer() { ov_clear(f); }
    } closer{&vf};

    vorbis_info* info = ov_info(&vf, -1);
    if (!info || info->channels < 1 || info->rate < 1000 || info->rate > 384000) {
        error = "unsupported channel count or sample rate";
        return false;
    }
    // More than two channels are folded into stereo: front left and front right.
    channels = info->channels >= 2 ? 2 : 1;
    rate = static_cast<int>(info->rate);
    out.clear();
    std::vector<int16_t> buf(8192);
    int holes = 0;
    for (;;) {
        int link = 0;
        // The size passed and the count returned are in bytes; the 0, 2, 1 ask for little-endian,
        // 16-bit, signed samples.
        long n = ov_read(&vf, reinterpret_cast<char*>(buf.data()), static_cast<int>(buf.size() * 2), 0, 2, 1,
                         &link);
        if (n == 0) break;
        // OV_HOLE is negative too, so the 64th hole falls through to the error below instead of
        // skipping on through a badly damaged stream.
        if (n == OV_HOLE && ++holes < 64) continue;  // a gap in the data: skip over it
        if (n < 0) {
            error = "broken Ogg Vorbis data (error " + std::to_string(n) + ")";
            return false;
        }
        // Chained streams may change their layout from one link to the next.
        vorbis_info* li = ov_info(&vf, link);
        int inCh = li ? li->channels : 0;
        // The channel count may differ between links because each block is folded on its own, but
        // a new rate can't be expressed in the single rate handed back.
        if (inCh < 1 || (li && li->rate != info->rate)) {
            error = "the stream changes its layout part-way";
            return false;
        }
        // Bytes to frames: 4096 bytes of stereo are 2048 samples, so 1024 frames.
        size_t frames = static_cast<size_t>(n) / 2 / static_cast<size_t>(inCh);
        // Checked before the block is appended, so out never grows past the limit.
        if (out.size() + frames * static_cast<size_t>(channels) > maxSamples) {
            error = "sound too long";
            return false;
        }
        const int right = inCh >= 3 ? 2 : 1;  // Vorbis orders three or more as L, C, R, ...
        for (size_t f = 0; f < frames; ++f) {
            const int16_t* fr = buf.data() + f * static_cast<size_t>(inCh);
            out.push_back(fr[0]);
            // A mono link inside a stereo result is doubled onto both sides.
            if (channels == 2) out.push_back(inCh >= 2 ? fr[right] : fr[0]);
        }
    }
    if (out.empty()) {
        error = "no sound data";
        return false;
    }
    return true;
}

}  // namespace mw::audio::detail

namespace mw::audio {

namespace {
size_t readFile(void* dst, size_t size, size_t count, void* src) {
    return std::fread(dst, size, count, static_cast<std::FILE*>(src));
}
int seekFile(void* src, ogg_int64_t offset, int whence) {
    return std::fseek(static_cast<std::FILE*>(src), static_cast<long>(offset), whence);
}
long tellFile(void* src) {
    return std::ftell(static_cast<std::FILE*>(src));
}
}  // namespace

// Reads from one source at a time: bytes with mem, or file. The decoder keeps a pointer to mem,
// which is why this lives on the heap at a fixed address.
struct VorbisStream::State {
    std::shared_ptr<const std::string> bytes;
    detail::Memory mem{};
    std::FILE* file = nullptr;
    OggVorbis_File vf{};
    bool opened = false;
    int inChannels = 0;
    std::vector<int16_t> buf;

    // The decoder is cleared before its source goes away. Repeated calls do no harm, so both open
    // functions start with it and the destructor ends with it.
    void close() {
        if (opened) ov_clear(&vf);
        opened = false;
        if (file) std::fclose(file);
        file = nullptr;
        bytes.reset();
    }
};

VorbisStream::VorbisStream() : s_(std::make_unique<State>()) {}

VorbisStream::~VorbisStream() {
    s_->close();
}

bool VorbisStream::open(std::shared_ptr<const std::string> bytes, std::string& error) {
    s_->close();
    if (!bytes) {
        error = "no sound data";
        return false;
    }
    s_->bytes = std::move(bytes);
    // Points into the string that s_->bytes now shares, which keeps the data alive while the
    // decoder reads it.
    s_->mem = {s_->bytes->data(), s_->bytes->size(), 0};
    ov_callbacks cb{detail::readMem, detail::seekMem, nullptr, detail::tellMem};
    if (int r = ov_open_callbacks(&s_->mem, &s_->vf, nullptr, 0, cb); r < 0) {
        error = "not a readable Ogg Vorbis stream (error " + std::to_string(r) + ")";
        return false;
    }
    return opened(error);
}

bool VorbisStream::openFile(const std::filesystem::path& file, std::string& error) {
    s_->close();
    s_->file = std::fopen(file.c_str(), "rb");
    if (!s_->file) {
        error = "cannot read";
        return false;
    }
    // The library closes nothing of ours: the file is closed with the stream.
    ov_callbacks cb{readFile, seekFile, nullptr, tellFile};
    if (int r = ov_open_callbacks(s_->file, &s_->vf, nullptr, 0, cb); r < 0) {
        error = "not a readable Ogg Vorbis stream (error " + std::to_string(r) + ")";
        return false;
    }
    return opened(error);
}

// Second half of both open functions: checks the stream and takes over its layout.
bool VorbisStream::opened(std::string& error) {
    // Set before the checks, so that a stream refused below still has its decoder cleared by
    // close().
    s_->opened = true;
    vorbis_info* info = ov_info(&s_->vf, -1);
    ogg_int64_t total = ov_pcm_total(&s_->vf, -1);
    if (!info || info->channels < 1 || info->rate < 1000 || info->rate > 384000 || total <= 0) {
        error = "unsupported channel count or sample rate";
        return false;
    }
    s_->inChannels = info->channels;
    channels_ = info->channels >= 2 ? 2 : 1;
    rate_ = static_cast<int>(info->rate);
    frames_ = total;
    // Room for 4096 frames in the file's own layout, before folding: 24576 samples for six
    // channels.
    s_->buf.resize(4096 * static_cast<size_t>(std::max(info->channels, 1)));
    return true;
}

size_t VorbisStream::read(int16_t* out, size_t frames, bool loop) {
    if (!s_->opened) return 0;
    size_t done = 0;
    int restarts = 0;
    while (done < frames) {
        const int inCh = s_->inChannels;
        // Limits each pass to what both out and buf can still take, so out needs room for frames *
        // channels() samples.
        const size_t want = std::min(frames - done, s_->buf.size() / static_cast<size_t>(inCh));
        int link = 0;
        long n = ov_read(&s_->vf, reinterpret_cast<char*>(s_->buf.data()), static_cast<int>(want * inCh * 2),
                         0, 2, 1, &link);
        if (n == OV_HOLE) continue;
        if (n <= 0) {
            // The end (or a broken page): start over when looping, once per call at most.
            if (n < 0 || !loop || ++restarts > 1 || ov_pcm_seek(&s_->vf, 0) != 0) break;
            continue;
        }
        vorbis_info* li = ov_info(&s_->vf, link);
        if (!li || li->channels != inCh) break;  // a chained stream that changes layout
        const size_t got = static_cast<size_t>(n) / 2 / static_cast<size_t>(inCh);
        const int right = inCh >= 3 ? 2 : 1;
        for (size_t f = 0; f < got; ++f) {
            const int16_t* fr = s_->buf.data() + f * static_cast<size_t>(inCh);
            int16_t* o = out + (done + f) * static_cast<size_t>(channels_);
            o[0] = fr[0];
            if (channels_ == 2) o[1] = inCh >= 2 ? fr[right] : fr[0];
        }
        done += got;
        // Only two ends in a row without data between them stop a looping read. A 500-frame loop
        // can therefore fill a 2048-frame request, starting over four times.
        restarts = 0;
    }
    return done;
}

}  // namespace mw::audio

// The one place stb_vorbis is compiled; its macros stay inside this file.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>
#pragma GCC diagnostic pop

namespace mw::audio::detail {

bool decodeVorbis(std::string_view bytes, size_t maxSamples, int& channels, int& rate,
                  std::vector<int16_t>& out, std::string& error) {
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) {
        error = "file too large";
        return false;
    }
    int err = 0;
    stb_vorbis* v = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                           static_cast<int>(bytes.size()), &err, nullptr);
    if (!v) {
        error = "not a readable Ogg Vorbis stream (error " + std::to_string(err) + ")";
        return false;
    }
    stb_vorbis_info info = stb_vorbis_get_info(v);
    if (info.channels < 1 || info.sample_rate < 1000 || info.sample_rate > 384000) {
        stb_vorbis_close(v);
        error = "unsupported channel count or sample rate";
        return false;
    }
    // More than two channels are folded into stereo by the decoder.
    channels = info.channels >= 2 ? 2 : 1;
    rate = static_cast<int>(info.sample_rate);
    out.clear();
    std::vector<short> buf(4096 * 2);
    for (;;) {
        int n =
            stb_vorbis_get_samples_short_interleaved(v, channels, buf.data(), static_cast<int>(buf.size()));
        if (n <= 0) break;
        size_t count = static_cast<size_t>(n) * static_cast<size_t>(channels);
        if (out.size() + count > maxSamples) {
            stb_vorbis_close(v);
            error = "sound too long";
            return false;
        }
        out.insert(out.end(), buf.begin(), buf.begin() + static_cast<std::ptrdiff_t>(count));
    }
    stb_vorbis_close(v);
    if (out.empty()) {
        error = "no sound data";
        return false;
    }
    return true;
}

}  // namespace mw::audio::detail

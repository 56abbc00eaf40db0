#include <algorithm>
#include <cmath>

#include "platform/render/ImageDecode.h"

namespace mw::image {

namespace {
// For each new column (or row): the old ones it covers and how much of each.
struct Span {
    int first;
    std::vector<float> weights;
};
std::vector<Span> spans(int from, int to) {
    std::vector<Span> out(static_cast<size_t>(to));
    const double ratio = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        const double a = i * ratio, b = (i + 1) * ratio;
        Span& s = out[static_cast<size_t>(i)];
        s.first = static_cast<int>(std::floor(a));
        const int last = std::min(from - 1, static_cast<int>(std::ceil(b)) - 1);
        for (int k = s.first; k <= last; ++k)
            s.weights.push_back(
                static_cast<float>((std::min(b, k + 1.0) - std::max(a, static_cast<double>(k))) / ratio));
    }
    return out;
}
}  // namespace

std::vector<uint8_t> shrink(const uint8_t* rgba, int w, int h, int nw, int nh) {
    nw = std::clamp(nw, 1, w);
    nh = std::clamp(nh, 1, h);
    // Columns first into a float row buffer (colour premultiplied by alpha), then rows.
    const std::vector<Span> cols = spans(w, nw), rows = spans(h, nh);
    std::vector<float> across(static_cast<size_t>(nw) * h * 4);
    for (int y = 0; y < h; ++y) {
        const uint8_t* src = rgba + static_cast<size_t>(y) * w * 4;
        float* dst = &across[static_cast<size_t>(y) * nw * 4];
        for (int x = 0; x < nw; ++x) {
            const Span& s = cols[static_cast<size_t>(x)];
            float acc[4] = {0, 0, 0, 0};
            for (size_t k = 0; k < s.weights.size(); ++k) {
                const uint8_t* p = src + (static_cast<size_t>(s.first) + k) * 4;
                const float wa = s.weights[k] * p[3];
                acc[0] += p[0] * wa;
                acc[1] += p[1] * wa;
                acc[2] += p[2] * wa;
                acc[3] += wa;
            }
            std::copy(acc, acc + 4, dst + static_cast<size_t>(x) * 4);
        }
    }
    std::vector<uint8_t> out(static_cast<size_t>(nw) * nh * 4);
    for (int y = 0; y < nh; ++y) {
        const Span& s = rows[static_cast<size_t>(y)];
        for (int x = 0; x < nw; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (size_t k = 0; k < s.weights.size(); ++k) {
                const float* p = &across[((static_cast<size_t>(s.first) + k) * nw + x) * 4];
                for (int c = 0; c < 4; ++c)
                    acc[c] += p[c] * s.weights[k];
            }
            uint8_t* d = &out[(static_cast<size_t>(y) * nw + x) * 4];
            // acc[3] is alpha times 255; colours come back out of it.
            for (int c = 0; c < 3; ++c)
                d[c] =
                    acc[3] > 0 ? static_cast<uint8_t>(std::clamp(acc[c] / acc[3] + 0.5f, 0.0f, 255.0f)) : 0;
            d[3] = static_cast<uint8_t>(std::clamp(acc[3] + 0.5f, 0.0f, 255.0f));
        }
    }
    return out;
}

}  // namespace mw::image

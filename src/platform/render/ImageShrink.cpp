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
    const std::vector<Span> cols = spans(w, nw), rows = spans(h, nh);
    // One new row at a time: each old row it covers is shrunk across (colour premultiplied
    // by alpha) and added in by its share, so the work space is two rows, not a picture.
    std::vector<float> across(static_cast<size_t>(nw) * 4), sum(static_cast<size_t>(nw) * 4);
    std::vector<uint8_t> out(static_cast<size_t>(nw) * nh * 4);
    for (int y = 0; y < nh; ++y) {
        const Span& r = rows[static_cast<size_t>(y)];
        std::fill(sum.begin(), sum.end(), 0.0f);
        for (size_t k = 0; k < r.weights.size(); ++k) {
            const uint8_t* src = rgba + (static_cast<size_t>(r.first) + k) * w * 4;
            for (int x = 0; x < nw; ++x) {
                const Span& s = cols[static_cast<size_t>(x)];
                float acc[4] = {0, 0, 0, 0};
                for (size_t j = 0; j < s.weights.size(); ++j) {
                    const uint8_t* p = src + (static_cast<size_t>(s.first) + j) * 4;
                    const float wa = s.weights[j] * p[3];
                    acc[0] += p[0] * wa;
                    acc[1] += p[1] * wa;
                    acc[2] += p[2] * wa;
                    acc[3] += wa;
                }
                std::copy(acc, acc + 4, &across[static_cast<size_t>(x) * 4]);
            }
            for (size_t i = 0; i < sum.size(); ++i)
                sum[i] += across[i] * r.weights[k];
        }
        for (int x = 0; x < nw; ++x) {
            const float* a = &sum[static_cast<size_t>(x) * 4];
            uint8_t* d = &out[(static_cast<size_t>(y) * nw + x) * 4];
            // a[3] is alpha times 255; colours come back out of it.
            for (int c = 0; c < 3; ++c)
                d[c] = a[3] > 0 ? static_cast<uint8_t>(std::clamp(a[c] / a[3] + 0.5f, 0.0f, 255.0f)) : 0;
            d[3] = static_cast<uint8_t>(std::clamp(a[3] + 0.5f, 0.0f, 255.0f));
        }
    }
    return out;
}

}  // namespace mw::image

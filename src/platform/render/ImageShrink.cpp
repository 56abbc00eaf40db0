#include <algorithm>
#include <cmath>
#include <thread>

#include "platform/render/ImageDecode.h"

namespace mw::image {

namespace {
// For each new column (or row): the old ones it covers and how much of each, in 256ths that
// add up to 256 exactly.
struct Span {
    int first = 0;
    int count = 0;
    uint32_t weights[4] = {0, 0, 0, 0};
};
std::vector<Span> spans(int from, int to) {
    std::vector<Span> out(static_cast<size_t>(to));
    const double ratio = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        const double a = i * ratio, b = (i + 1) * ratio;
        Span& s = out[static_cast<size_t>(i)];
        s.first = static_cast<int>(std::floor(a));
        const int last = std::min({from - 1, static_cast<int>(std::ceil(b)) - 1, s.first + 3});
        uint32_t sum = 0;
        int biggest = 0;
        for (int k = s.first; k <= last; ++k) {
            const double share = (std::min(b, k + 1.0) - std::max(a, static_cast<double>(k))) / ratio;
            const int j = s.count++;
            s.weights[j] = static_cast<uint32_t>(std::lround(share * 256));
            sum += s.weights[j];
            if (s.weights[j] > s.weights[biggest]) biggest = j;
        }
        s.weights[biggest] += 256 - sum;  // rounding's leftovers
    }
    return out;
}

// Exactly half each way (a mipmap's next level): four pixels to one.
std::vector<uint8_t> halve(const uint8_t* rgba, int nw, int nh) {
    std::vector<uint8_t> out(static_cast<size_t>(nw) * nh * 4);
    const size_t stride = static_cast<size_t>(nw) * 8;
    for (int y = 0; y < nh; ++y) {
        const uint8_t* a = rgba + static_cast<size_t>(y) * 2 * stride;
        const uint8_t* b = a + stride;
        uint8_t* d = &out[static_cast<size_t>(y) * nw * 4];
        for (int x = 0; x < nw; ++x, a += 8, b += 8, d += 4) {
            const uint32_t wa[4] = {a[3], a[7], b[3], b[7]};
            const uint32_t sa = wa[0] + wa[1] + wa[2] + wa[3];
            if (sa == 4 * 255) {  // opaque: the weighted mean below, without its divisions
                for (int c = 0; c < 3; ++c)
                    d[c] = static_cast<uint8_t>((a[c] + a[4 + c] + b[c] + b[4 + c] + 2) >> 2);
                d[3] = 255;
                continue;
            }
            for (int c = 0; c < 3; ++c) {
                const uint32_t sc = wa[0] * a[c] + wa[1] * a[4 + c] + wa[2] * b[c] + wa[3] * b[4 + c];
                d[c] = sa ? static_cast<uint8_t>((sc + sa / 2) / sa) : 0;
            }
            d[3] = static_cast<uint8_t>((sa + 2) / 4);
        }
    }
    return out;
}
}  // namespace

namespace {
// New rows y0..y1 of a shrink. Colours are weighted by alpha so transparent pixels add none;
// sums fit 32 bits (255 * 255 * 256 * 256 < 2^32). An opaque picture skips the weighting:
// with every alpha 255 it comes to the same bytes.
void shrinkRows(const uint8_t* rgba, int w, int nw, const std::vector<Span>& cols,
                const std::vector<Span>& rows, int y0, int y1, bool opaque, uint8_t* out) {
    std::vector<uint32_t> sum(static_cast<size_t>(nw) * 4);
    for (int y = y0; y < y1; ++y) {
        const Span& r = rows[static_cast<size_t>(y)];
        std::fill(sum.begin(), sum.end(), 0u);
        for (int k = 0; k < r.count; ++k) {
            const uint8_t* src = rgba + (static_cast<size_t>(r.first) + static_cast<size_t>(k)) * w * 4;
            const uint32_t wr = r.weights[k];
            uint32_t* acc = sum.data();
            for (int x = 0; x < nw; ++x, acc += 4) {
                const Span& s = cols[static_cast<size_t>(x)];
                const uint8_t* p = src + static_cast<size_t>(s.first) * 4;
                uint32_t c0 = 0, c1 = 0, c2 = 0, ca = 0;
                if (opaque) {
                    for (int j = 0; j < s.count; ++j, p += 4) {
                        c0 += s.weights[j] * p[0];
                        c1 += s.weights[j] * p[1];
                        c2 += s.weights[j] * p[2];
                    }
                } else {
                    for (int j = 0; j < s.count; ++j, p += 4) {
                        const uint32_t wa = s.weights[j] * p[3];
                        c0 += wa * p[0];
                        c1 += wa * p[1];
                        c2 += wa * p[2];
                        ca += wa;
                    }
                }
                acc[0] += c0 * wr;
                acc[1] += c1 * wr;
                acc[2] += c2 * wr;
                acc[3] += ca * wr;
            }
        }
        uint8_t* d = out + static_cast<size_t>(y) * nw * 4;
        for (int x = 0; x < nw; ++x, d += 4) {
            const uint32_t* a = &sum[static_cast<size_t>(x) * 4];
            if (opaque) {  // colours in 65536ths
                for (int c = 0; c < 3; ++c)
                    d[c] = static_cast<uint8_t>(std::min<uint32_t>(255, (a[c] + 32768) >> 16));
                d[3] = 255;
                continue;
            }
            // a[3] is alpha in 65536ths of 255; colours come back out of it.
            for (int c = 0; c < 3; ++c)
                d[c] = a[3] ? static_cast<uint8_t>(std::min<uint32_t>(255, (a[c] + a[3] / 2) / a[3])) : 0;
            d[3] = static_cast<uint8_t>(std::min<uint32_t>(255, (a[3] + 32768) >> 16));
        }
    }
}
}  // namespace

std::vector<uint8_t> shrink(const uint8_t* rgba, int w, int h, int nw, int nh) {
    nw = std::clamp(nw, 1, w);
    nh = std::clamp(nh, 1, h);
    // Shrinking only: at most two old pixels meet a new one's edge, so a span covers at most
    // ceil(ratio) + 1 of them, and one of 4 taps holds any ratio up to 3.
    if (static_cast<double>(w) / nw > 3 || static_cast<double>(h) / nh > 3) {
        // Bigger steps go in halves first.
        const int mw = std::max(nw, (w + 1) / 2), mh = std::max(nh, (h + 1) / 2);
        std::vector<uint8_t> mid = shrink(rgba, w, h, mw, mh);
        return shrink(mid.data(), mw, mh, nw, nh);
    }
    if (w == 2 * nw && h == 2 * nh) return halve(rgba, nw, nh);
    const std::vector<Span> cols = spans(w, nw), rows = spans(h, nh);
    bool opaque = true;
    for (size_t i = 3, n = static_cast<size_t>(w) * h * 4; i < n && opaque; i += 4)
        opaque = rgba[i] == 255;
    std::vector<uint8_t> out(static_cast<size_t>(nw) * nh * 4);
    // A big picture (a backdrop on the first frame) shares its rows among a few threads.
    constexpr int kRowsAlone = 256 * 1024;
    const int parts =
        nw * nh < kRowsAlone ? 1 : std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4);
    std::vector<std::thread> helpers;
    for (int i = 1; i < parts; ++i)
        helpers.emplace_back(shrinkRows, rgba, w, nw, std::cref(cols), std::cref(rows), nh * i / parts,
                             nh * (i + 1) / parts, opaque, out.data());
    shrinkRows(rgba, w, nw, cols, rows, 0, nh / parts, opaque, out.data());
    for (auto& t : helpers)
        t.join();
    return out;
}

std::vector<uint8_t> shrinkCoverage(const uint8_t* a, int w, int h, int nw, int nh) {
    nw = std::clamp(nw, 1, w);
    nh = std::clamp(nh, 1, h);
    if (static_cast<double>(w) / nw > 3 || static_cast<double>(h) / nh > 3) {
        const int mw = std::max(nw, (w + 1) / 2), mh = std::max(nh, (h + 1) / 2);
        std::vector<uint8_t> mid = shrinkCoverage(a, w, h, mw, mh);
        return shrinkCoverage(mid.data(), mw, mh, nw, nh);
    }
    const std::vector<Span> cols = spans(w, nw), rows = spans(h, nh);
    std::vector<uint32_t> sum(static_cast<size_t>(nw));
    std::vector<uint8_t> out(static_cast<size_t>(nw) * nh);
    for (int y = 0; y < nh; ++y) {
        const Span& r = rows[static_cast<size_t>(y)];
        std::fill(sum.begin(), sum.end(), 0u);
        for (int k = 0; k < r.count; ++k) {
            const uint8_t* src = a + (static_cast<size_t>(r.first) + static_cast<size_t>(k)) * w;
            for (int x = 0; x < nw; ++x) {
                const Span& s = cols[static_cast<size_t>(x)];
                uint32_t c = 0;
                for (int j = 0; j < s.count; ++j)
                    c += s.weights[j] * src[s.first + j];
                sum[static_cast<size_t>(x)] += c * r.weights[k];
            }
        }
        for (int x = 0; x < nw; ++x)
            out[static_cast<size_t>(y) * nw + x] =
                static_cast<uint8_t>(std::min<uint32_t>(255, (sum[static_cast<size_t>(x)] + 32768) >> 16));
    }
    return out;
}

}  // namespace mw::image

// Pictures in memory: shrunk to the size they are shown, and their pixels let go once the
// renderer holds a copy, coming back, the same, when something reads them.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/ImageDecode.h"
#include "platform/render/Texture.h"

namespace mw::test {
namespace {

std::vector<uint8_t> pattern(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(x * 255 / (w - 1));
            p[1] = static_cast<uint8_t>(y * 255 / (h - 1));
            p[2] = static_cast<uint8_t>((x + y) % 2 ? 255 : 0);
            p[3] = 255;
        }
    return px;
}

TEST(ImageShrink, EachPixelIsTheMeanOfWhatItCovers) {
    // 2x2 blocks to one pixel: a checker of black and white is mid grey.
    const std::vector<uint8_t> checker = {0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0, 255};
    auto one = image::shrink(checker.data(), 2, 2, 1, 1);
    ASSERT_EQ(one.size(), 4u);
    EXPECT_NEAR(one[0], 128, 1);
    EXPECT_EQ(one[3], 255);
    // A transparent neighbour adds no colour: red next to clear black stays red, half covered.
    const std::vector<uint8_t> edge = {255, 0, 0, 255, 0, 0, 0, 0};
    auto half = image::shrink(edge.data(), 2, 1, 1, 1);
    EXPECT_EQ(half[0], 255);
    EXPECT_EQ(half[1], 0);
    EXPECT_NEAR(half[3], 128, 1);
    // Uneven ratios keep the picture's mean and its gradient's ends.
    const int w = 300, h = 180;
    auto big = pattern(w, h);
    auto small = image::shrink(big.data(), w, h, 200, 120);
    ASSERT_EQ(small.size(), 200u * 120u * 4u);
    auto mean = [](const std::vector<uint8_t>& px, int c) {
        double s = 0;
        for (size_t i = static_cast<size_t>(c); i < px.size(); i += 4)
            s += px[i];
        return s / static_cast<double>(px.size() / 4);
    };
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(mean(small, c), mean(big, c), 1.0) << c;
    EXPECT_LT(small[0], 3);                          // the left edge has no red
    EXPECT_GT(small[(120 * 200 - 1) * 4 + 1], 250);  // the bottom row still green
}

// A backdrop-sized picture takes the quick ways (opaque, its rows among threads): the same
// bytes as the plain way. Its top and bottom halves shrunk on their own (small enough for one
// thread, the same ratio) match the halves of the whole; one transparent pixel in a corner
// (the alpha-weighted way) changes only the pixel that covers it.
TEST(ImageShrink, BigOpaquePicturesComeOutAsThePlainWayMakesThem) {
    const int w = 1200, h = 660, nw = 800, nh = 440;
    const auto big = pattern(w, h);
    const auto whole = image::shrink(big.data(), w, h, nw, nh);
    const size_t half = big.size() / 2, outHalf = whole.size() / 2;
    const auto top = image::shrink(big.data(), w, h / 2, nw, nh / 2);
    const auto bottom = image::shrink(big.data() + half, w, h / 2, nw, nh / 2);
    EXPECT_TRUE(std::equal(top.begin(), top.end(), whole.begin()));
    EXPECT_TRUE(
        std::equal(bottom.begin(), bottom.end(), whole.begin() + static_cast<std::ptrdiff_t>(outHalf)));
    auto holed = big;
    holed[3] = 0;
    const auto weighted = image::shrink(holed.data(), w, h, nw, nh);
    EXPECT_LT(weighted[3], 255);
    EXPECT_TRUE(std::equal(whole.begin() + 4, whole.end(), weighted.begin() + 4));
    // Mipmap halves too.
    auto halfOpaque = image::shrink(big.data(), w, h, w / 2, h / 2);
    auto halfHoled = image::shrink(holed.data(), w, h, w / 2, h / 2);
    EXPECT_TRUE(std::equal(halfOpaque.begin() + 4, halfOpaque.end(), halfHoled.begin() + 4));
}

// A font's coverage shrinks the same way, one byte a pixel: halves, uneven ratios and big steps.
TEST(ImageShrink, CoverageIsTheMeanOfWhatItCovers) {
    const std::vector<uint8_t> checker = {0, 255, 255, 0};
    EXPECT_EQ(image::shrinkCoverage(checker.data(), 2, 2, 1, 1), std::vector<uint8_t>{128});
    // Three to two: the middle byte is shared half and half.
    const std::vector<uint8_t> row = {0, 90, 180};
    EXPECT_EQ(image::shrinkCoverage(row.data(), 3, 1, 2, 1), (std::vector<uint8_t>{30, 150}));
    // A glyph-like block in one corner keeps its share of the coverage at a tenth of the size.
    std::vector<uint8_t> big(100 * 60, 0);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 50; ++x)
            big[static_cast<size_t>(y) * 100 + x] = 255;
    auto small = image::shrinkCoverage(big.data(), 100, 60, 10, 6);
    ASSERT_EQ(small.size(), 60u);
    double sum = 0;
    for (uint8_t v : small)
        sum += v;
    EXPECT_NEAR(sum / 60, 255.0 / 4, 1.0);
    EXPECT_EQ(small[0], 255);
    EXPECT_EQ(small[59], 0);
}

TEST(TexturePixels, APictureFromAFileLetsItsPixelsGoAndGetsThemBack) {
    const int w = 256, h = 128;  // large enough to be worth freeing
    auto px = pattern(w, h);
    const std::string png = image::encodePng(w, h, 4, px.data());
    Texture t;
    std::string err;
    ASSERT_TRUE(image::decode(png, t, err)) << err;
    ASSERT_TRUE(t.ensurePixels());
    const uint64_t revision = t.revision;
    EXPECT_TRUE(t.releasePixels());
    EXPECT_TRUE(t.rgba.empty());
    EXPECT_EQ(t.width, w);
    EXPECT_EQ(t.revision, revision) << "the picture did not change: nothing to send again";
    EXPECT_NEAR(t.pixel(255, 127).r, 1.0f, 1e-6f);
    EXPECT_EQ(t.rgba, px);

    // Pixels set in memory have nowhere to come back from, nor have changed ones or small ones.
    struct Case {
        const char* what;
        std::function<void(Texture&)> make;
    } cases[] = {
        {"set in memory", [&](Texture& x) { x.setPixels(w, h, px); }},
        {"changed after loading",
         [&](Texture& x) {
             image::decode(png, x, err);
             x.ensurePixels();
             x.rgba[0] = 7;
             ++x.revision;
         }},
        {"small",
         [&](Texture& x) {
             auto tiny = pattern(8, 8);
             image::decode(image::encodePng(8, 8, 4, tiny.data()), x, err);
             x.ensurePixels();
         }},
    };
    for (const Case& c : cases) {
        Texture x;
        c.make(x);
        EXPECT_FALSE(x.releasePixels()) << c.what;
        EXPECT_FALSE(x.rgba.empty()) << c.what;
    }
}

}  // namespace
}  // namespace mw::test

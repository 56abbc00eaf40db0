/*
 * Checks that PNG and JPEG bytes become RGBA pixels, and that damaged or oversized input is
 * refused with a reason. The pictures are mostly built in memory, so the expected pixels are
 * known, and the bad ones are made by cutting or patching those bytes. decodeImage fills a Pixels
 * at once, while image::decode fills a Texture that may keep its pixels for later. That delay is a
 * static switch on Texture, so the test that turns it on must turn it off again.
 */
#include <gtest/gtest.h>

#include <jpeglib.h>
#include <zlib.h>
#include <cstdio>

#include "platform/render/ImageDecode.h"
#include "platform/render/Texture.h"
#include "support/TestWorld.h"

namespace mw::test {
namespace {

// Red grows to the right and green downwards, so a flipped or transposed picture cannot match.
// Alpha drops by one per column, from 255 to 192 across 64 pixels, which shows whether a decoder
// keeps it.
std::vector<uint8_t> gradient(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            // The max keeps a picture one pixel wide from dividing by zero.
            p[0] = static_cast<uint8_t>(x * 255 / std::max(1, w - 1));
            p[1] = static_cast<uint8_t>(y * 255 / std::max(1, h - 1));
            p[2] = 40;
            p[3] = static_cast<uint8_t>(255 - x);
        }
    return px;
}

std::string encodeJpeg(int w, int h, const std::vector<uint8_t>& rgba) {
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* buf = nullptr;
    unsigned long size = 0;
    // With a null buffer the library allocates its own and may replace it as it grows, so buf and
    // size are final only after jpeg_finish_compress. The caller frees it.
    jpeg_mem_dest(&c, &buf, &size);
    c.image_width = static_cast<JDIMENSION>(w);
    c.image_height = static_cast<JDIMENSION>(h);
    c.input_components = 4;
    c.in_color_space = JCS_EXT_RGBA;
    // The defaults depend on the input colour space, so that must be set before this call.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 95, TRUE);
    jpeg_start_compress(&c, TRUE);
    // jpeg_write_scanlines advances next_scanline, which is what ends the loop.
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = const_cast<uint8_t*>(&rgba[static_cast<size_t>(c.next_scanline) * w * 4]);
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::string out(reinterpret_cast<char*>(buf), size);
    std::free(buf);
    return out;
}

TEST(ImageDecode, PngAndJpegDecodeToRgbaTopRowFirst) {
    auto px = gradient(64, 32);
    image::Pixels out;
    std::string err;
    ASSERT_TRUE(image::decodeImage(image::encodePng(64, 32, 4, px.data()), out, err)) << err;
    EXPECT_EQ(out.width, 64);
    EXPECT_EQ(out.height, 32);
    // PNG is lossless, so every byte must match, alpha included.
    EXPECT_EQ(out.rgba, px);

    ASSERT_TRUE(image::decodeImage(encodeJpeg(64, 32, px), out, err)) << err;
    ASSERT_EQ(out.rgba.size(), px.size());
    // Lossy, opaque: close in colour, alpha full.
    for (size_t i : {size_t{0}, px.size() / 2, px.size() - 4}) {
        // The samples are the first pixel, the start of row 16 (byte 4096 of 8192) and the last
        // pixel.
        EXPECT_NEAR(out.rgba[i], px[i], 12) << i;
        EXPECT_NEAR(out.rgba[i + 1], px[i + 1], 12) << i;
        // The last pixel had alpha 192 in the source, so 255 here shows that JPEG dropped it.
        EXPECT_EQ(out.rgba[i + 3], 255) << i;
    }

    // A shipped picture, through the asset loader.
    auto tex = Texture::load(std::filesystem::path(MW_SOURCE_CONTENT_DIR) / "sprites/levels/nest2.png", err);
    ASSERT_TRUE(tex) << err;
    EXPECT_GT(tex->width, 0);
    EXPECT_EQ(tex->rgba.size(), static_cast<size_t>(tex->width) * tex->height * 4);
}

// A PNG whose header claims the given size, with a correct checksum.
std::string pngClaiming(uint32_t w, uint32_t h) {
    std::vector<uint8_t> one(4, 255);
    std::string png = image::encodePng(1, 1, 4, one.data());
    // PNG stores its numbers with the high byte first: 60000 becomes 00 00 EA 60.
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            png[at + i] = static_cast<char>(v >> (24 - 8 * i));
    };
    // The header chunk follows the 8 byte signature: length at 8, type at 12, width at 16, height
    // at 20 and checksum at 29.
    put32(16, w);
    put32(20, h);
    // The checksum covers the 4 type bytes and 13 data bytes. Without a new one the picture could
    // be refused as corrupt before its size mattered.
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17);
    put32(29, static_cast<uint32_t>(crc));
    return png;
}

TEST(ImageDecode, BrokenAndHugePicturesAreRefusedWithAReason) {
    auto px = gradient(16, 16);
    std::string png = image::encodePng(16, 16, 4, px.data());
    std::string jpg = encodeJpeg(16, 16, px);
    std::string badHuffman = jpg;
    // FF C4 marks a Huffman table. Two length bytes and one table id follow the marker, so the 16
    // code counts start at i + 5.
    for (size_t i = 0; i + 1 < badHuffman.size(); ++i)
        if (static_cast<uint8_t>(badHuffman[i]) == 0xFF && static_cast<uint8_t>(badHuffman[i + 1]) == 0xC4) {
            // Code counts of a Huffman table far past 256 in all.
            for (size_t k = i + 5; k < i + 21; ++k)
                badHuffman[k] = static_cast<char>(0xFF);
            break;
        }
    struct Case {
        // The 20000 by 1 picture needs only 80000 bytes of RGBA, so it tests the limit on a side,
        // while 60000 by 60000 would need 14.4 billion bytes.
        const char* what;
        std::string bytes;
        const char* error;
    } cases[] = {
        {"empty", "", "not a PNG or JPEG picture"},
        {"text", "hello, picture", "not a PNG or JPEG picture"},
        {"cut PNG", png.substr(0, png.size() / 2), "not a readable PNG"},
        {"cut JPEG", jpg.substr(0, 40), "not a readable JPEG"},
        {"bad Huffman table", badHuffman, "not a readable JPEG"},
        {"huge PNG header", pngClaiming(60000, 60000), "too large"},
        {"wide PNG header", pngClaiming(20000, 1), "too large"},
    };
    for (auto& c : cases) {
        image::Pixels out;
        std::string err;
        EXPECT_FALSE(image::decodeImage(c.bytes, out, err)) << c.what;
        EXPECT_NE(err.find(c.error), std::string::npos) << c.what << ": " << err;
        EXPECT_TRUE(out.rgba.empty()) << c.what;
    }
    image::Pixels out;
    std::string err;
    // The same PNG is valid under the default limits, so only the 10 byte cap can refuse it.
    EXPECT_FALSE(image::decodeImage(png, out, err, image::Limits{.maxBytes = 10}));
    EXPECT_EQ(err, "picture file too large");
}

// Headless runs put decoding off: the size is known from the header at once, the pixels come
// on first use, and a broken header is still refused when the picture loads.
TEST(ImageDecode, PutOffDecodingKnowsTheSizeAtOnceAndThePixelsOnFirstUse) {
    // A failed ASSERT returns from the test early, and the destructor still switches the delay off
    // for the tests that follow.
    struct Defer {
        Defer() { Texture::deferDecoding(true); }
        ~Defer() { Texture::deferDecoding(false); }
    } defer;
    auto px = gradient(64, 32);
    const std::string png = image::encodePng(64, 32, 4, px.data());
    const std::string jpg = encodeJpeg(64, 32, px);
    for (const std::string* bytes : {&png, &jpg}) {
        image::Pixels eager;
        std::string err;
        // decodeImage decodes at once even now, which makes it the reference for the delayed
        // pixels.
        ASSERT_TRUE(image::decodeImage(*bytes, eager, err)) << err;
        Texture t;
        ASSERT_TRUE(image::decode(*bytes, t, err)) << err;
        EXPECT_EQ(t.width, 64);
        EXPECT_EQ(t.height, 32);
        EXPECT_FALSE(t.decoded());
        EXPECT_TRUE(t.rgba.empty());
        // Reading one pixel triggers the whole decode, so the checks for an undecoded texture have
        // to come before it.
        const Color c = t.pixel(63, 31);
        EXPECT_TRUE(t.decoded());
        EXPECT_EQ(t.rgba, eager.rgba);
        EXPECT_NEAR(c.r, eager.rgba[(31 * 64 + 63) * 4] / 255.0f, 1e-6f);
    }

    logsink::clear();
    Texture cut;
    std::string err;
    ASSERT_TRUE(image::decode(png.substr(0, png.size() / 2), cut, err)) << "the header is whole";
    // The damage shows only when the pixels are wanted. There is no error string to fill by then,
    // so the reason goes to the log.
    EXPECT_FALSE(cut.ensurePixels());
    EXPECT_TRUE(logsink::contains("picture could not be decoded: not a readable PNG"));
    // After a failed decode a pixel still reads, as fully transparent.
    EXPECT_EQ(cut.pixel(0, 0).a, 0.0f);

    for (auto [bytes, error] : {std::pair{std::string("hello, picture"), "not a PNG or JPEG picture"},
                                std::pair{pngClaiming(60000, 60000), "too large"},
                                std::pair{jpg.substr(0, 4), "not a readable JPEG"}}) {
        // These fail before any pixel is asked for, because no usable size can be had from the
        // header. Four bytes of JPEG are enough to tell the format but not the size.
        Texture t;
        EXPECT_FALSE(image::decode(bytes, t, err)) << error;
        EXPECT_NE(err.find(error), std::string::npos) << err;
    }
}

}  // namespace
}  // namespace mw::test

#pragma once

// PNG and JPEG pictures to pixels. Pictures come from content packs and, soon, the network:
// the decoding is done by libpng and libjpeg-turbo, and everything is bounded before any
// pixel memory is taken.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mw::image {

struct Limits {
    size_t maxBytes = size_t{64} << 20;  // of the file
    int maxSide = 16384;                 // width or height
    int64_t maxPixels = int64_t{16} << 20;
};

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // 8-bit RGBA, top row first, width * height * 4 bytes
};

// Decodes PNG or JPEG bytes (told apart by their signature); false with a reason.
bool decodeImage(std::string_view bytes, Pixels& out, std::string& error, const Limits& limits = {});
// Reads only a picture's size from its header, within the same limits; false with a reason.
bool probeImage(std::string_view bytes, int& width, int& height, std::string& error,
                const Limits& limits = {});

// RGBA8 pixels made smaller (nw <= w, nh <= h): each new pixel is the area-weighted mean of
// the old ones it covers, colours weighted by their alpha so transparent edges stay clean.
std::vector<uint8_t> shrink(const uint8_t* rgba, int w, int h, int nw, int nh);
// The same for one byte a pixel (a font's coverage).
std::vector<uint8_t> shrinkCoverage(const uint8_t* a, int w, int h, int nw, int nh);

}  // namespace mw::image

#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Assets.h"

namespace mw {

class Texture;
namespace image {
bool decode(const std::string& bytes, Texture& out, std::string& error);
}

// Pixels in memory (RGBA8, first row at the top). The renderer uploads a texture again
// whenever its revision changes.
//
// A picture from a file keeps its file's bytes (a small part of its pixels' size), so its
// pixels can go once the renderer holds a copy and come back when something reads them.
// With decoding put off (headless runs, which draw little or nothing), it knows its size from
// its header and `rgba` fills on first use. Readers of the pixels ask with ensurePixels().
class Texture {
  public:
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    uint64_t revision = 0;

    static std::shared_ptr<Texture> load(const std::filesystem::path& file, std::string& error);
    static std::shared_ptr<Texture> solid(int w, int h, Color c);
    void setPixels(int w, int h, std::vector<uint8_t> pixels);
    Color pixel(int x, int y) const;
    // Decodes a put-off picture now; false (and empty pixels, logged once) when it will not decode.
    bool ensurePixels() const;
    bool decoded() const { return !rgba.empty() || width * height == 0; }
    // Frees the pixels of an unchanged picture from a file (they decode again on the next
    // ensurePixels()); false, keeping them, for anything else and for small pictures.
    bool releasePixels();

    // Process-wide: pictures loaded from now on wait for their first use.
    static void deferDecoding(bool on);
    static bool decodingDeferred();

  private:
    friend bool image::decode(const std::string&, Texture&, std::string&);
    std::string encoded_;           // the file's bytes, or empty
    uint64_t encodedRevision_ = 0;  // the revision those bytes are the pixels of
};

// A picture for the screen UI: a texture and the part of it to show (normalised, origin top left).
class Sprite {
  public:
    std::shared_ptr<Texture> texture;
    Vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, w, h
    std::string name;

    static std::shared_ptr<Sprite> load(const std::filesystem::path& file, std::string& error);
};

// PNG and JPEG decoding and PNG encoding, for textures and screen captures.
namespace image {
// Checks the header at once; the pixels now, or on first use while decoding is put off.
bool decode(const std::string& bytes, Texture& out, std::string& error);
// Encodes RGBA8 (channels 4) or RGB8 (channels 3) pixels, first row at the top.
std::string encodePng(int w, int h, int channels, const uint8_t* pixels);
}  // namespace image

}  // namespace mw

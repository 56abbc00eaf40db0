/*
 * Turns picture files into RGBA8 pixels and lets those pixels leave memory and return. Loading
 * either decodes the bytes or, while decoding is put off, only reads the size; both ways the
 * texture keeps the bytes. ensurePixels() decodes them when the pixels are missing, and
 * releasePixels() drops pixels that can be had again. The revision ties this together: the kept
 * bytes count only while encodedRevision_ equals it, so new pixels from setPixels() cut the
 * picture off from its file.
 */
#include "platform/render/Texture.h"

#include <atomic>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/render/ImageDecode.h"

// Our own pixels out (screenshots): stb's encoder reads nothing from outside.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace mw {

namespace {
std::atomic<bool> deferred{false};
}

namespace image {
bool decode(const std::string& bytes, Texture& out, std::string& error) {
    if (deferred.load(std::memory_order_relaxed)) {
        int w = 0, h = 0;
        if (!probeImage(bytes, w, h, error)) return false;
        out.setPixels(w, h, {});
    } else {
        Pixels px;
        if (!decodeImage(bytes, px, error)) return false;
        out.setPixels(px.width, px.height, std::move(px.rgba));
    }
    // Must come after setPixels(), which clears encoded_ and raises the revision.
    out.encoded_ = bytes;
    out.encodedRevision_ = out.revision;
    return true;
}

std::string encodePng(int w, int h, int channels, const uint8_t* pixels) {
    std::string out;
    // The last argument is the row stride, so rows must be packed without padding.
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size);
        },
        &out, w, h, channels, pixels, w * channels);
    return out;
}
}  // namespace image

std::shared_ptr<Texture> Texture::load(const std::filesystem::path& file, std::string& error) {
    std::string bytes;
    if (!assets::readFile(file, bytes, error)) return nullptr;
    auto t = std::make_shared<Texture>();
    if (!image::decode(bytes, *t, error)) return nullptr;
    return t;
}

std::shared_ptr<Texture> Texture::solid(int w, int h, Color c) {
    auto t = std::make_shared<Texture>();
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    // Adding 0.5 rounds to the nearest step: 0.5 becomes 128, and values outside 0 to 1 are
    // clamped first.
    auto q = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = q(c.r);
        px[i + 1] = q(c.g);
        px[i + 2] = q(c.b);
        px[i + 3] = q(c.a);
    }
    t->setPixels(w, h, std::move(px));
    return t;
}

void Texture::setPixels(int w, int h, std::vector<uint8_t> pixels) {
    width = w;
    height = h;
    rgba = std::move(pixels);
    encoded_.clear();
    ++revision;
}

void Texture::deferDecoding(bool on) {
    deferred.store(on, std::memory_order_relaxed);
}
bool Texture::decodingDeferred() {
    return deferred.load(std::memory_order_relaxed);
}

bool Texture::ensurePixels() const {
    if (decoded()) return true;
    if (encoded_.empty() || encodedRevision_ != revision) return false;
    // Filling in what was always meant to be there: the picture does not change.
    auto& self = const_cast<Texture&>(*this);
    image::Pixels px;
    std::string error;
    if (!image::decodeImage(encoded_, px, error)) {
        logError("picture could not be decoded: " + error);
        self.encoded_.clear();  // said once
        return false;
    }
    // Set directly, since setPixels() would raise the revision, causing another upload, and clear
    // the bytes.
    self.width = px.width;
    self.height = px.height;
    self.rgba = std::move(px.rgba);
    return true;
}

bool Texture::releasePixels() {
    // Small pictures stay: they cost little, and some are read often (a one-colour sprite).
    constexpr size_t kWorthIt = size_t{64} << 10;
    // 128 by 128 pixels are exactly 65536 bytes and can go; 127 by 127 stay.
    if (encoded_.empty() || encodedRevision_ != revision || rgba.size() < kWorthIt) return false;
    // The swap gives the memory back, where clear() would keep the capacity.
    std::vector<uint8_t>().swap(rgba);
    return true;
}

Color Texture::pixel(int x, int y) const {
    // Tested first, so a read outside the picture never triggers decoding.
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::clear;
    if (!ensurePixels()) return Color::clear;
    // With a width of 10, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

std::shared_ptr<Sprite> Sprite::load(const std::filesystem::path& file, std::string& error) {
    auto tex = Texture::load(file, error);
    if (!tex) return nullptr;
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(tex);
    s->name = file.stem().string();
    return s;
}

MW_ASSET_TYPE(Texture)
MW_ASSET_TYPE(Sprite)

}  // namespace mw

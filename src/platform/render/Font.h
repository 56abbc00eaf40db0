#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace mw {

// A TTF baked once into an alpha atlas (Dear ImGui's font baker) at a large size and scaled
// to whatever size a text asks for. The atlas is coverage only, one byte a pixel: a GPU
// holds it as a single channel, and once it is there the bytes can go (measuring needs only
// the glyphs).
class Font {
  public:
    struct Glyph {
        float x0, y0, x1, y1;  // box relative to the pen, y down from the line top, baked px
        float u0, v0, u1, v1;
        float advance;
    };
    static std::unique_ptr<Font> load(const std::filesystem::path& ttf, float bakePx, std::string& error);
    ~Font();

    float bakeSize() const { return bakePx_; }
    float ascent() const { return ascent_; }
    const Glyph* glyph(uint32_t codepoint) const;
    int atlasWidth() const { return atlasW_; }
    int atlasHeight() const { return atlasH_; }
    // The atlas's coverage, row by row from the top; empty once released.
    const std::vector<uint8_t>& coverage() const { return coverage_; }
    void releaseCoverage() { std::vector<uint8_t>().swap(coverage_); }
    // Width of the widest line and height of all lines, for a line height of px.
    Vec2 measure(const std::string& utf8, float px) const;
    static std::vector<uint32_t> decodeUtf8(const std::string& s);

  private:
    Font() = default;
    float bakePx_ = 0, ascent_ = 0;
    std::vector<Glyph> glyphs_;  // indexed by codepoint below kMaxCode
    std::vector<bool> has_;
    int atlasW_ = 0, atlasH_ = 0;
    std::vector<uint8_t> coverage_;
};

}  // namespace mw

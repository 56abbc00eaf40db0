#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace mw {

// A TTF baked once into an alpha atlas (Dear ImGui's font baker) at a large size and scaled
// to whatever size a text asks for.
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
    const std::shared_ptr<Texture>& atlas() const { return atlas_; }
    // Width of the widest line and height of all lines, for a line height of px.
    Vec2 measure(const std::string& utf8, float px) const;
    static std::vector<uint32_t> decodeUtf8(const std::string& s);

  private:
    Font() = default;
    float bakePx_ = 0, ascent_ = 0;
    std::vector<Glyph> glyphs_;  // indexed by codepoint below kMaxCode
    std::vector<bool> has_;
    std::shared_ptr<Texture> atlas_;
};

}  // namespace mw

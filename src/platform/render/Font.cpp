/*
 * Bakes a font file's glyphs through Dear ImGui and answers lookups and size questions from its
 * own copy of them. load() builds a temporary atlas and copies out pixels and glyph boxes;
 * measure() then goes through decodeUtf8() and glyph(), scaling the baked numbers to the asked
 * size. Codepoints at or above kMaxCode, and those the font lacks, share the '?' glyph.
 */
#include "platform/render/Font.h"

#include <imgui.h>

namespace mw {
namespace {
constexpr uint32_t kMaxCode = 0x0250;  // Latin-1 and Latin Extended-A/B
}

Font::~Font() = default;

std::vector<uint32_t> Font::decodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // A byte that starts no sequence, or a sequence cut off by the end of the string, yields
        // one '?' and moves on one byte. As a good pair, C3 A9 gives (3 << 6) | 0x29 = 0xE9.
        uint32_t cp = '?';
        size_t n = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 0x6 && i + 1 < s.size()) {
            cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
            n = 2;
        } else if ((c >> 4) == 0xE && i + 2 < s.size()) {
            cp = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6) |
                 (static_cast<unsigned char>(s[i + 2]) & 0x3Fu);
            n = 3;
        } else if ((c >> 3) == 0x1E && i + 3 < s.size()) {
            cp = ((c & 0x07u) << 18) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 12) |
                 ((static_cast<unsigned char>(s[i + 2]) & 0x3Fu) << 6) |
                 (static_cast<unsigned char>(s[i + 3]) & 0x3Fu);
            n = 4;
        }
        out.push_back(cp);
        i += n;
    }
    return out;
}

std::unique_ptr<Font> Font::load(const std::filesystem::path& ttf, float bakePx, std::string& error) {
    if (!std::filesystem::is_regular_file(ttf)) {
        error = "font file not found: " + ttf.filename().string();
        return nullptr;
    }
    // Owns what f and px point to, so everything kept is copied into the Font before this goes out
    // of scope.
    ImFontAtlas atlas;
    // Rows past the last glyph would only be memory.
    atlas.Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    static const ImWchar ranges[] = {0x0020, static_cast<ImWchar>(kMaxCode - 1), 0};
    ImFontConfig cfg;
    cfg.OversampleH = 1;
    cfg.OversampleV = 1;
    cfg.PixelSnapH = true;
    ImFont* f = atlas.AddFontFromFileTTF(ttf.string().c_str(), bakePx, &cfg, ranges);
    if (!f || !atlas.Build()) {
        error = "cannot read the font " + ttf.filename().string();
        return nullptr;
    }
    unsigned char* px = nullptr;
    int w = 0, h = 0;
    atlas.GetTexDataAsAlpha8(&px, &w, &h);
    std::unique_ptr<Font> font(new Font());
    font->bakePx_ = bakePx;
    font->ascent_ = f->Ascent;
    font->atlasW_ = w;
    font->atlasH_ = h;
    font->coverage_.assign(px, px + static_cast<size_t>(w) * h);
    font->glyphs_.resize(kMaxCode);
    font->has_.assign(kMaxCode, false);
    for (uint32_t cp = 0x20; cp < kMaxCode; ++cp) {
        // Null for a character the font lacks, where FindGlyph would hand back a substitute.
        const ImFontGlyph* g = f->FindGlyphNoFallback(static_cast<ImWchar>(cp));
        if (!g) continue;
        font->glyphs_[cp] = Glyph{g->X0, g->Y0, g->X1, g->Y1, g->U0, g->V0, g->U1, g->V1, g->AdvanceX};
        font->has_[cp] = true;
    }
    return font;
}

const Font::Glyph* Font::glyph(uint32_t cp) const {
    if (cp < kMaxCode && has_[cp]) return &glyphs_[cp];
    return has_['?'] ? &glyphs_['?'] : nullptr;
}

Vec2 Font::measure(const std::string& utf8, float px) const {
    // Baked at 48 and asked for 24, k is 0.5 and an advance of 20 adds 10.
    float k = px / bakePx_;
    float w = 0, line = 0;
    int lines = 1;
    for (uint32_t cp : decodeUtf8(utf8)) {
        if (cp == '\n') {
            w = std::max(w, line);
            line = 0;
            ++lines;
            continue;
        }
        if (const Glyph* g = glyph(cp)) line += g->advance * k;
    }
    // The last line has no newline to close it; an empty string still counts as one line high.
    return {std::max(w, line), lines * px};
}

}  // namespace mw

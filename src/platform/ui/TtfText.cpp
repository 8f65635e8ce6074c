/*
 * Renders UTF-8 text with SDL_ttf into straight-alpha RGBA images. TtfRenderText takes a font from
 * OpenFont's cache and draws the fill; for an outlined style it draws the text again with a
 * second, stroked font and lays the fill over that. InstallTtfText registers it as the text
 * rasterizer. TtfMissingGlyphs uses the same cache to list the characters a font lacks. SDL
 * surfaces are freed here once their pixels are copied, while the fonts stay open in the cache.
 */
#include "platform/ui/TtfText.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

#include "platform/scene/Log.h"
#include "platform/ui/UiFontFiles.h"
#include "platform/ui/UiFonts.h"

namespace pp {
namespace {

bool TtfReady() {
    // The static initializer runs once, so a failed start is logged a single time and remembered
    // for later calls.
    static const bool ready = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        Log::Warning("Text: SDL2_ttf could not start ({}); texts are not drawn", TTF_GetError());
        return false;
    }();
    return ready;
}

// One font object per outline width: changing a font's outline drops its glyph cache.
TTF_Font* OpenFont(UiFont font, bool bold, int pixelSize, int outlinePx = 0) {
    if (!TtfReady()) return nullptr;
    const UiFontFile file = FindUiFontFile(font, bold);
    if (file.path.empty()) return nullptr;
    const std::string& path = file.path;
    const bool synthBold = file.synthesizedBold;
    using Key = std::tuple<std::string, int, int, bool, int>;
    // Kept for the whole run (opening a CJK face costs milliseconds), closed at exit.
    struct OpenFonts {
        std::map<Key, TTF_Font*> fonts;
        ~OpenFonts() {
            for (auto& [key, font] : fonts)
                if (font) TTF_CloseFont(font);
        }
    };
    static OpenFonts cache;
    std::map<Key, TTF_Font*>& open = cache.fonts;
    // Bold style and outline are set on the font object itself, so they belong in the key;
    // otherwise one label's settings would show up in another's.
    const Key key{path, file.face, pixelSize, synthBold, outlinePx};
    // A null entry counts as a hit too: a font that failed to open is neither tried nor logged
    // again.
    if (auto it = open.find(key); it != open.end()) return it->second;
    TTF_Font* f = TTF_OpenFontIndex(path.c_str(), pixelSize, file.face);
    if (!f) {
        Log::Warning("Text: cannot open {} ({})", path, TTF_GetError());
    } else {
        if (synthBold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
        if (outlinePx > 0) TTF_SetFontOutline(f, outlinePx);
    }
    open.emplace(key, f);
    return f;
}

SDL_Color ToSdl(Color c) {
    // Adding 0.5 before the cast rounds to the nearest step: 0.5 gives 128, not 127.
    auto b = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// A fresh image takes another's pixels (an image keeps its painter's state, so it is not moved).
void TakePixels(UiImage& to, UiImage& from) {
    to.width = from.width;
    to.height = from.height;
    to.rgba = std::move(from.rgba);
}

// A rendered surface as straight-alpha RGBA rows.
bool ToRgba(SDL_Surface* s, UiImage& out) {
    // SDL names this format by its packed 32-bit value; on a little-endian machine the bytes lie
    // in memory as R, G, B, A.
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    if (!conv) return false;
    out.width = conv->w;
    out.height = conv->h;
    out.rgba.resize(static_cast<size_t>(conv->w) * conv->h * 4);
    // Copied row by row because a surface's pitch may be larger than its width times 4, while the
    // image has no padding.
    for (int y = 0; y < conv->h; ++y)
        std::copy_n(
            static_cast<const uint8_t*>(conv->pixels) + static_cast<size_t>(y) * conv->pitch,
            static_cast<size_t>(conv->w) * 4, &out.rgba[static_cast<size_t>(y) * conv->w * 4]);
    SDL_FreeSurface(conv);
    return true;
}

// Draws `top` over `base` at (dx, dy), straight alpha.
void Over(UiImage& base, const UiImage& top, int dx, int dy) {
    for (int y = 0; y < top.height; ++y) {
        // Pixels that land outside the base are skipped, so negative or overhanging offsets are
        // allowed.
        const int by = y + dy;
        if (by < 0 || by >= base.height) continue;
        for (int x = 0; x < top.width; ++x) {
            const int bx = x + dx;
            if (bx < 0 || bx >= base.width) continue;
            const uint8_t* s = &top.rgba[(static_cast<size_t>(y) * top.width + x) * 4];
            uint8_t* d = &base.rgba[(static_cast<size_t>(by) * base.width + bx) * 4];
            if (s[3] == 0) continue;  // most of a glyph box
            // An opaque source or an empty destination blends to the source pixel itself, so it is
            // copied without the arithmetic.
            if (s[3] == 255 || d[3] == 0) {
                std::copy_n(s, 4, d);
                continue;
            }
            const float sa = s[3] / 255.0f, da = d[3] / 255.0f;
            // Straight alpha needs the weighted colours divided by the resulting alpha. White at
            // half alpha over black at half alpha gives oa = 0.75 and a channel of about 255 * 0.5
            // / 0.75 = 170.
            const float oa = sa + da * (1 - sa);
            if (oa <= 0) continue;
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<uint8_t>(std::lround((s[c] * sa + d[c] * da * (1 - sa)) / oa));
            d[3] = static_cast<uint8_t>(std::lround(oa * 255));
        }
    }
}

// A wrapWidth of 0 selects the single-line renderer. The caller owns the returned surface and must
// free it; it is null on failure.
SDL_Surface* RenderSurface(TTF_Font* f, const std::string& text, Color color, int wrapWidth) {
    return wrapWidth > 0 ? TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), ToSdl(color), wrapWidth)
                         : TTF_RenderUTF8_Blended(f, text.c_str(), ToSdl(color));
}

}  // namespace

UiImageRef TtfRenderText(std::string_view text, const TextStyle& style, int pixelSize,
                         int wrapWidth) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    TTF_Font* f = OpenFont(style.font, style.bold, pixelSize);
    if (!f) return nullptr;
    const std::string s(text);
    // The cached font is shared between labels and keeps its last alignment, so this is set on
    // each render.
    TTF_SetFontWrappedAlign(f, style.align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                               : style.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                 : TTF_WRAPPED_ALIGN_CENTER);
    const int o = std::max(0, style.outlinePx);
    // Leaves room for the outline on both sides: a width of 300 with an outline of 4 wraps at 292.
    // The floor of 1 matters because 0 would turn wrapping off.
    int wrap = wrapWidth > 0 ? std::max(1, wrapWidth - 2 * o) : 0;
    // One line renders tight and centres exactly; wrapping is only for what does not fit.
    int lineWidth = 0, lineHeight = 0;
    // Text with a line break keeps its wrap width, since the single-line renderer does not break
    // lines.
    if (wrap > 0 && s.find('\n') == std::string::npos &&
        TTF_SizeUTF8(f, s.c_str(), &lineWidth, &lineHeight) == 0 && lineWidth <= wrap)
        wrap = 0;
    SDL_Surface* fill = RenderSurface(f, s, style.color, wrap);
    if (!fill) return nullptr;
    auto image = std::make_shared<UiImage>();
    UiImage fillImage;
    const bool ok = ToRgba(fill, fillImage);
    SDL_FreeSurface(fill);
    if (!ok) return nullptr;
    if (o == 0) {
        TakePixels(*image, fillImage);
        return image;
    }
    TTF_Font* stroked = OpenFont(style.font, style.bold, pixelSize, o);
    // Alignment belongs to the font object, and the stroked font is a separate one, so it has to
    // be copied over.
    if (stroked) TTF_SetFontWrappedAlign(stroked, TTF_GetFontWrappedAlign(f));
    SDL_Surface* outline = stroked ? RenderSurface(stroked, s, style.outlineColor, wrap) : nullptr;
    // Without an outline the label is still worth drawing, so a failure here returns the plain
    // fill.
    if (!outline || !ToRgba(outline, *image)) {
        if (outline) SDL_FreeSurface(outline);
        TakePixels(*image, fillImage);
        return image;
    }
    SDL_FreeSurface(outline);
    // A single line's outline surface is 2·o larger each way. Wrapped, it keeps the wrap width
    // and its lines are aligned 2·o wider, so the fill moves with the alignment.
    int dx = o;
    if (wrap > 0)
        dx = style.align == TextAlign::Left ? o : style.align == TextAlign::Right ? -o : 0;
    // The fill goes on last, so the stroke shows around the glyphs and not across them.
    Over(*image, fillImage, dx, o);
    return image;
}

void InstallTtfText() {
    InstallTextRasterizer(&TtfRenderText);
}

// Returns nullopt when the font cannot be opened, and an empty string when no checked character is
// missing.
std::optional<std::u32string> TtfMissingGlyphs(UiFont font, bool bold, std::string_view text) {
    // Which glyphs a face has does not depend on the size, so one fixed size serves each query and
    // reuses its cache entry.
    TTF_Font* f = OpenFont(ResolveUiFont(font), bold, 32);
    if (f == nullptr) return std::nullopt;
    std::u32string missing;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many continuation bytes follow, and each adds six bits. For "é"
        // (C3 A9) extra is 1, c starts as 3 and becomes 3 << 6 | 0x29 = 0xE9.
        const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        char32_t c = extra == 3   ? lead & 0x07
                     : extra == 2 ? lead & 0x0F
                     : extra == 1 ? lead & 0x1F
                                  : lead;
        ++i;
        for (int k = 0; k < extra && i < text.size(); ++k, ++i)
            c = (c << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
        if (c == U'\n' || c == U' ') continue;
        // Each missing character is reported once, in order of first appearance.
        if (!TTF_GlyphIsProvided32(f, static_cast<Uint32>(c)) &&
            missing.find(c) == std::u32string::npos)
            missing += c;
    }
    return missing;
}

}  // namespace pp

#include "platform/ui/UiFonts.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <tuple>

#include "platform/scene/Log.h"

namespace pp {
namespace {

struct FontFile {
    const char* regular;
    const char* bold;
    int face;
};

FontFile FileOf(UiFont font) {
    constexpr const char* kNoto = "fonts/truetype/noto/NotoSans-Regular.ttf";
    constexpr const char* kNotoBold = "fonts/truetype/noto/NotoSans-Bold.ttf";
    constexpr const char* kCjk = "fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    constexpr const char* kCjkBold = "fonts/opentype/noto/NotoSansCJK-Bold.ttc";
    switch (font) {
        case UiFont::Default:
        case UiFont::Russian:
            return {kNoto, kNotoBold, 0};
        case UiFont::Latin:
            return {"fonts/truetype/liberation2/LiberationSans-Regular.ttf",
                    "fonts/truetype/liberation2/LiberationSans-Bold.ttf", 0};
        case UiFont::Japanese:
            return {kCjk, kCjkBold, 0};
        case UiFont::Korean:
            return {kCjk, kCjkBold, 1};
        case UiFont::ChineseSimplified:
            return {kCjk, kCjkBold, 2};
        case UiFont::ChineseTraditional:
            return {kCjk, kCjkBold, 3};
    }
    return {kNoto, kNotoBold, 0};
}

std::vector<std::string>& SearchOverride() {
    static std::vector<std::string> dirs;
    return dirs;
}

std::map<std::string, std::string>& Located() {
    static std::map<std::string, std::string> found;
    return found;
}

std::vector<std::filesystem::path> DataDirs() {
    std::vector<std::filesystem::path> dirs;
    if (!SearchOverride().empty()) {
        for (const std::string& d : SearchOverride())
            dirs.emplace_back(d);
        return dirs;
    }
    auto split = [&](const char* list) {
        std::stringstream ss(list);
        std::string item;
        while (std::getline(ss, item, ':'))
            if (!item.empty()) dirs.emplace_back(item);
    };
    if (const char* home = std::getenv("XDG_DATA_HOME"); home && *home) split(home);
    const char* sys = std::getenv("XDG_DATA_DIRS");
    split(sys && *sys ? sys : "/usr/local/share:/usr/share");
    return dirs;
}

std::string Locate(const char* relative) {
    std::map<std::string, std::string>& found = Located();
    auto it = found.find(relative);
    if (it != found.end()) return it->second;
    std::string path;
    for (const auto& dir : DataDirs()) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(dir / relative, ec)) {
            path = (dir / relative).string();
            break;
        }
    }
    found.emplace(relative, path);
    return path;
}

std::set<std::string>& Warned() {
    static std::set<std::string> warned;
    return warned;
}

bool TtfReady() {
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
    const FontFile file = FileOf(font);
    const char* relative = bold ? file.bold : file.regular;
    std::string path = Locate(relative);
    if (path.empty() && bold) path = Locate(file.regular);  // synthesized bold below
    if (path.empty()) {
        if (Warned().insert(relative).second)
            Log::Warning("Text: font file {} not found; its texts are not drawn", relative);
        return nullptr;
    }
    const bool synthBold = bold && path.find(relative) == std::string::npos;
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
    const Key key{path, file.face, pixelSize, synthBold, outlinePx};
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
    auto b = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// A rendered surface as straight-alpha RGBA rows.
bool ToRgba(SDL_Surface* s, UiImage& out) {
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    if (!conv) return false;
    out.width = conv->w;
    out.height = conv->h;
    out.rgba.resize(static_cast<size_t>(conv->w) * conv->h * 4);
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
        const int by = y + dy;
        if (by < 0 || by >= base.height) continue;
        for (int x = 0; x < top.width; ++x) {
            const int bx = x + dx;
            if (bx < 0 || bx >= base.width) continue;
            const uint8_t* s = &top.rgba[(static_cast<size_t>(y) * top.width + x) * 4];
            uint8_t* d = &base.rgba[(static_cast<size_t>(by) * base.width + bx) * 4];
            if (s[3] == 0) continue;  // most of a glyph box
            if (s[3] == 255 || d[3] == 0) {
                std::copy_n(s, 4, d);
                continue;
            }
            const float sa = s[3] / 255.0f, da = d[3] / 255.0f;
            const float oa = sa + da * (1 - sa);
            if (oa <= 0) continue;
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<uint8_t>(std::lround((s[c] * sa + d[c] * da * (1 - sa)) / oa));
            d[3] = static_cast<uint8_t>(std::lround(oa * 255));
        }
    }
}

SDL_Surface* RenderSurface(TTF_Font* f, const std::string& text, Color color, int wrapWidth) {
    return wrapWidth > 0 ? TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), ToSdl(color), wrapWidth)
                         : TTF_RenderUTF8_Blended(f, text.c_str(), ToSdl(color));
}

// Decodes one UTF-8 code point at `i` and moves past it (a bad byte reads as itself).
uint32_t NextCodePoint(std::string_view s, size_t& i) {
    const auto c = static_cast<unsigned char>(s[i++]);
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    uint32_t cp = extra == 3 ? c & 0x07 : extra == 2 ? c & 0x0F : extra == 1 ? c & 0x1F : c;
    while (extra-- > 0 && i < s.size())
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    return cp;
}

}  // namespace

UiFont UiFontForLanguage(std::string_view language) {
    if (language == "German" || language == "Spanish" || language == "Portuguese")
        return UiFont::Latin;
    if (language == "Russian") return UiFont::Russian;
    if (language == "Japanese") return UiFont::Japanese;
    if (language == "Korean") return UiFont::Korean;
    if (language == "ChineseTraditional") return UiFont::ChineseTraditional;
    if (language == "ChineseSimplified" || language == "Chinese") return UiFont::ChineseSimplified;
    return UiFont::Default;
}

UiFont UiFontForText(std::string_view utf8) {
    bool han = false;
    for (size_t i = 0; i < utf8.size();) {
        const uint32_t cp = NextCodePoint(utf8, i);
        if (cp >= 0xAC00 && cp <= 0xD7AF) return UiFont::Korean;    // Hangul syllables
        if (cp >= 0x1100 && cp <= 0x11FF) return UiFont::Korean;    // Hangul jamo
        if (cp >= 0x3040 && cp <= 0x30FF) return UiFont::Japanese;  // kana
        if ((cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0x3400 && cp <= 0x4DBF)) han = true;
    }
    return han ? UiFont::ChineseSimplified : UiFont::Default;
}

void SetUiFontSearchDirs(std::vector<std::string> dirs) {
    SearchOverride() = std::move(dirs);
    Located().clear();
    Warned().clear();
}

bool UiFontAvailable(UiFont font, bool bold) {
    const FontFile f = FileOf(font);
    return !Locate(bold ? f.bold : f.regular).empty();
}

UiImageRef RenderText(std::string_view text, const TextStyle& style, int pixelSize, int wrapWidth) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    TTF_Font* f = OpenFont(style.font, style.bold, pixelSize);
    if (!f) return nullptr;
    const std::string s(text);
    TTF_SetFontWrappedAlign(f, style.align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                               : style.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                 : TTF_WRAPPED_ALIGN_CENTER);
    const int o = std::max(0, style.outlinePx);
    int wrap = wrapWidth > 0 ? std::max(1, wrapWidth - 2 * o) : 0;
    // One line renders tight and centres exactly; wrapping is only for what does not fit.
    int lineWidth = 0, lineHeight = 0;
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
        *image = std::move(fillImage);
        return image;
    }
    TTF_Font* stroked = OpenFont(style.font, style.bold, pixelSize, o);
    if (stroked) TTF_SetFontWrappedAlign(stroked, TTF_GetFontWrappedAlign(f));
    SDL_Surface* outline = stroked ? RenderSurface(stroked, s, style.outlineColor, wrap) : nullptr;
    if (!outline || !ToRgba(outline, *image)) {
        if (outline) SDL_FreeSurface(outline);
        *image = std::move(fillImage);
        return image;
    }
    SDL_FreeSurface(outline);
    // A single line's outline surface is 2·o larger each way. Wrapped, it keeps the wrap width
    // and its lines are aligned 2·o wider, so the fill moves with the alignment.
    int dx = o;
    if (wrap > 0)
        dx = style.align == TextAlign::Left ? o : style.align == TextAlign::Right ? -o : 0;
    Over(*image, fillImage, dx, o);
    return image;
}

}  // namespace pp

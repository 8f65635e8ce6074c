/*
 * Picks a font for a language or a text, finds its file on disk and passes text drawing on to an
 * installed function. A font goes through ResolveUiFont to a concrete one, FileOf turns that into
 * relative paths, and Locate searches the data folders for them. The search folders, found paths,
 * given warnings, rasterizer and resolver are process-wide statics, created at first use.
 * RenderText needs a rasterizer installed beforehand, and otherwise returns null.
 */
#include "platform/ui/UiFonts.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "platform/scene/Log.h"
#include "platform/ui/UiFontFiles.h"

namespace pp {
namespace {

// Paths are relative to a data folder; `face` counts from 0 inside a collection file and is 0 for
// single-font files.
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
    switch (ResolveUiFont(font)) {
        // ResolveUiFont does not return Interface; the case is here so that the switch names every
        // font.
        case UiFont::Interface:
        case UiFont::Default:
        case UiFont::Russian:
            return {kNoto, kNotoBold, 0};
        case UiFont::Latin:
            return {"fonts/truetype/liberation2/LiberationSans-Regular.ttf",
                    "fonts/truetype/liberation2/LiberationSans-Bold.ttf", 0};
        // The four CJK fonts share one collection per weight and differ only in the face, which
        // selects the regional forms of the characters.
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

// Relative path to full path, with an empty string for a file that was not found. Misses are kept
// too, so a font added while the program runs is not noticed until SetUiFontSearchDirs clears the
// map.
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
        // A list such as "/a::/b" yields an empty item, which is skipped; as a folder it would
        // mean the current directory.
        while (std::getline(ss, item, ':'))
            if (!item.empty()) dirs.emplace_back(item);
    };
    // The user's folder comes first, so its copy of a font wins over the system's.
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
        // The error_code form makes a folder that cannot be read count as a miss instead of
        // throwing.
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

TextRasterizer& Rasterizer() {
    static TextRasterizer rasterizer = nullptr;
    return rasterizer;
}

// Decodes one UTF-8 code point at `i` and moves past it (a bad byte reads as itself).
uint32_t NextCodePoint(std::string_view s, size_t& i) {
    // The lead byte gives the number of bytes to follow, each adding six bits. E3 81 82 starts
    // with 3, then becomes 0xC1 and finally 0x3042, a hiragana letter.
    const auto c = static_cast<unsigned char>(s[i++]);
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    uint32_t cp = extra == 3 ? c & 0x07 : extra == 2 ? c & 0x0F : extra == 1 ? c & 0x1F : c;
    // The size check ends a sequence cut off by the end of the text with the bits read so far.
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
        // Han characters occur in Japanese and Korean texts too, so they are only remembered: kana
        // or Hangul later in the text still decides. Han alone gives the simplified Chinese font.
        if ((cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0x3400 && cp <= 0x4DBF)) han = true;
    }
    return han ? UiFont::ChineseSimplified : UiFont::Default;
}

void SetUiFontSearchDirs(std::vector<std::string> dirs) {
    SearchOverride() = std::move(dirs);
    // Both hits and misses came from the old folders. Clearing the warnings lets a file missing
    // from the new ones be reported again.
    Located().clear();
    Warned().clear();
}

// Stricter than FindUiFontFile: with `bold` it asks for the bold file itself and does not accept
// the regular one in its place.
bool UiFontAvailable(UiFont font, bool bold) {
    const FontFile f = FileOf(font);
    return !Locate(bold ? f.bold : f.regular).empty();
}

UiFontFile FindUiFontFile(UiFont font, bool bold) {
    const FontFile file = FileOf(font);
    const char* relative = bold ? file.bold : file.regular;
    UiFontFile found;
    found.face = file.face;
    found.path = Locate(relative);
    if (found.path.empty() && bold) found.path = Locate(file.regular);  // bold synthesized
    if (found.path.empty()) {
        // insert reports whether the path is new, so each missing file is logged once, although
        // texts may ask for it every frame.
        if (Warned().insert(relative).second)
            Log::Warning("Text: font file {} not found; its texts are not drawn", relative);
        return found;
    }
    // A located path ends in the relative path it was searched by, so a bold request whose result
    // lacks the bold name fell back to the regular file.
    found.synthesizedBold = bold && found.path.find(relative) == std::string::npos;
    return found;
}

void InstallTextRasterizer(TextRasterizer rasterizer) {
    Rasterizer() = rasterizer;
}

InterfaceFontResolver& Resolver() {
    static InterfaceFontResolver resolver = nullptr;
    return resolver;
}

void InstallInterfaceFontResolver(InterfaceFontResolver resolver) {
    Resolver() = resolver;
}

UiFont ResolveUiFont(UiFont font) {
    if (font != UiFont::Interface) return font;
    const UiFont resolved = Resolver() ? Resolver()() : UiFont::Default;
    // A resolver that answers Interface would leave the font undecided, so that answer becomes
    // Default. Callers can rely on a concrete font.
    return resolved == UiFont::Interface ? UiFont::Default : resolved;
}

UiImageRef RenderText(std::string_view text, const TextStyle& style, int pixelSize, int wrapWidth) {
    // Without a rasterizer (a headless run: the font library is never loaded) texts draw nothing,
    // as they do when a font file is missing.
    if (!Rasterizer()) return nullptr;
    TextStyle drawn = style;
    drawn.font = ResolveUiFont(style.font);
    return Rasterizer()(text, drawn, pixelSize, wrapWidth);
}

}  // namespace pp

#pragma once
// The interface's fonts and text rasterizer (SDL2_ttf). Fonts have no glyph fallback, so each
// language (and, for typed free text, each script) gets a font that covers it. Font files are
// the system's (Noto Sans, Noto Sans CJK, Liberation Sans), looked up in the XDG data folders at
// run time; a missing file is logged once and its texts draw nothing.

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"
#include "platform/ui/UiDrawList.h"

namespace pp {

enum class UiFont {
    // The font of the device's language, as the localization table names it when the text is
    // drawn (the default font until a resolver is installed): every label's, unless it says.
    Interface,
    Default,  // Noto Sans: Latin, Greek, Cyrillic
    Latin,    // Liberation Sans (German, Spanish, Portuguese)
    Russian,
    Japanese,
    Korean,
    ChineseSimplified,
    ChineseTraditional,
};

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

// The font of a platform language name ("German", "ChineseSimplified", "Chinese", ...);
// anything unknown uses the default font.
UiFont UiFontForLanguage(std::string_view language);
// The font that covers typed text: CJK scripts get their CJK face, the rest the default font.
UiFont UiFontForText(std::string_view utf8);

struct TextStyle {
    UiFont font = UiFont::Interface;
    bool bold = false;
    Color color{1, 1, 1, 1};
    Color outlineColor{0.1f, 0.08f, 0.16f, 0.9f};
    int outlinePx = 0;  // 0: no outline
    TextAlign align = TextAlign::Center;
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// `text` rendered at `pixelSize` (the font's height in pixels), wrapped at `wrapWidth` pixels
// (0: one line), with its outline baked in. Null when there is no font or nothing to draw.
UiImageRef RenderText(std::string_view text, const TextStyle& style, int pixelSize, int wrapWidth);

// What UiFont::Interface draws with; null restores the default font.
using InterfaceFontResolver = UiFont (*)();
void InstallInterfaceFontResolver(InterfaceFontResolver resolver);
// `font`, with Interface replaced by the font it draws with now.
UiFont ResolveUiFont(UiFont font);

// Whether the font files of `font` are present (tests skip text checks without them).
bool UiFontAvailable(UiFont font, bool bold = false);

// Folders to look for the font files in instead of the XDG data folders; empty restores them.
void SetUiFontSearchDirs(std::vector<std::string> dirs);

}  // namespace pp

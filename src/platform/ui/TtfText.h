#pragma once
// Texts rasterized with SDL2_ttf. Part of the window libraries: installed when they load.

#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/UiFonts.h"

namespace pp {

UiImageRef TtfRenderText(std::string_view text, const TextStyle& style, int pixelSize,
                         int wrapWidth);
// Makes RenderText draw with SDL2_ttf.
void InstallTtfText();
// The characters of `text` (line breaks and spaces aside) that `font` has no glyph for, which
// it would draw as empty boxes; empty when every one is there. Nullopt when the font cannot open.
std::optional<std::u32string> TtfMissingGlyphs(UiFont font, bool bold, std::string_view text);

}  // namespace pp

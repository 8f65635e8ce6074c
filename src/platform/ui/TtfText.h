#pragma once
// Texts rasterized with SDL2_ttf. Part of the window libraries: installed when they load.

#include <string_view>

#include "platform/ui/UiFonts.h"

namespace pp {

UiImageRef TtfRenderText(std::string_view text, const TextStyle& style, int pixelSize,
                         int wrapWidth);
// Makes RenderText draw with SDL2_ttf.
void InstallTtfText();

}  // namespace pp

#pragma once
// Where the font files are, and the seam the text rasterizer plugs into. The rasterizer lives
// with the window libraries, so a run that opens no window never loads the font library.

#include <string>
#include <string_view>

#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiFonts.h"

namespace pp {

struct UiFontFile {
    std::string path;              // empty: not found (warned once)
    int face = 0;                  // index inside a collection file
    bool synthesizedBold = false;  // no bold file: the regular one, emboldened
};

UiFontFile FindUiFontFile(UiFont font, bool bold);

using TextRasterizer = UiImageRef (*)(std::string_view text, const TextStyle& style, int pixelSize,
                                      int wrapWidth);
// RenderText draws through `rasterizer` from now on; null makes every text draw nothing.
void InstallTextRasterizer(TextRasterizer rasterizer);

}  // namespace pp

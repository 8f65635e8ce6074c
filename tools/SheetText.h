#pragma once
// Labels for the contact sheets: stb's easy font drawn into an image through the caller's pixel
// setter, `scale` pixels a font pixel.

#include <cstdio>
#include <string>

#define STB_EASY_FONT_IMPLEMENTATION
#include <stb_easy_font.h>

template <class SetPixel>
void DrawSheetText(int x, int y, const std::string& s, int scale, SetPixel set) {
    static char buffer[60000];
    char text[256];
    std::snprintf(text, sizeof text, "%s", s.c_str());
    const int quads = stb_easy_font_print(0, 0, text, nullptr, buffer, sizeof buffer);
    const float* v = reinterpret_cast<const float*>(buffer);
    for (int q = 0; q < quads; ++q) {
        const float* quad = v + q * 16;  // 4 vertices of x, y, z, colour
        const int qx0 = static_cast<int>(quad[0]), qy0 = static_cast<int>(quad[1]);
        const int qx1 = static_cast<int>(quad[8]), qy1 = static_cast<int>(quad[9]);
        for (int yy = qy0 * scale; yy < qy1 * scale; ++yy)
            for (int xx = qx0 * scale; xx < qx1 * scale; ++xx)
                set(x + xx, y + yy);
    }
}

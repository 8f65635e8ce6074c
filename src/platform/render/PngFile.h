#pragma once
// Writes 8-bit RGBA pixels (rows top to bottom) to a PNG file, for looking at generated content.

#include <cstdint>
#include <string>
#include <vector>

namespace pp {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace pp

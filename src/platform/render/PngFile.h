#pragma once
// Writes 8-bit RGBA pixels (rows top to bottom) to a PNG file, for looking at generated content.

#include <cstdint>
#include <string>
#include <vector>

namespace pp {

// The PNG bytes of the image; empty when the size does not match the pixels.
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba);

// All of the file or none of it (see WriteWholeFile): false with `error` set to why.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error);

}  // namespace pp

#pragma once
// Writes RGBA8 pixels (rows top first) to a PNG file, opaque: screenshots of the window.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace pp {

bool WritePng(const std::filesystem::path& file, int width, int height,
              const std::vector<uint8_t>& rgba);

}  // namespace pp

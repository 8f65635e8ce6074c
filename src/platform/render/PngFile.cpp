#include "platform/render/PngFile.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace pp {

bool WritePng(const std::filesystem::path& file, int width, int height,
              const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4)
        return false;
    std::vector<uint8_t> opaque(rgba.begin(), rgba.begin() + static_cast<long>(width) * height * 4);
    for (size_t i = 3; i < opaque.size(); i += 4)
        opaque[i] = 255;
    return stbi_write_png(file.string().c_str(), width, height, 4, opaque.data(), width * 4) != 0;
}

}  // namespace pp

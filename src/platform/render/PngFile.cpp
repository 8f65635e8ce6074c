/*
 * Encodes RGBA pixels to PNG bytes in memory with stb, then hands the finished bytes to
 * WriteWholeFile. An empty byte vector is the one failure signal between the two steps.
 */
#include "platform/render/PngFile.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include <fmt/format.h>

#include "platform/files/WholeFile.h"

namespace pp {
namespace {

// stb may deliver the image in several pieces, so each is added at the end.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> png;
    // The cast makes the whole product size_t, so large sizes do not overflow int. A longer buffer
    // passes, and its extra bytes are ignored.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4)
        return png;
    // In memory first: stb's own file writer ignores what fwrite and fclose say.
    if (!stbi_write_png_to_func(Append, &png, width, height, 4, rgba.data(), width * 4))
        png.clear();
    return png;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error) {
    const std::vector<uint8_t> png = EncodePng(width, height, rgba);
    if (png.empty()) {
        error = fmt::format("no image to encode ({} x {}, {} bytes of pixels)", width, height,
                            rgba.size());
        return false;
    }
    return WriteWholeFile(path, png, error);
}

}  // namespace pp

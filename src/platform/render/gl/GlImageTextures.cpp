#include "platform/render/gl/GlImageTextures.h"

namespace pp::gl {
namespace {

void Configure(bool mipmaps) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

ImageTextures::ImageTextures(GlCounters& counters) : counters_(counters) {
    glGenTextures(1, &white_);
    ++counters_.objectsCreated;
    glBindTexture(GL_TEXTURE_2D, white_);
    const uint8_t pixel[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    Configure(false);
}

ImageTextures::~ImageTextures() {
    glDeleteTextures(1, &white_);
    for (auto& [image, gpu] : images_)
        glDeleteTextures(1, &gpu.texture);
}

GLuint ImageTextures::Get(const UiImageRef& image, bool mipmaps) {
    if (!image || image->width <= 0 || image->height <= 0 ||
        image->rgba.size() < static_cast<size_t>(image->width) * image->height * 4)
        return white_;
    GpuImage& gpu = images_[image.get()];
    if (gpu.owner.lock() != image) {
        // A new image, or another one at a dead one's address: its pixels go up afresh.
        gpu.owner = image;
        gpu.version = 0;
    }
    if (!gpu.texture) {
        glGenTextures(1, &gpu.texture);
        ++counters_.objectsCreated;
    }
    if (gpu.version != image->version) {
        glBindTexture(GL_TEXTURE_2D, gpu.texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (gpu.width != image->width || gpu.height != image->height) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, image->rgba.data());
            Configure(mipmaps);
            gpu.width = image->width;
            gpu.height = image->height;
            ++counters_.bufferAllocations;
        } else {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image->width, image->height, GL_RGBA,
                            GL_UNSIGNED_BYTE, image->rgba.data());
        }
        if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
        gpu.version = image->version;
    }
    return gpu.texture;
}

void ImageTextures::Sweep() {
    for (auto it = images_.begin(); it != images_.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.texture);
            it = images_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace pp::gl

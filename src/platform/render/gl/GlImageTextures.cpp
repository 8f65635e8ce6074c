/*
 * Keeps one GL texture per CPU image, keyed by the image's address and checked against a weak
 * pointer, since an address can be reused. Get() compares versions and uploads only when they
 * differ, building the mipmap levels on the CPU if asked. Sweep() drops entries whose image has
 * died. The GL context must be current for all of it, the constructor and destructor included.
 */
#include "platform/render/gl/GlImageTextures.h"

#include <algorithm>

namespace pp::gl {
namespace {

// Acts on the texture currently bound. The minifying filter must fit the levels present: a mipmap
// filter on a texture with only level 0 makes it incomplete.
void Configure(bool mipmaps) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// The next smaller level of a mipmap chain: each pixel the mean of (up to) 2 x 2 above it,
// colours weighted by alpha so that clear pixels lend no colour to a glyph's edge.
void HalveInto(const uint8_t* src, int w, int h, std::vector<uint8_t>& out) {
    // Odd sizes round down, so 5 becomes 2 and the last column is left out; a size of 1 stays 1.
    const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
    out.resize(static_cast<size_t>(nw) * nh * 4);
    for (int y = 0; y < nh; ++y)
        for (int x = 0; x < nw; ++x) {
            int sum[4] = {0, 0, 0, 0}, n = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    // The clamp matters when a side is 1 pixel: the same pixel is then read twice
                    // instead of one past the edge.
                    const int sx = std::min(w - 1, x * 2 + dx), sy = std::min(h - 1, y * 2 + dy);
                    const uint8_t* p = src + (static_cast<size_t>(sy) * w + sx) * 4;
                    for (int k = 0; k < 3; ++k)
                        sum[k] += p[k] * p[3];
                    sum[3] += p[3];
                    ++n;
                }
            uint8_t* o = &out[(static_cast<size_t>(y) * nw + x) * 4];
            // One opaque pixel of value 255 among three clear ones keeps its colour at 255, while
            // alpha becomes (255 + 2) / 4 = 64. Four clear pixels have no weight to divide by and
            // give 0.
            for (int k = 0; k < 3; ++k)
                o[k] = static_cast<uint8_t>(sum[3] ? (sum[k] + sum[3] / 2) / sum[3] : 0);
            o[3] = static_cast<uint8_t>((sum[3] + n / 2) / n);
        }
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

// Ask for a given image with the same `mipmaps` each time: the filter and the storage of the
// levels are set up only when the stored size changes.
GLuint ImageTextures::Get(const UiImageRef& image, bool mipmaps) {
    if (!image || image->width <= 0 || image->height <= 0) return white_;
    const int width = image->storedWidth(), height = image->storedHeight();
    if (image->Pixels().size() < static_cast<size_t>(width) * height * 4) return white_;
    GpuImage& gpu = images_[image.get()];
    if (gpu.owner.lock() != image) {
        // A new image, or another one at a dead one's address: its pixels go up afresh.
        gpu.owner = image;
        // The texture and its recorded size stay, so a successor of equal size is written into the
        // existing storage.
        gpu.version = 0;
    }
    if (!gpu.texture) {
        glGenTextures(1, &gpu.texture);
        ++counters_.objectsCreated;
    }
    if (gpu.version != image->version) {
        glBindTexture(GL_TEXTURE_2D, gpu.texture);
        // Rows are tightly packed; a larger alignment left by other code would misread some
        // widths.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // A new entry records 0 x 0, so its first upload allocates storage.
        const bool resized = gpu.width != width || gpu.height != height;
        Upload(image->rgba.data(), width, height, 0, resized);
        if (mipmaps) {
            // Made here rather than by glGenerateMipmap: software GL compiles a shader for
            // that on first use, a tenth of a second in the first frame with a label.
            const uint8_t* above = image->rgba.data();
            int w = width, h = height;
            // Goes down to 1 x 1, as a mipmap filter needs the full chain: 6 x 3, then 3 x 1, then
            // 1 x 1.
            for (int level = 1; w > 1 || h > 1; ++level) {
                // Two buffers take turns because each level is read while the next is written.
                // Level 1 fills mipA_ from the image, level 2 fills mipB_ from mipA_, and so on.
                std::vector<uint8_t>& out = level % 2 ? mipA_ : mipB_;
                HalveInto(above, w, h, out);
                w = std::max(1, w / 2), h = std::max(1, h / 2);
                Upload(out.data(), w, h, level, resized);
                above = out.data();
            }
        }
        if (resized) {
            Configure(mipmaps);
            gpu.width = width;
            gpu.height = height;
            ++counters_.bufferAllocations;
        }
        gpu.version = image->version;
    }
    return gpu.texture;
}

// Works on the bound texture. Without `allocate` the level must already have storage of this size.
void ImageTextures::Upload(const uint8_t* rgba, int width, int height, int level, bool allocate) {
    if (allocate)
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     rgba);
    else
        glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

// Until this runs, a dead image's texture stays allocated, unless a new image at the same address
// takes it over.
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

#pragma once
// GPU textures of CPU images (interface pictures, texts in the world), shared by the passes
// that draw them. An image is uploaded once and again only when its `version` changes, into the
// same texture; the texture goes when the image dies (Sweep).

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/GlCounters.h"
#include "platform/ui/UiDrawList.h"

namespace pp::gl {

class ImageTextures {
  public:
    explicit ImageTextures(GlCounters& counters);
    ~ImageTextures();
    ImageTextures(const ImageTextures&) = delete;
    ImageTextures& operator=(const ImageTextures&) = delete;

    // The texture showing `image`, the white one for no image or an empty one. With `mipmaps`
    // the texture keeps a mipmap chain, for images drawn much smaller than their pixels (a label
    // far down the track).
    GLuint Get(const UiImageRef& image, bool mipmaps = false);
    GLuint white() const { return white_; }
    void Sweep();  // frees the textures of images that no longer exist

  private:
    struct GpuImage {
        GLuint texture = 0;
        int width = 0, height = 0;
        uint64_t version = 0;
        std::weak_ptr<UiImage> owner;
    };
    // One level into the bound texture: new storage when `allocate`, else over the old.
    static void Upload(const uint8_t* rgba, int width, int height, int level, bool allocate);

    GlCounters& counters_;
    GLuint white_ = 0;
    std::vector<uint8_t> mipA_, mipB_;  // scratch of the mipmap chain, kept between uploads
    std::unordered_map<const UiImage*, GpuImage> images_;
};

}  // namespace pp::gl

/*
 * Renders a clip's samples on the first request and keeps them for later calls.
 */
#include "platform/audio/AudioClip.h"

namespace pp {

const std::vector<float>& AudioClip::Samples() const {
    if (render) {
        samples = render();
        // Cleared so that an empty result is not rendered again.
        render = nullptr;
    }
    return samples;
}

AudioClipRef MakeClip(std::string name, float lengthSeconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->length = lengthSeconds;
    return clip;
}

}  // namespace pp

#pragma once
// A sound effect: mono samples at a rate. Synthesized clips know their name and length at once
// and make their samples on first use, so a run that never plays them (headless, tests) never
// pays for them.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pp {

struct AudioClip {
    std::string name;
    float length = 0;  // seconds at pitch 1
    int sampleRate = 0;
    // Mono, -1..1; may be empty. Filled once from `render` by Samples(), hence mutable: a
    // shared clip stays the same sound whoever renders it first.
    mutable std::vector<float> samples;
    mutable std::function<std::vector<float>()> render;

    // The samples, made first if they are still to come.
    const std::vector<float>& Samples() const;
};

// Clips are shared, read-only data; a null ref is "no clip".
using AudioClipRef = std::shared_ptr<const AudioClip>;

AudioClipRef MakeClip(std::string name, float lengthSeconds);

}  // namespace pp

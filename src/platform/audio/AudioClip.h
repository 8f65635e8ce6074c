#pragma once
// A sound effect: mono samples at a rate, or just a name and a length until they are synthesized.

#include <memory>
#include <string>
#include <vector>

namespace pp {

struct AudioClip {
    std::string name;
    float length = 0;  // seconds at pitch 1
    int sampleRate = 0;
    std::vector<float> samples;  // mono, -1..1; may be empty
};

// Clips are shared, read-only data; a null ref is "no clip".
using AudioClipRef = std::shared_ptr<const AudioClip>;

AudioClipRef MakeClip(std::string name, float lengthSeconds);

}  // namespace pp

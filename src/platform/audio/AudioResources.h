#pragma once
// Clips by resource path ("Sounds/gemCollect"), registered by the content code that makes them.

#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace pp {

class AudioResources {
  public:
    // Replaces whatever the path held.
    static void Add(std::string path, AudioClipRef clip);
    // The clip at `path`; null (and a warning) when there is none.
    static AudioClipRef Load(std::string_view path);
    static bool Has(std::string_view path);
    static void Clear();
};

}  // namespace pp

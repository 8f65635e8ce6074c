/*
 * Keeps one process-wide table from path to shared clip, which Add fills and Load and Has search.
 */
#include "platform/audio/AudioResources.h"

#include <map>

#include "platform/scene/Log.h"

namespace pp {
namespace {
// std::less<> lets find take a string_view without building a string.
std::map<std::string, AudioClipRef, std::less<>>& Clips() {
    static std::map<std::string, AudioClipRef, std::less<>> clips;
    return clips;
}
}  // namespace

void AudioResources::Add(std::string path, AudioClipRef clip) {
    Clips()[std::move(path)] = std::move(clip);
}

AudioClipRef AudioResources::Load(std::string_view path) {
    auto it = Clips().find(path);
    if (it != Clips().end()) return it->second;
    Log::Warning("No sound at the resource path \"{}\"", path);
    return nullptr;
}

bool AudioResources::Has(std::string_view path) {
    return Clips().find(path) != Clips().end();
}

// Clips held elsewhere live on, since the table drops only its own references.
void AudioResources::Clear() {
    Clips().clear();
}

}  // namespace pp

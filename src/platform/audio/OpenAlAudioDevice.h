#pragma once
// Sound through OpenAL Soft: each voice is an OpenAL source playing the clip's buffer. Buffers are
// made once per clip and dropped when the clip is gone; sources are reused once they stop.

#include <memory>
#include <string>

#include "platform/audio/AudioDevice.h"

namespace pp {

class OpenAlAudioDevice final : public AudioDevice {
  public:
    // Opens the named output (empty: the system's default); null, with `error` set, when it
    // cannot.
    static std::unique_ptr<OpenAlAudioDevice> Open(const std::string& deviceName,
                                                   std::string& error);
    ~OpenAlAudioDevice() override;
    OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
    OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

    VoiceId Play(const VoiceParams& params) override;
    bool IsPlaying(VoiceId voice) const override;
    void Stop(VoiceId voice) override;
    void Preload(const AudioClipRef& clip) override;

    // Where positional voices are heard from; by default the origin, looking down +z, +y up
    // (the way the game camera looks along the track).
    void SetListener(Vec3 position, Vec3 forward, Vec3 up);

    const std::string& name() const;
    size_t BufferCount() const;  // clips held as buffers
    size_t SourceCount() const;  // sources made so far (they are reused, never freed early)

  private:
    struct Impl;
    explicit OpenAlAudioDevice(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace pp

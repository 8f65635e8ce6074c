/*
 * Plays voices through OpenAL, pairing each voice id with a source from a reused pool and each
 * clip with a cached 16-bit buffer. Play first reclaims ended voices and orphaned buffers, then
 * gets a buffer and a source, sets the source up and starts it. IsPlaying and Stop look the id up
 * again, so an id whose voice was reclaimed counts as ended. Public methods make this device's
 * context current before they issue source, buffer or listener calls, because those act on
 * whichever context is current.
 */
#include "platform/audio/OpenAlAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/scene/Log.h"

namespace pp {
namespace {

// A positional voice is at full volume within this distance of the listener (the camera sits
// about this far from the character).
constexpr float kReferenceDistance = 4;

// The game's frame has +z forward with x right and y up; OpenAL's has +z toward the listener.
void ToAl(Vec3 v, ALfloat out[3]) {
    // Negating z turns the game's forward (0, 0, 1) into (0, 0, -1), the way an OpenAL listener
    // faces by default.
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

// Clamps before scaling, since 1.5 would become 49151 and not fit in 16 bits; 1 maps to 32767 and
// -1 to -32767.
std::vector<int16_t> ToPcm16(const std::vector<float>& samples) {
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    return pcm;
}

}  // namespace

struct OpenAlAudioDevice::Impl {
    struct Voice {
        VoiceId id = 0;
        ALuint source = 0;
        AudioClipRef clip;  // keeps the buffer's clip alive while it plays
    };
    struct Buffer {
        // Weak, so the cache can notice that a clip has died without keeping it alive.
        std::weak_ptr<const AudioClip> clip;
        ALuint buffer = 0;
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::string name;
    // Few at a time (the sound pool's size); a vector keeps a play free of allocation once warm.
    std::vector<Voice> voices;
    // Holds busy and idle sources alike, for the destructor to delete; freeSources lists the idle
    // ones.
    std::vector<ALuint> sources;
    std::vector<ALuint> freeSources;
    std::unordered_map<const AudioClip*, Buffer> buffers;
    Vec3 listener{};
    bool warnedOutOfSources = false;

    // Calls act on the current context; keep ours current even if another device was opened.
    void MakeCurrent() const {
        if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }

    Voice* FindVoice(VoiceId id) {
        for (Voice& v : voices)
            if (v.id == id) return &v;
        return nullptr;
    }

    // Fills the gap with the last voice, so the order changes and a pointer from FindVoice must
    // not be used afterwards.
    void RemoveVoice(size_t i) {
        voices[i] = std::move(voices.back());
        voices.pop_back();
    }

    bool Finished(ALuint source) const {
        // Starts as stopped, so a failed query counts as finished.
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        return state != AL_PLAYING && state != AL_PAUSED;
    }

    void Release(ALuint source) {
        alSourceStop(source);
        // Detaching matters because OpenAL refuses to delete a buffer that is still attached to a
        // source.
        alSourcei(source, AL_BUFFER, 0);
        freeSources.push_back(source);
    }

    // Voices that have ended give their sources back; buffers of clips no one holds are freed.
    void Reclaim() {
        for (size_t i = 0; i < voices.size();) {
            if (Finished(voices[i].source)) {
                Release(voices[i].source);
                // The index stays put, because slot i now holds a voice not yet checked.
                RemoveVoice(i);
            } else {
                ++i;
            }
        }
        // Runs after the voices, which hold their clips: a clip whose last owner was an ended
        // voice expires in the loop above, and its detached buffer can go here.
        for (auto it = buffers.begin(); it != buffers.end();) {
            if (it->second.clip.expired()) {
                alDeleteBuffers(1, &it->second.buffer);
                it = buffers.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Returns the cached buffer, or renders, converts and uploads the clip. 0 means there are no
    // samples or the upload failed; that result is not cached, so the next call tries again.
    ALuint BufferFor(const AudioClipRef& clip) {
        auto it = buffers.find(clip.get());
        if (it != buffers.end()) {
            if (it->second.clip.lock() == clip) return it->second.buffer;
            alDeleteBuffers(1, &it->second.buffer);  // a new clip at a freed clip's address
            buffers.erase(it);
        }
        if (clip->sampleRate <= 0 || clip->Samples().empty()) return 0;
        ALuint buffer = 0;
        // Clears any older error, so the check below reports on this step alone.
        alGetError();
        alGenBuffers(1, &buffer);
        if (alGetError() != AL_NO_ERROR) return 0;
        const std::vector<int16_t> pcm = ToPcm16(clip->Samples());
        alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(),
                     static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip->sampleRate);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            Log::Warning("Sound \"{}\" could not be loaded into the audio output", clip->name);
            return 0;
        }
        buffers[clip.get()] = {clip, buffer};
        return buffer;
    }

    // Reuses an idle source before generating a new one; returns 0 when OpenAL can give no more.
    ALuint TakeSource() {
        if (!freeSources.empty()) {
            const ALuint source = freeSources.back();
            freeSources.pop_back();
            return source;
        }
        ALuint source = 0;
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) {
            if (!warnedOutOfSources)
                Log::Warning("The audio output has no more voices ({} playing); sounds are skipped",
                             voices.size());
            warnedOutOfSources = true;
            return 0;
        }
        alSourcef(source, AL_REFERENCE_DISTANCE, kReferenceDistance);
        sources.push_back(source);
        return source;
    }
};

OpenAlAudioDevice::OpenAlAudioDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::Open(const std::string& deviceName,
                                                           std::string& error) {
    ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (!device) {
        error = deviceName.empty() ? "no sound output could be opened"
                                   : "the sound output \"" + deviceName + "\" could not be opened";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        // The context has to go before its device can be closed.
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        error = "the sound output has no usable mixer";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->device = device;
    impl->context = context;
    if (const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER)) impl->name = name;
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    auto out = std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(std::move(impl)));
    // Gives the listener a known pose, so positional voices work before the caller sets one.
    out->SetListener({}, Vec3::Forward(), Vec3::Up());
    return out;
}

OpenAlAudioDevice::~OpenAlAudioDevice() {
    // Remembered so that another device's context can be made current again at the end.
    ALCcontext* previous = alcGetCurrentContext();
    impl_->MakeCurrent();
    for (ALuint source : impl_->sources)
        alSourceStop(source);
    // Sources go before buffers, which cannot be deleted while a source uses them.
    if (!impl_->sources.empty())
        alDeleteSources(static_cast<ALsizei>(impl_->sources.size()), impl_->sources.data());
    for (auto& [clip, buffer] : impl_->buffers)
        alDeleteBuffers(1, &buffer.buffer);
    // A context must not be current when it is destroyed.
    alcMakeContextCurrent(previous == impl_->context ? nullptr : previous);
    alcDestroyContext(impl_->context);
    alcCloseDevice(impl_->device);
}

// Returns a fresh id even when nothing can play. Such an id has no entry in voices, so IsPlaying
// gives false and Stop ignores it. Writing the test as !(pitch > 0) also turns away NaN.
VoiceId OpenAlAudioDevice::Play(const VoiceParams& params) {
    const VoiceId id = NewVoiceId();
    Impl& d = *impl_;
    d.MakeCurrent();
    d.Reclaim();
    const AudioClipRef& clip = params.clip;
    // Nothing to hear: the voice has ended before it began.
    if (!clip || clip->sampleRate <= 0 || !(params.pitch > 0)) return id;

    const ALuint buffer = d.BufferFor(clip);
    if (!buffer) return id;
    const ALuint source = d.TakeSource();
    if (!source) return id;

    // A reused source keeps its last voice's settings, so each one that varies by voice is set
    // again.
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(source, AL_GAIN, std::max(0.0f, params.volume));
    alSourcef(source, AL_PITCH, params.pitch);
    alSourcei(source, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
    const float blend = std::clamp(params.spatialBlend, 0.0f, 1.0f);
    ALfloat position[3] = {0, 0, 0};
    // With the listener at x = 2, the voice at x = 10 and a blend of 0.25, the source is placed at
    // x = 4.
    if (blend > 0) {
        // Part way between the listener (flat) and the voice's place (fully positional).
        ToAl(d.listener + (params.position - d.listener) * blend, position);
        alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
    } else {
        // Relative at position zero puts the sound on the listener, so it stays flat wherever the
        // listener moves.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    }
    alSourcefv(source, AL_POSITION, position);
    alSourcePlay(source);
    d.voices.push_back({id, source, clip});
    return id;
}

bool OpenAlAudioDevice::IsPlaying(VoiceId voice) const {
    const Impl::Voice* v = impl_->FindVoice(voice);
    if (!v) return false;
    impl_->MakeCurrent();
    return !impl_->Finished(v->source);
}

void OpenAlAudioDevice::Stop(VoiceId voice) {
    Impl::Voice* v = impl_->FindVoice(voice);
    if (!v) return;
    impl_->MakeCurrent();
    impl_->Release(v->source);
    // Release leaves the voices vector alone, so v still gives a valid index.
    impl_->RemoveVoice(static_cast<size_t>(v - impl_->voices.data()));
}

// Fills the same cache that Play reads. The entry lasts only while the clip is held somewhere;
// otherwise the next Play drops it.
void OpenAlAudioDevice::Preload(const AudioClipRef& clip) {
    if (!clip) return;
    impl_->MakeCurrent();
    impl_->BufferFor(clip);
}

void OpenAlAudioDevice::SetListener(Vec3 position, Vec3 forward, Vec3 up) {
    impl_->MakeCurrent();
    // Kept for Play to blend from; voices already started keep the position they were given.
    impl_->listener = position;
    ALfloat p[3];
    ToAl(position, p);
    ALfloat orientation[6];
    ToAl(forward, orientation);
    ToAl(up, orientation + 3);
    alListenerfv(AL_POSITION, p);
    alListenerfv(AL_ORIENTATION, orientation);
}

const std::string& OpenAlAudioDevice::name() const {
    return impl_->name;
}

// Includes buffers whose clips have died since the last Reclaim.
size_t OpenAlAudioDevice::BufferCount() const {
    return impl_->buffers.size();
}

// Counts idle sources too, so it does not fall while the device lives.
size_t OpenAlAudioDevice::SourceCount() const {
    return impl_->sources.size();
}

}  // namespace pp

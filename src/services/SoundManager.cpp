#include "services/SoundManager.h"

#include <algorithm>

#include "core/SaveKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace pp {

void SoundManager::Initialize() {
    gameSoundData_ = GameSoundData::Load(GameSoundData::RESOURCE_PATH);
    // Made and handed to the output now, at the scene load, not at a clip's first play.
    AudioDevice& output = Audio::Device();
    for (const AudioClipRef& clip : gameSoundData_.AllClips())
        output.Preload(clip);
    SetSoundActive(Saved::Get(SaveKeys::SoundActive) != 0);
}

void SoundManager::SetSoundActive(bool active) {
    soundActive_ = active;
    Saved::Set(SaveKeys::SoundActive, active ? 1 : 0);
    // Off means silent at once: an effect still ringing (the victory tune) is cut too.
    if (!active)
        for (const Handle<AudioSource>& source : audioSource_)
            if (AudioSource* s = source.Get(); s && s->isPlaying()) s->Stop();
}

void SoundManager::ChangeSoundValue() {
    SetSoundActive(!soundActive_);
}

void SoundManager::DropStalePool() {
    // The pool lives on objects of one engine; a new engine (or a destroyed holder) starts over.
    if (!parent_) {
        audioSource_.clear();
        index_ = 0;
        return;
    }
    std::erase_if(audioSource_, [](const Handle<AudioSource>& s) { return !s; });
    if (index_ >= static_cast<int>(audioSource_.size())) index_ = 0;
}

Transform* SoundManager::CreateParent() {
    if (GameObject* parent = parent_.Get()) return &parent->transform();
    Engine& engine = Engine::Current();
    GameObject* parent = engine.CreateGameObject("AudioSources");
    engine.DontDestroyOnLoad(parent);
    parent_ = parent;
    return &parent->transform();
}

AudioSource* SoundManager::AddSource() {
    Transform* parent = CreateParent();
    GameObject* go = Engine::Current().CreateGameObject("Source", parent);
    // Woken only once set up, so it never plays on creation.
    go->SetActive(false);
    auto* source = go->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->loop = false;
    go->SetActive(true);
    audioSource_.emplace_back(source);
    return source;
}

void SoundManager::PlaySfx(const AudioClipRef& clip, float volume, float pitch, bool isSpatial,
                           Vec3 position) {
    if (!soundActive_) return;
    if (!Engine::HasCurrent()) return;
    DropStalePool();

    AudioSource* source = audioSource_.empty() ? AddSource() : audioSource_[index_].Get();
    int counter = 1;
    while (source->isPlaying()) {
        const int size = static_cast<int>(audioSource_.size());
        index_ = (index_ + 1) % size;
        source = counter < size ? audioSource_[index_].Get() : AddSource();
        ++counter;
    }

    source->transform().SetPosition(position);
    source->clip = clip;
    source->volume = volume;
    source->pitch = pitch;
    source->spatialBlend = isSpatial ? 1.0f : 0.0f;
    source->Play();
}

size_t SoundManager::PoolSize() {
    DropStalePool();
    return audioSource_.size();
}

void SoundManager::Reset() {
    parent_.Reset();
    audioSource_.clear();
    index_ = 0;
    gameSoundData_ = pp::GameSoundData{};
    soundActive_ = false;
}

}  // namespace pp

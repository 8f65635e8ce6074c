#include "services/SoundManager.h"

#include <algorithm>

#include "core/SaveKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace pp {

void SoundManager::Initialize() {
    s_GameSoundData = GameSoundData::Load(GameSoundData::RESOURCE_PATH);
    // Made and handed to the output now, at the scene load, not at a clip's first play.
    AudioDevice& output = Audio::Device();
    for (const AudioClipRef& clip : s_GameSoundData.AllClips())
        output.Preload(clip);
    SetSoundActive(Saved::Get(SaveKeys::SoundActive) != 0);
}

void SoundManager::SetSoundActive(bool active) {
    s_SoundActive = active;
    Saved::Set(SaveKeys::SoundActive, active ? 1 : 0);
}

void SoundManager::ChangeSoundValue() {
    SetSoundActive(!s_SoundActive);
}

void SoundManager::DropStalePool() {
    // The pool lives on objects of one engine; a new engine (or a destroyed holder) starts over.
    if (!m_Parent) {
        m_AudioSource.clear();
        m_Index = 0;
        return;
    }
    std::erase_if(m_AudioSource, [](const Handle<AudioSource>& s) { return !s; });
    if (m_Index >= static_cast<int>(m_AudioSource.size())) m_Index = 0;
}

Transform* SoundManager::CreateParent() {
    if (GameObject* parent = m_Parent.Get()) return &parent->transform();
    Engine& engine = Engine::Current();
    GameObject* parent = engine.CreateGameObject("AudioSources");
    engine.DontDestroyOnLoad(parent);
    m_Parent = parent;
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
    m_AudioSource.emplace_back(source);
    return source;
}

void SoundManager::PlaySfx(const AudioClipRef& clip, float volume, float pitch, bool isSpatial,
                           Vec3 position) {
    if (!s_SoundActive) return;
    if (!Engine::HasCurrent()) return;
    DropStalePool();

    AudioSource* source = m_AudioSource.empty() ? AddSource() : m_AudioSource[m_Index].Get();
    int counter = 1;
    while (source->isPlaying()) {
        const int size = static_cast<int>(m_AudioSource.size());
        m_Index = (m_Index + 1) % size;
        source = counter < size ? m_AudioSource[m_Index].Get() : AddSource();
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
    return m_AudioSource.size();
}

void SoundManager::Reset() {
    m_Parent.Reset();
    m_AudioSource.clear();
    m_Index = 0;
    s_GameSoundData = pp::GameSoundData{};
    s_SoundActive = false;
}

}  // namespace pp

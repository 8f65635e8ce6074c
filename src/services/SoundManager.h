#pragma once
// Plays the game's one-shot effects from a pool of audio sources that grows only when every
// source is busy. Class-wide: the pool and the switch live for the whole run.

#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/math/Math.h"
#include "platform/scene/Handle.h"
#include "services/GameSoundData.h"

namespace pp {

class AudioSource;
class GameObject;
class Transform;

class SoundManager {
  public:
    // At every scene load: reloads the sound asset and re-reads the switch (default on).
    static void Initialize();

    static void PlaySfx(const AudioClipRef& clip, float volume = 1, float pitch = 1,
                        bool isSpatial = false, Vec3 position = {});
    static void ChangeSoundValue();

    static const pp::GameSoundData& GameSoundData() { return gameSoundData_; }
    static bool SoundActive() { return soundActive_; }
    // Also stores the switch under "SoundActive" as 1 or 0; switching off stops what plays.
    static void SetSoundActive(bool active);

    // Pool inspection and reset, for tests.
    static size_t PoolSize();
    static void Reset();

  private:
    static Transform* CreateParent();
    static AudioSource* AddSource();
    static void DropStalePool();

    static inline Handle<GameObject> parent_;
    static inline std::vector<Handle<AudioSource>> audioSource_;
    static inline int index_ = 0;
    static inline pp::GameSoundData gameSoundData_;
    static inline bool soundActive_ = false;
};

}  // namespace pp

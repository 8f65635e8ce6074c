#pragma once
// The gems won in the level, counted up from 0 on the end screen with a ticking gem sound that
// rises in pitch over the first ticks. It counts on every gain of the wallet that finds it shown
// (a chest's gems), and each time it is shown, a fixed 0.3 s of real time later.

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/ObjectPtr.h"
#include "platform/tween/TweenHandle.h"

namespace pp {

class GemsManager;
class Text;

class TotalGemsObtainedDisplayer : public Cloneable<TotalGemsObtainedDisplayer> {
  public:
    static constexpr float kDelaySeconds = 0.3f;
    static constexpr float kCountSeconds = 1.5f;
    static constexpr float kFirstPitch = 1;
    static constexpr float kLastPitch = 3;

    ObjectPtr<Text> text;
    float sfxTimer = 0.075f;  // seconds between two ticks

    void OnGemsGained();

    // Ticks played so far in this scene, and the time since the last one (neither is reset
    // between count-ups, so a second count starts at the pitch where the first ended).
    int sfxLoops() const { return sfxLoops_; }
    float currentTimer() const { return currentTimer_; }
    // The pitch of tick number `loop` (from 0) at `sfxTimer` seconds a tick.
    static float TickPitch(int loop, float sfxTimer);

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    GemsManager* Gems();
    void CountLater();
    void CountUp();
    void Tick();
    Handle<GemsManager> gems_;
    float currentTimer_ = 0;
    int sfxLoops_ = 0;
    bool levelPlayed_ = false;  // a run of this scene started
    TweenHandle counting_;
};

class Transform;

// A gem and the count beside it, centred at `y` canvas units down `parent`, with its displayer
// on a "LevelGems" object.
TotalGemsObtainedDisplayer* BuildLevelGemsRow(Transform* parent, float y);

}  // namespace pp

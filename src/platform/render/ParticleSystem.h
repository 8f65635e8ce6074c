#pragma once
// A CPU particle effect: bursts and a steady rate of camera-facing quads that fly, fade and die.
// Play() starts (or restarts) it, Stop() ends the emission and lets live particles finish,
// Clear() removes them at once. With `playOnAwake` the effect starts by itself whenever its object
// is shown (idle effects, and bursts an obstacle shows when it is smashed). The simulation runs on
// the render backend's frame; headless runs keep only the play state, which is what game logic
// reads.

#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace pp {

struct ParticleBurst {
    float time = 0;  // seconds after Play
    int count = 10;
};

struct Particle {
    Vec3 position{}, velocity{};
    Color color{1, 1, 1, 1};
    float size = 0.1f, age = 0, lifetime = 1;
};

class ParticleSystem : public Cloneable<ParticleSystem> {
  public:
    // --- definition (defaults make a small white puff) ---
    float duration = 1.0f;  // emission time after Play
    bool loop = false;
    float rate = 0;  // particles per second while emitting
    std::vector<ParticleBurst> bursts{{0, 12}};
    float startLifetime = 0.8f;
    float startSpeed = 2.0f;
    float startSize = 0.12f;
    float spread = 1.0f;  // 0: straight along `direction`, 1: every direction
    Vec3 direction{0, 1, 0};
    // Particles start anywhere in this box (half sizes, world axes) around the object, but no
    // nearer the line through it along `direction` than `clearRadius`: streaks that frame a
    // view without crossing its middle.
    Vec3 emitBox{};
    float clearRadius = 0;
    // Drawn stretched along the velocity, as long as `stretch` seconds of travel (0: round).
    float stretch = 0;
    Vec3 gravity{0, -4, 0};
    std::vector<Color> colors{{1, 1, 1, 1}};  // each particle takes one at random
    int maxParticles = 256;
    bool playOnAwake = false;  // Play() every time the object becomes active

    void Play();
    void Stop();
    void Clear();
    // Emitting, or still showing particles.
    bool isPlaying() const { return playing_ || !particles_.empty(); }
    bool isEmitting() const { return playing_; }

    // Advances the emission and the particles (the render backend calls it once per frame).
    void Simulate(float dt);
    const std::vector<Particle>& particles() const { return particles_; }

  protected:
    void OnEnable() override {
        if (playOnAwake) Play();
    }

  private:
    bool playing_ = false;
    float time_ = 0;
    float rateCarry_ = 0;
    size_t nextBurst_ = 0;
    uint32_t seed_ = 0x9e3779b9u;
    std::vector<Particle> particles_;
    void Emit(int count);
    Vec3 StartOffset();
};

}  // namespace pp

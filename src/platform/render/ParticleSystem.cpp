/*
 * Runs one particle effect on the CPU. Simulate first adds particles for the step, from timed
 * bursts and a steady rate, through Emit, which asks StartOffset for each starting point. It then
 * ages, moves and removes the live ones. Play only rewinds the clock, the carry and the burst
 * index, so particles still flying carry on through a restart. The generator's state is not
 * rewound, so replays differ.
 */
#include "platform/render/ParticleSystem.h"

#include <cmath>

#include "platform/scene/Transform.h"

namespace pp {
namespace {

// A private generator: effects never draw from the game's shared, level-seeded one.
float NextUnit(uint32_t& s) {
    // A zero state would stay zero for good, so the seed must be non-zero. Just the low 24 bits
    // are used: a float holds them exactly and the result stays below 1.
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return static_cast<float>(s & 0xffffff) / static_cast<float>(0x1000000);
}

}  // namespace

void ParticleSystem::Play() {
    playing_ = true;
    time_ = 0;
    rateCarry_ = 0;
    nextBurst_ = 0;
}

void ParticleSystem::Stop() {
    playing_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

Vec3 ParticleSystem::StartOffset() {
    if (emitBox.x <= 0 && emitBox.y <= 0 && emitBox.z <= 0) return {};
    const Vec3 axis = direction.Normalized();
    Vec3 offset{};
    // A few tries for a point clear of the axis; a box that has none keeps the last one.
    for (int attempt = 0; attempt < 8; ++attempt) {
        offset = {(NextUnit(seed_) * 2 - 1) * emitBox.x, (NextUnit(seed_) * 2 - 1) * emitBox.y,
                  (NextUnit(seed_) * 2 - 1) * emitBox.z};
        // Taking away the part along the axis leaves the offset's distance from the line through
        // the object.
        const Vec3 across = offset - axis * offset.Dot(axis);
        if (across.Length() >= clearRadius) break;
    }
    return offset;
}

void ParticleSystem::Emit(int count) {
    const Vec3 origin = gameObject() ? transform().position() : Vec3{};
    // An orthonormal frame whose third axis is the emission direction.
    const Vec3 axis = direction.Normalized();
    // The helper must not be nearly parallel to the axis, or the cross product would vanish. For
    // direction (0, 1, 0) it is z, giving side (1, 0, 0) and lift (0, 0, 1).
    const Vec3 helper = std::fabs(axis.z) < 0.9f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    const Vec3 side = axis.Cross(helper).Normalized();
    const Vec3 lift = side.Cross(axis);
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        const float u = NextUnit(seed_) * 2 - 1, a = NextUnit(seed_) * 6.2831853f;
        // With u in [-1, 1), spread 1 gives cosLift = u, even over the sphere; spread 0.5 gives 0
        // to 1, a half sphere.
        const float cosLift = 1 - spread * (1 - u);  // from the axis (spread 0) to a full sphere
        const float s = std::sqrt(std::max(0.0f, 1 - cosLift * cosLift));
        Particle p;
        p.position = origin + StartOffset();
        p.velocity =
            (side * (s * std::cos(a)) + axis * cosLift + lift * (s * std::sin(a))) * startSpeed;
        p.color =
            colors.empty()
                ? Color{1, 1, 1, 1}
                : colors[static_cast<size_t>(NextUnit(seed_) * colors.size()) % colors.size()];
        p.size = startSize;
        p.lifetime = startLifetime;
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (playing_) {
        const float before = time_;
        time_ += dt;
        // Bursts are taken in list order, so they must be sorted by time: a late one at the front
        // holds back those after it.
        while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= time_) {
            if (bursts[nextBurst_].time >= before || nextBurst_ == 0 || before == 0)
                Emit(bursts[nextBurst_].count);
            ++nextBurst_;
        }
        rateCarry_ += rate * dt;
        // The fraction is carried between frames: at rate 10 and dt 0.016 each adds 0.16, so the
        // seventh reaches 1.12, emits one and keeps 0.12.
        const int n = static_cast<int>(rateCarry_);
        rateCarry_ -= static_cast<float>(n);
        Emit(n);
        if (time_ >= duration) {
            if (loop) {
                time_ = 0;
                nextBurst_ = 0;
            } else {
                playing_ = false;
            }
        }
    }
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and i stays put, so the moved one is still updated
            // in this step. The order of particles is not kept.
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
}

}  // namespace pp

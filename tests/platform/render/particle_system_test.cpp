/*
 * Checks where particles are born and how they set off, without letting time pass. Emitter makes a
 * system with a single burst of 40 and no gravity, each test adjusts its shape and direction, and
 * Burst then plays it and simulates zero seconds. Settings must therefore be in place before Burst
 * is called.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace pp::testing {
namespace {

class ParticleSystemTest : public ::testing::Test {
  protected:
    ParticleSystem* Emitter(Vec3 at = {}) {
        GameObject* go = engine.CreateGameObject("Emitter");
        go->transform().SetPosition(at);
        auto* system = go->AddComponent<ParticleSystem>();
        system->gravity = {};
        system->bursts = {{0, 40}};
        return system;
    }
    // One burst, then no movement: the particles sit where they were born.
    static void Burst(ParticleSystem* system) {
        system->Play();
        system->Simulate(0);
    }

    Engine engine;
};

TEST_F(ParticleSystemTest, WithoutSpreadEveryParticleFliesAlongItsDirection) {
    struct Case {
        Vec3 direction;
        Vec3 velocity;
    };
    const Case cases[] = {
        {{0, 1, 0}, {0, 3, 0}},    // the default, straight up
        {{0, 0, -2}, {0, 0, -3}},  // toward a camera that looks along +z
        {{1, 0, 0}, {3, 0, 0}},
    };
    for (const Case& c : cases) {
        ParticleSystem* system = Emitter({1, 2, 3});
        system->spread = 0;
        system->startSpeed = 3;
        system->direction = c.direction;
        Burst(system);
        ASSERT_EQ(system->particles().size(), 40u);
        for (const Particle& p : system->particles()) {
            EXPECT_NEAR(p.velocity.x, c.velocity.x, 1e-5f);
            EXPECT_NEAR(p.velocity.y, c.velocity.y, 1e-5f);
            EXPECT_NEAR(p.velocity.z, c.velocity.z, 1e-5f);
            // No box: born on the object.
            EXPECT_EQ(p.position.x, 1);
            EXPECT_EQ(p.position.y, 2);
            EXPECT_EQ(p.position.z, 3);
        }
    }
}

TEST_F(ParticleSystemTest, ABoxWithAClearRadiusKeepsTheMiddleOfTheViewFree) {
    ParticleSystem* system = Emitter({0, 2, 10});
    system->direction = {0, 0, -1};
    system->emitBox = {3, 2, 5};
    system->clearRadius = 1.5f;
    Burst(system);
    ASSERT_EQ(system->particles().size(), 40u);
    for (const Particle& p : system->particles()) {
        // The box reaches emitBox to either side of the object, so x may lie from -3 to 3 around
        // it.
        const Vec3 d = p.position - Vec3{0, 2, 10};
        EXPECT_LE(std::fabs(d.x), 3.0f);
        EXPECT_LE(std::fabs(d.y), 2.0f);
        EXPECT_LE(std::fabs(d.z), 5.0f);
        // The particles fly along z, so the distance from the axis uses x and y alone. A particle
        // at x 1 and y 1 is about 1.41 away and would fail.
        EXPECT_GE(std::hypot(d.x, d.y), 1.5f) << "across the axis, clear of the middle";
    }
}

TEST_F(ParticleSystemTest, TheSameSettingsGiveTheSameParticles) {
    ParticleSystem* a = Emitter();
    ParticleSystem* b = Emitter();
    for (ParticleSystem* system : {a, b}) {
        system->emitBox = {1, 1, 1};
        system->clearRadius = 0.5f;
        // The systems burst one after the other, so equal results show that the first does not
        // shift the random sequence of the second.
        Burst(system);
    }
    ASSERT_EQ(a->particles().size(), 40u);
    ASSERT_EQ(b->particles().size(), 40u);
    for (size_t i = 0; i < a->particles().size(); ++i) {
        EXPECT_EQ(a->particles()[i].position.x, b->particles()[i].position.x);
        EXPECT_EQ(a->particles()[i].velocity.z, b->particles()[i].velocity.z);
    }
}

}  // namespace
}  // namespace pp::testing

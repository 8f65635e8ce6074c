/*
 * Applies each listed particle preset to a live component and reads the settings back, expecting
 * either one burst or steady emission. The component is given unrelated settings first, so a field
 * the preset fails to write shows up as a mismatch. A separate test leaves presets aside and
 * switches the owning object on and off to pin down when emission begins.
 */
#include "content/ParticlePresets.h"

#include <gtest/gtest.h>

#include "platform/render/ParticleSystem.h"
#include "platform/scene/Engine.h"

namespace pp {
namespace {

// A burst stays shown as long as its particles live, so hiding it after its duration never cuts
// one short; an idle effect runs until it is hidden.
TEST(ParticlePresetsTest, BurstsLastAsLongAsTheirParticlesAndIdleEffectsLoop) {
    struct Case {
        ParticlePreset preset;
        bool idle;
    };
    const Case cases[] = {
        {ParticlePreset::GemSparkle, false}, {ParticlePreset::Confetti, false},
        {ParticlePreset::Dust, false},       {ParticlePreset::Feathers, false},
        {ParticlePreset::WoodChips, false},  {ParticlePreset::Sand, false},
        {ParticlePreset::Leaves, false},     {ParticlePreset::Shards, false},
        {ParticlePreset::NeonSparks, false}, {ParticlePreset::LampGlow, true},
        {ParticlePreset::NeonShimmer, true},
    };
    Engine engine;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.preset));
        auto* p = engine.CreateGameObject("Effect")->AddComponent<ParticleSystem>();
        p->rate = 99;  // whatever the effect was before
        // Two old bursts make the size check below meaningful: a preset that appended its burst to
        // the list would end with three, not one.
        p->bursts = {{0.5f, 3}, {1, 3}};
        ApplyParticlePreset(*p, c.preset);
        EXPECT_EQ(p->loop, c.idle);
        EXPECT_GT(p->colors.size(), 1u);
        if (c.idle) {
            EXPECT_TRUE(p->bursts.empty());
            EXPECT_GT(p->rate, 0);
        } else {
            ASSERT_EQ(p->bursts.size(), 1u);
            EXPECT_EQ(p->bursts[0].time, 0);
            EXPECT_EQ(p->rate, 0);
            EXPECT_EQ(p->duration, p->startLifetime);
        }
    }
}

TEST(ParticlePresetsTest, AnEffectThatPlaysOnAwakeStartsEachTimeItIsShown) {
    Engine engine;
    GameObject* go = engine.CreateGameObject("Effect");
    go->SetActive(false);
    auto* p = go->AddComponent<ParticleSystem>();
    // Set while the object is still hidden, so the first activation already finds it on.
    p->playOnAwake = true;
    EXPECT_FALSE(p->isEmitting());
    go->SetActive(true);
    EXPECT_TRUE(p->isEmitting());
    // Without this stop, the last check could pass on emission left over from the first showing.
    p->Stop();
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_TRUE(p->isEmitting());

    GameObject* still = engine.CreateGameObject("Still");
    still->SetActive(false);
    auto* q = still->AddComponent<ParticleSystem>();
    still->SetActive(true);
    // The flag was left untouched here, so being shown must not start the effect by itself.
    EXPECT_FALSE(q->isEmitting());
}

}  // namespace
}  // namespace pp

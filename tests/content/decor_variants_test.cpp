// A level shows one variant of its place's scenery, the one its index draws, on every segment.

#include <gtest/gtest.h>

#include "collections/EnvironmentManager.h"
#include "game/GameManager.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/GameObject.h"
#include "services/ABTestManager.h"
#include "support/GameSceneFixture.h"

namespace pp::testing {
namespace {

// The variant every segment of the level's decor shows (-1 when they disagree or show none or
// several).
int ShownVariant(GameScene& scene) {
    GameObject* decor = scene.hub().EnvironmentManager()->currentDecor();
    if (!decor) return -1;
    int shown = -2;
    for (int s = 0; s < decor->transform().childCount(); ++s) {
        const Transform* segment = decor->transform().GetChild(s);
        int active = -1, count = 0;
        for (int v = 0; v < segment->childCount(); ++v) {
            if (!segment->GetChild(v)->gameObject()->activeSelf()) continue;
            active = v;
            ++count;
        }
        if (count != 1 || (shown != -2 && shown != active)) return -1;
        shown = active;
    }
    return shown;
}

// The shared generator seeded with the level index, drawn in [0, 3), whatever the place.
TEST(DecorVariants, EachLevelShowsTheVariantItsIndexDraws) {
    struct Case {
        int level;
        Environment environment;
        int variant;
    };
    const Case cases[] = {
        {3, Environment::Forest, 1}, {4, Environment::Forest, 0}, {5, Environment::Forest, 1},
        {6, Environment::Beach, 1},  {7, Environment::Gym, 2},    {8, Environment::Beach, 0},
        {9, Environment::Home, 0},   {10, Environment::Bonus, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        GameScene scene;
        ABTestManager::remoteAb.NewEnvironments = true;
        Prefs::SetInt("KEY_CURRENT_LEVEL", c.level);
        Prefs::SetInt("CurrentEnvironment", static_cast<int>(c.environment));
        scene.Load();
        scene.RunFrames(2);
        EXPECT_EQ(scene.hub().EnvironmentManager()->currentDecor()->name(),
                  "Decor-" + EnvironmentName(c.environment));
        EXPECT_EQ(ShownVariant(scene), c.variant);
    }
}

}  // namespace
}  // namespace pp::testing

/*
 * Checks how a wall shows the obstacles of one setting, and how the catalogue picks walls by pose
 * and setting. A Stencil lists obstacle groups, each pairing a Transform in the wall's tree with
 * an Environment; SetEnvironment switches those Transforms on or off and furnishes a group the
 * first time it is shown. Walls are cloned from templates, so much rests on a clone keeping the
 * template's state while its group pointers lead into its own tree. The tests therefore change one
 * of the two and look at the other.
 */
#include "gameplay/Stencil.h"

#include <gtest/gtest.h>

#include "GameplayFixture.h"
#include "gameplay/StencilManager.h"

namespace pp {
namespace {

using testing::ActiveSelf;

class StencilTest : public testing::GameplayTest {};

TEST_F(StencilTest, CatalogueFiltersByModeAndEnvironmentInOrder) {
    Stencil* homeFlip = MakeWall("A", {PlayerMode::Simple_flip}, {Environment::Home});
    Stencil* otherEnvs =
        MakeWall("B", {PlayerMode::Simple_flip}, {Environment::Forest, Environment::Gym});
    Stencil* twoModes = MakeWall("C", {PlayerMode::Kick, PlayerMode::Simple_flip},
                                 {Environment::Beach, Environment::Home});
    // Has the pose but no groups, so it can be found by mode alone and never by mode and
    // environment.
    Stencil* noGroups = MakeWall("D", {PlayerMode::Simple_flip}, {});
    Stencil* otherMode = MakeWall("E", {PlayerMode::Kick}, {Environment::Home});

    StencilManager manager;
    // The null entries check that both lookups step over gaps in the catalogue; results keep the
    // order of this list.
    manager.stencils = {nullptr, homeFlip, otherEnvs, nullptr, twoModes, noGroups, otherMode};

    // The third wall matches through the second entry of both its lists, so a lookup that read
    // only the first pose or group would miss it.
    EXPECT_EQ(manager.GetStencilByModeAndEnvironment(PlayerMode::Simple_flip, Environment::Home),
              (std::vector<Stencil*>{homeFlip, twoModes}));
    // Walls whose groups are all for other settings are left out.
    EXPECT_EQ(manager.GetStencilByModeAndEnvironment(PlayerMode::Simple_flip, Environment::Beach),
              (std::vector<Stencil*>{twoModes}));
    // The pose exists but no wall has a group for this setting; the Wave lookup below is the
    // reverse, a known setting with a pose no wall has.
    EXPECT_TRUE(manager.GetStencilByModeAndEnvironment(PlayerMode::Simple_flip, Environment::Bonus)
                    .empty());
    EXPECT_EQ(manager.GetStencilByModeAndEnvironment(PlayerMode::Kick, Environment::Home),
              (std::vector<Stencil*>{twoModes, otherMode}));
    EXPECT_TRUE(
        manager.GetStencilByModeAndEnvironment(PlayerMode::Wave, Environment::Home).empty());

    // Without a setting to match, the wall for other settings and the one without groups come back
    // too; only the Kick wall stays out.
    EXPECT_EQ(manager.GetStencilByMode(PlayerMode::Simple_flip),
              (std::vector<Stencil*>{homeFlip, otherEnvs, twoModes, noGroups}));
}

TEST_F(StencilTest, SetEnvironmentShowsOnlyThatEnvironmentsGroups) {
    Stencil* wall = MakeWall("W", {PlayerMode::Wave},
                             {Environment::Home, Environment::Beach, Environment::Gym});
    Transform& root = wall->transform();
    wall->SetEnvironment(Environment::Beach);
    EXPECT_FALSE(ActiveSelf(root, "Group_Home"));
    EXPECT_TRUE(ActiveSelf(root, "Group_Beach"));
    EXPECT_FALSE(ActiveSelf(root, "Group_Gym"));

    // A setting the wall has no group for hides them all.
    wall->SetEnvironment(Environment::Bonus);
    for (const char* g : {"Group_Home", "Group_Beach", "Group_Gym"})
        EXPECT_FALSE(ActiveSelf(root, g));
}

TEST_F(StencilTest, AGroupListedTwiceFollowsItsLastEntry) {
    Stencil* wall = MakeWall("W", {PlayerMode::Wave}, {Environment::Home, Environment::Beach});
    // The Transform pointer is copied out before push_back, which may move the vector's entries
    // but not the Transform itself.
    Transform* home = wall->obstacleGroups[0].parent;
    // The entries are now Home, Beach and Forest, the first and last sharing one Transform. They
    // are applied in order, so the last write wins: for Home the Transform is switched on and then
    // off, for Forest off and then on.
    wall->obstacleGroups.push_back({home, Environment::Forest});

    wall->SetEnvironment(Environment::Home);  // shown by its first entry, hidden by its last
    EXPECT_FALSE(home->gameObject()->activeSelf());
    wall->SetEnvironment(Environment::Forest);
    EXPECT_TRUE(home->gameObject()->activeSelf());
    EXPECT_FALSE(ActiveSelf(wall->transform(), "Group_Beach"));
}

TEST_F(StencilTest, InstancesCarryTheTemplatesEnvironmentAndOwnTheirGroups) {
    Stencil* wall = MakeWall("W", {PlayerMode::Wave},
                             {Environment::Home, Environment::Forest, Environment::Beach});
    wall->SetEnvironment(Environment::Forest);

    GameObject* parent = engine.CreateGameObject("Row");
    // The template shows Forest when it is cloned, and the checks below run before the copy's own
    // SetEnvironment is called, so they see purely inherited state.
    GameObject* instance = engine.Instantiate(*wall->gameObject(), &parent->transform());
    Transform& root = instance->transform();
    EXPECT_FALSE(ActiveSelf(root, "Group_Home"));
    EXPECT_TRUE(ActiveSelf(root, "Group_Forest"));
    EXPECT_FALSE(ActiveSelf(root, "Group_Beach"));

    auto* copy = instance->GetComponent<Stencil>();
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->obstacleGroups.size(), 3u);
    for (const ObstacleGroup& g : copy->obstacleGroups) {
        ASSERT_NE(g.parent, nullptr);
        // A pointer copied as it stands would still lead to the template, and switching the clone
        // would then change the template and every later clone.
        EXPECT_TRUE(g.parent->IsChildOf(&root)) << "a clone's group points into its template";
    }
    EXPECT_EQ(copy->poses, std::vector<PlayerMode>{PlayerMode::Wave});

    // Switching the instance leaves the template alone, and later instances follow the template.
    copy->SetEnvironment(Environment::Beach);
    EXPECT_TRUE(ActiveSelf(root, "Group_Beach"));
    EXPECT_TRUE(ActiveSelf(wall->transform(), "Group_Forest"));
    EXPECT_FALSE(ActiveSelf(wall->transform(), "Group_Beach"));

    // Changes the template after the first clone was made; a clone takes the state at the moment
    // of Instantiate.
    wall->SetEnvironment(Environment::Home);
    GameObject* later = engine.Instantiate(*wall->gameObject(), &parent->transform());
    EXPECT_TRUE(ActiveSelf(later->transform(), "Group_Home"));
    EXPECT_FALSE(ActiveSelf(later->transform(), "Group_Forest"));
}

TEST_F(StencilTest, AGroupIsFurnishedOnceWhenFirstShownAndInstancesCarryWhatItGot) {
    Stencil* wall = MakeWall("W", {PlayerMode::Wave},
                             {Environment::Home, Environment::Forest, Environment::Beach});
    std::vector<std::string> furnished;
    // Clears the flag that marks a group as filled, since furnish is called only for groups
    // without it.
    for (ObstacleGroup& g : wall->obstacleGroups)
        g.furnished = false;
    // Clones carry this callback too, so one list records the furnishing of the template and of
    // its instances. It is captured by reference and must outlive every call.
    wall->furnish = [&furnished](const ObstacleGroup& g) {
        furnished.push_back(EnvironmentName(g.environment));
        // Builds under the group it is handed, so the obstacle lands in whichever wall is being
        // furnished, template or clone.
        g.parent->gameObject()->engine().CreateGameObject("Obstacle", g.parent);
    };

    // The second call finds the group already furnished, so the list gets a single entry.
    wall->SetEnvironment(Environment::Forest);
    wall->SetEnvironment(Environment::Forest);
    EXPECT_EQ(furnished, std::vector<std::string>{"Forest"});
    EXPECT_TRUE(wall->obstacleGroups[1].furnished);
    EXPECT_FALSE(wall->obstacleGroups[0].furnished);
    EXPECT_EQ(wall->transform().Find("Group_Home")->childCount(), 0);
    EXPECT_TRUE(ActiveSelf(wall->transform(), "Group_Forest"));

    GameObject* instance = engine.Instantiate(*wall->gameObject());
    // The obstacle was cloned along with the tree, without another call to furnish.
    EXPECT_NE(instance->transform().Find("Group_Forest/Obstacle"), nullptr);
    auto* copy = instance->GetComponent<Stencil>();
    copy->SetEnvironment(Environment::Forest);
    EXPECT_EQ(furnished.size(), 1u) << "the instance's group came furnished";
    // An instance shown in a group its template never showed fills its own.
    copy->SetEnvironment(Environment::Beach);
    EXPECT_EQ(furnished, (std::vector<std::string>{"Forest", "Beach"}));
    EXPECT_NE(instance->transform().Find("Group_Beach/Obstacle"), nullptr);
    // Filling the clone's Beach group leaves the template's empty and unmarked, which is why
    // FurnishAll below furnishes Beach a second time.
    EXPECT_EQ(wall->transform().Find("Group_Beach")->childCount(), 0);

    wall->FurnishAll();
    // FurnishAll skips Forest, already filled, and goes through the rest in list order: Home, then
    // Beach.
    EXPECT_EQ(furnished, (std::vector<std::string>{"Forest", "Beach", "Home", "Beach"}));
    for (const ObstacleGroup& g : wall->obstacleGroups)
        EXPECT_EQ(g.parent->childCount(), 1) << EnvironmentName(g.environment);
    // Furnishing must not touch which group is active: Forest was the last one set on the template
    // and stays the one shown.
    EXPECT_TRUE(ActiveSelf(wall->transform(), "Group_Forest")) << "furnishing shows nothing";
    EXPECT_FALSE(ActiveSelf(wall->transform(), "Group_Home"));
}

TEST_F(StencilTest, CloneOfACloneResolvesAgainstItsOwnTree) {
    Stencil* wall = MakeWall("W", {PlayerMode::Wave}, {Environment::Home, Environment::Gym});
    GameObject* first = engine.Instantiate(*wall->gameObject());
    // The source is itself a clone, so its group pointers lead into the first instance's tree and
    // have to be mapped again from there, not from the original template.
    GameObject* second = engine.Instantiate(*first);
    auto* copy = second->GetComponent<Stencil>();
    copy->SetEnvironment(Environment::Gym);
    EXPECT_TRUE(ActiveSelf(second->transform(), "Group_Gym"));
    EXPECT_FALSE(ActiveSelf(second->transform(), "Group_Home"));
    // The first instance is untouched.
    EXPECT_TRUE(ActiveSelf(first->transform(), "Group_Home"));
    for (const ObstacleGroup& g : copy->obstacleGroups)
        EXPECT_TRUE(g.parent->IsChildOf(&second->transform()));
}

}  // namespace
}  // namespace pp

// data/objectives.json as shipped and as the scene holds it, and the bad fields it refuses, each
// named with its file and path.

#include "content/ObjectiveContent.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "collections/PlayerSkin.h"
#include "collections/SkinsManager.h"
#include "content/ContentPaths.h"
#include "core/Rewards.h"
#include "game/GameManager.h"
#include "scoring/ObjectivesManager.h"
#include "support/GameSceneFixture.h"
#include "util/LocText.h"

namespace pp {
namespace {

// Reads the real data file through the same ParseObjectives call the bad-field cases use, then
// checks its first entry exactly and the rest by rule. The first entry is pinned by position, so
// reordering the file or changing its opening goal has to be matched here.
TEST(ObjectiveContent, TheShippedFileGrantsOneSkinEachOnStatisticsThatReachEveryValue) {
    const auto document = LoadJsonFile(ContentFile("objectives.json"));
    ASSERT_TRUE(document.has_value());
    std::string error;
    // A null list means the file was refused; the assertion then prints the parser's message,
    // which names the field at fault.
    const auto list = ParseObjectives(*document, "objectives.json", error);
    ASSERT_TRUE(list) << error;
    ASSERT_FALSE(list->objectives.empty());
    const Objective& first = list->objectives.front();
    EXPECT_EQ(first.stat, GameStatType::NUMBER_OF_LEVELS_REACHED);
    EXPECT_EQ(first.amountRequired, 5);
    // The parsed description is still a text key, and LocText turns it into the words a player
    // sees. The scene's copy differs: it holds the finished text.
    EXPECT_EQ(first.description, "Objectives.Win5");
    EXPECT_EQ(LocText(first.description), "Win 5 levels");
    for (const Objective& o : list->objectives) {
        // Asserted rather than expected, because the next check reads through the pointer.
        ASSERT_NE(o.reward, nullptr);
        EXPECT_EQ(o.reward->Type(), RewardType::Skin) << o.description;
        EXPECT_FALSE(LocText(o.description).empty()) << o.description << " has no text";
    }
}

// The scene's objectives: every skin of the list but the default has exactly one, and the
// descriptions are in the player's language.
TEST(ObjectiveContent, EverySkinButTheDefaultHasExactlyOneObjectiveInTheScene) {
    // The whole scene is loaded and stepped one frame before the hub is asked for its managers, so
    // the lists are compared as the running game holds them.
    GameScene scene;
    scene.Load();
    scene.RunFrames(1);
    SkinsManager& skins = *scene.hub().SkinsManager();
    const ObjectivesManager& objectives = *scene.hub().ObjectivesManager();
    ASSERT_NE(objectives.objectives, nullptr);
    // Counts objectives by the skin they grant. Looking up an absent name with operator[] gives 0,
    // which is what the default skin must show and what makes a forgotten skin fail with 0 against
    // 1. A skin granted twice would fail with 2.
    std::map<std::string, int> granting;
    for (const Objective& o : objectives.objectives->objectives)
        ++granting[std::string(o.reward->SkinName())];
    for (const PlayerSkin* skin : skins.playerSkins) {
        if (skin->name == skins.defaultSkinName) {
            EXPECT_EQ(granting[skin->name], 0) << "the default skin is owned from the start";
            continue;
        }
        EXPECT_EQ(granting[skin->name], 1) << skin->name;
        // The manager's own lookup by skin name has to agree with the count.
        const auto found = objectives.FindObjectiveForSkinReward(skin->name);
        EXPECT_TRUE(found.has_value()) << skin->name;
    }
    EXPECT_EQ(objectives.objectives->objectives.front().description, "Win 5 levels");
}

// Each text must give back null and exactly one message, built from the file name, the path to the
// field with its list index, and the reason. Rewording a message in the parser means rewording it
// here.
TEST(ObjectiveContent, BadFieldsAreNamed) {
    // Builds a list of one objective from its varying parts. The amount goes in without quotes, so
    // 0 and 2.5 arrive as JSON numbers and reach the range and integer checks, while the statistic
    // and the skin are quoted strings.
    const auto entry = [](const std::string& stat, const std::string& amount,
                          const std::string& skin = "A") {
        return R"({"objectives": [{"stat": ")" + stat + R"(", "amount": )" + amount +
               R"(, "description": "Objectives.Win5", "skin": ")" + skin + R"("}]})";
    };
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"{}", "objectives.json: objectives: missing"},
        {R"({"objectives": {}})", "objectives.json: objectives: expected a list"},
        {entry("NUMBER_OF_DANCES", "3"),
         "objectives.json: objectives[0].stat: \"NUMBER_OF_DANCES\" is not a statistic"},
        {entry("NUMBER_OF_PERFECTS", "0"),
         "objectives.json: objectives[0].amount: must be from 1 to 100000"},
        {entry("NUMBER_OF_PERFECTS", "2.5"),
         "objectives.json: objectives[0].amount: expected an integer"},
        {entry("NUMBER_OF_GEMS_COLLECTED", "100"),
         "objectives.json: objectives[0].stat: NUMBER_OF_GEMS_COLLECTED moves by several gems at "
         "once and can pass over the amount"},
        {entry("NUMBER_OFX_10_REACHED", "1"),
         "objectives.json: objectives[0].stat: NUMBER_OFX_10_REACHED is never counted in play"},
        {entry("NUMBER_OF_POSES_UNLOCKED", "1"),
         "objectives.json: objectives[0].stat: NUMBER_OF_POSES_UNLOCKED is never counted in play"},
        {entry("NUMBER_OF_SKINS_UNLOCKED", "1"),
         "objectives.json: objectives[0].stat: NUMBER_OF_SKINS_UNLOCKED is never counted in play"},
        {entry("NUMBER_OF_GAMES_WITHOUT_FEVER", "2"),
         "objectives.json: objectives[0].stat: NUMBER_OF_GAMES_WITHOUT_FEVER counts one at most "
         "(a level won without a fever)"},
        {entry("NUMBER_OF_PERFECTS", "3", ""), "objectives.json: objectives[0].skin: empty"},
        {R"({"objectives": [{"stat": "NUMBER_OF_PERFECTS", "amount": 3, "skin": "A"}]})",
         "objectives.json: objectives[0].description: missing"},
        {R"({"objectives": [{"stat": "NUMBER_OF_PERFECTS", "amount": 3, "description": "",
             "skin": "A"}]})",
         "objectives.json: objectives[0].description: empty"},
        {R"({"objectives": [{"stat": "NUMBER_OF_PERFECTS", "amount": 3, "description": "D"}]})",
         "objectives.json: objectives[0].skin: missing"},
        {R"({"objectives": [
             {"stat": "NUMBER_OF_PERFECTS", "amount": 3, "description": "D", "skin": "A"},
             {"stat": "NUMBER_OF_FEVERS", "amount": 3, "description": "D", "skin": "A"}]})",
         "objectives.json: objectives[1].skin: \"A\" is granted twice"},
    };
    for (const auto& c : cases) {
        const Json document = Json::parse(c.text);
        // A fresh string for each case, so a message left by an earlier one cannot pass for this
        // one.
        std::string error;
        EXPECT_EQ(ParseObjectives(document, "objectives.json", error), nullptr) << c.error;
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    // The accepting side of the limit: this statistic is refused above with an amount of 2 and
    // must be taken with 1.
    const auto good = ParseObjectives(Json::parse(entry("NUMBER_OF_GAMES_WITHOUT_FEVER", "1")),
                                      "objectives.json", error);
    ASSERT_NE(good, nullptr) << error;
    EXPECT_EQ(good->objectives[0].reward->SkinName(), "A");
}

}  // namespace
}  // namespace pp

// data/chests.json as shipped, and the bad fields it refuses, each named with its file and path.

#include "content/ChestContent.h"

#include <gtest/gtest.h>

#include "content/ContentPaths.h"
#include "rewards/RewardKinds.h"

namespace pp {
namespace {

// Chest names in the order the set lists them, with repeats kept, so comparing the result checks
// order as well as content: a set that lists TileChest twice must yield it twice.
std::vector<std::string> Names(const ChestSet& set) {
    std::vector<std::string> names;
    for (const auto& type : set.types)
        names.push_back(type->chestName);
    return names;
}

TEST(ChestContent, TheShippedFileHoldsTheThreeSets) {
    // The load yields an optional, so the assertion below has to stop the test before it is
    // dereferenced.
    const auto document = LoadJsonFile(ContentFile("chests.json"));
    ASSERT_TRUE(document.has_value());
    std::string error;
    // A refused document gives a null result and leaves the reason in error, which the assertion
    // prints. The file name is passed in only as text for such messages; the parser works on the
    // document already loaded.
    const auto variants = ParseChestVariants(*document, "chests.json", error);
    ASSERT_TRUE(variants) << error;
    using Strings = std::vector<std::string>;
    EXPECT_EQ(Names(variants->control), (Strings{"WoodenChest", "SilverChest", "GoldenChest"}));
    // The level list is not paired one to one with the chests: here four levels stand beside three
    // chest types, and in the counter set two levels beside three.
    EXPECT_EQ(variants->control.levelRequired, (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(Names(variants->counter), (Strings{"WoodenChest", "SilverChest", "GoldenChest"}));
    EXPECT_EQ(variants->counter.levelRequired, (std::vector<int>{3, 5}));
    EXPECT_EQ(Names(variants->newEnvironments),
              (Strings{"TileChest", "TileChest", "GoldenTileChest"}));
    // While environments remain, every chest type collects tiles.
    for (const auto& type : variants->newEnvironments.types) {
        // One tile reward anywhere in the chest's list is enough, so the flag gathers over the
        // whole list and is judged after it, once per chest type.
        bool tiles = false;
        for (const auto& reward : type->rewards)
            tiles |= reward->Type() == RewardType::EnvironmentTile;
        EXPECT_TRUE(tiles) << type->chestName;
    }
    // The second reward of the control set's first chest, WoodenChest. The cast gives null if the
    // reward is of another kind, and the raw pointer is only borrowed, so variants has to stay
    // alive while it is used.
    const auto* move =
        dynamic_cast<const PoseReward*>(variants->control.types[0]->rewards[1].get());
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->m_PosesAvailable.front()._PoseMode, PlayerMode::Simple_Big_gab);
    EXPECT_EQ(move->m_PosesAvailable.size(), 12u);
    // The fallback is a reward in its own right, the one a Pose entry names under "fallback" in
    // the JSON.
    ASSERT_NE(move->m_OnNoPoseAvailable, nullptr);
    EXPECT_EQ(move->m_OnNoPoseAvailable->Type(), RewardType::Gems);
    // The pickup on the track: every third level, one of the two gem rewards.
    EXPECT_EQ(variants->pickupLevelsApart, 3);
    // Both entries are indexed below, so a wrong count must end the test here.
    ASSERT_EQ(variants->pickupRewards.size(), 2u);
    // Compares pointers, not fields: the pickup must hold the very reward object the wooden chest
    // holds, not an equal copy.
    EXPECT_EQ(variants->pickupRewards[0], variants->control.types[0]->rewards[0]);
    EXPECT_EQ(variants->pickupRewards[1]->Type(), RewardType::Gems);
}

// Each case is a document with one bad field, and the parser must return null with exactly the
// expected message: the file name, the path to the field with indices counted from zero, then the
// reason.
TEST(ChestContent, BadFieldsAreNamed) {
    // These fragments are bare members without the document's outer braces, so a case can swap one
    // for a broken version and join the rest with commas. All three sets name chest A, which in
    // turn names reward G.
    const std::string sets =
        R"("sets": {"counter": {"chests": ["A"], "levelRequired": [2]},
                    "control": {"chests": ["A"], "levelRequired": [2]},
                    "newEnvironments": {"chests": ["A"], "levelRequired": [2]}})";
    const std::string chests = R"("chests": [{"name": "A", "rewards": ["G"]}])";
    const std::string gems = R"({"name": "G", "kind": "Gems"})";
    // text is a whole JSON document and error the full message expected for it.
    struct Case {
        std::string text;
        std::string error;
    };
    // Left without its closing brace on purpose: each pickup case appends its own member, and the
    // last of its two closing braces ends the document.
    const std::string base = "{\"rewards\": [" + gems + "], " + chests + "," + sets;
    // The pickup as a whole may be left out, as the good document at the end shows, but once
    // present it needs a non-empty reward list and a levelsApart within range.
    const Case pickupCases[] = {
        {base + R"(, "pickup": {"rewards": [], "levelsApart": 3}})",
         "chests.json: pickup.rewards: empty"},
        {base + R"(, "pickup": {"rewards": ["Z"], "levelsApart": 3}})",
         "chests.json: pickup.rewards[0]: no reward named \"Z\" listed before it"},
        {base + R"(, "pickup": {"rewards": ["G"], "levelsApart": 0}})",
         "chests.json: pickup.levelsApart: must be from 1 to 100"},
        {base + R"(, "pickup": {"rewards": ["G"]}})", "chests.json: pickup.levelsApart: missing"},
    };
    // Rewards are checked before the chests that use them: the first case has no rewards at all,
    // yet the message is about that and not about chest A naming G. References only look
    // backwards, so a fallback to H is refused even though H is defined right after G.
    std::vector<Case> cases = {
        {"{" + chests + "," + sets + "}", "chests.json: rewards: missing"},
        {R"({"rewards": [{"name": "G", "kind": "Coins"}],)" + chests + "," + sets + "}",
         "chests.json: rewards[0].kind: \"Coins\" is not Gems, Pose, EnvironmentTile or Skin"},
        {R"({"rewards": [{"name": "G", "kind": "Gems", "min": 9, "max": 3}],)" + chests + "," +
             sets + "}",
         "chests.json: rewards[0].max: below min (9)"},
        {R"({"rewards": [{"name": "G", "kind": "Pose", "moves": [{"name": "X", "mode": "Fly"}]}],)" +
             chests + "," + sets + "}",
         "chests.json: rewards[0].moves[0].mode: \"Fly\" is not a move"},
        {R"({"rewards": [{"name": "G", "kind": "Pose", "fallback": "H", "moves": []},
                         {"name": "H", "kind": "Gems"}],)" +
             chests + "," + sets + "}",
         "chests.json: rewards[0].fallback: no reward named \"H\" listed before it"},
        {R"({"rewards": [{"name": "G", "kind": "EnvironmentTile", "environments":
               [{"environment": "Forest", "quantity": 0}]}],)" +
             chests + "," + sets + "}",
         "chests.json: rewards[0].environments[0].quantity: must be from 1 to 4"},
        {R"({"rewards": [{"name": "G", "kind": "EnvironmentTile", "environments":
               [{"environment": "Moon", "quantity": 1}]}],)" +
             chests + "," + sets + "}",
         "chests.json: rewards[0].environments[0].environment: \"Moon\" is not an environment"},
        {R"({"rewards": [{"name": "G", "kind": "Skin", "skin": ""}],)" + chests + "," + sets + "}",
         "chests.json: rewards[0].skin: empty"},
        {"{\"rewards\": [" + gems + "], " + R"("chests": [{"name": "A", "rewards": ["Z"]}],)" +
             sets + "}",
         "chests.json: chests[0].rewards[0]: no reward named \"Z\" listed before it"},
        {"{\"rewards\": [" + gems + "], " + chests +
             R"(, "sets": {"counter": {"chests": ["A"], "levelRequired": [2]},
                          "newEnvironments": {"chests": ["A"], "levelRequired": [2]}}})",
         "chests.json: sets.control: missing"},
        {"{\"rewards\": [" + gems + "], " + chests +
             R"(, "sets": {"counter": {"chests": ["A"], "levelRequired": []},
                          "control": {"chests": ["A"], "levelRequired": [2]},
                          "newEnvironments": {"chests": ["A"], "levelRequired": [2]}}})",
         "chests.json: sets.counter.levelRequired: empty"},
        {"{\"rewards\": [" + gems + "], " + chests +
             R"(, "sets": {"counter": {"chests": ["B"], "levelRequired": [2]},
                          "control": {"chests": ["A"], "levelRequired": [2]},
                          "newEnvironments": {"chests": ["A"], "levelRequired": [2]}}})",
         "chests.json: sets.counter.chests[0]: no chest type named \"B\""},
        {"{\"rewards\": [" + gems + "], " + chests +
             R"(, "sets": {"counter": {"chests": ["A"], "levelRequired": [0]},
                          "control": {"chests": ["A"], "levelRequired": [2]},
                          "newEnvironments": {"chests": ["A"], "levelRequired": [2]}}})",
         "chests.json: sets.counter.levelRequired[0]: must be from 1 to 1000"},
    };
    // The pickup cases join the others so that one loop holds them all to the same two checks.
    for (const auto& c : pickupCases)
        cases.push_back(c);
    for (const auto& c : cases) {
        const Json document = Json::parse(c.text);
        // Fresh for each case, so a message left by an earlier one cannot pass for this one's.
        std::string error;
        EXPECT_EQ(ParseChestVariants(document, "chests.json", error), nullptr) << c.error;
        EXPECT_EQ(error, c.error);
    }
    // The same fragments with nothing broken must be accepted, which shows that the refusals above
    // come from the changed field and not from the shared text. It also shows that a Gems reward
    // may omit min and max.
    const Json good = Json::parse("{\"rewards\": [" + gems + "], " + chests + "," + sets + "}");
    std::string error;
    EXPECT_NE(ParseChestVariants(good, "chests.json", error), nullptr) << error;
}

}  // namespace
}  // namespace pp

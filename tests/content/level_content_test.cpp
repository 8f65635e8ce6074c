/*
 * Checks how level tuning is read from JSON, refused with a message, and built into level objects.
 * Most tests take the small document from Minimal, change a field and call ParseLevelData, which
 * yields either data or an error naming the field. The build tests hand parsed data to
 * BuildLevelContent, which needs an Engine and looks up the wall names that parsing lets through.
 * SlowMotionZones is also tested by itself, and the last test calls LoadLevelContent under two
 * engines in turn.
 */
#include "content/LevelContent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ContentPaths.h"
#include "game/Level.h"
#include "gameplay/Stencil.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace pp {
namespace {

// This document parses as it stands, so an error in a test comes from the field that test changed.
// The cap of 8 and the amounts 3, 4 and 5 matter to the cases: an amount of 9 is refused because
// of that cap. Each call returns a fresh document that the caller may alter.
Json Minimal() {
    return Json::parse(R"({
        "DefaultPose": "Simple_flip",
        "maxAmountOfStencilsPerLevel": 8,
        "stencilAmounts": [3, 4, 5],
        "DemoLevel": { "name": "Demo", "isDemo": true, "stencils": ["Wall_Flip_1"] },
        "Levels": [ { "name": "L1" } ]
    })");
}

// The expectation inside does not stop the test: if the document is accepted, the text is still
// returned and the caller's comparison runs as well.
std::string ParseError(const Json& document) {
    std::string error;
    auto data = ParseLevelData(document, error, "levels.json");
    EXPECT_FALSE(data.has_value());
    return error;
}

TEST(LevelContentParse, TheShippedFileIsValid) {
    auto document = LoadJsonFile(ContentFile("levels.json"));
    // Checked with ASSERT because the next step dereferences the document.
    ASSERT_TRUE(document.has_value());
    std::string error;
    auto data = ParseLevelData(*document, error);
    ASSERT_TRUE(data.has_value()) << error;
    EXPECT_FALSE(data->levels.empty());
    EXPECT_TRUE(data->demoLevel.isDemo);
    EXPECT_GT(data->maxAmountOfStencilsPerLevel, 0);
    // Holds for an empty list too, so this does not require the file to have bonus levels.
    for (const LevelObjectData& bonus : data->bonusLevels)
        EXPECT_TRUE(bonus.isBonusLevel);
    EXPECT_EQ(data->hub.bonusColors.size(), 10u);
}

TEST(LevelContentParse, MissingValuesTakeTheLevelDefaults) {
    std::string error;
    auto data = ParseLevelData(Minimal(), error);
    ASSERT_TRUE(data.has_value()) << error;
    // This level gives nothing but its name, so the values checked on it are all defaults.
    const LevelObjectData& level = data->levels[0];
    EXPECT_FLOAT_EQ(level.defaultSpeed, 5.0f);
    EXPECT_FLOAT_EQ(level.defaultGapMultiply, 1.0f);
    EXPECT_FLOAT_EQ(level.gemProbability, 0.5f);
    EXPECT_EQ(level.minGemAmount, 4);
    EXPECT_EQ(level.maxGemAmount, 10);
    EXPECT_FALSE(data->forceCurrentLevel);
    EXPECT_EQ(data->bonusLevelFrequency, 0);
}

TEST(LevelContentParse, BadDataNamesTheFileAndTheField) {
    // One field broken per case. The message is compared only at its start, so an expected text
    // may stop before the end of the real one.
    struct Case {
        const char* pointer;  // JSON pointer of the field to break
        Json value;
        const char* expected;  // start of the message after "levels.json: "
    };
    // Limits have to be checked on the full JSON number before it is narrowed to int: 4294967296
    // is 2 to the 32nd and would become 0 in 32 bits, and 18446744073709551615 would turn into -1
    // as a signed value. Lists are limited by entry count in the same way, with each case one
    // entry past its limit. Where a case holds a list, the message carries the index of the bad
    // entry, as in changeAtLevel[2] for the 5 that follows 10.
    const Case cases[] = {
        {"/DefaultPose", "Backflip", "DefaultPose: unknown pose"},
        {"/stencilAmounts/1", -2, "stencilAmounts[1]: must not be negative"},
        {"/stencilAmounts/2", 9, "stencilAmounts[2]: above maxAmountOfStencilsPerLevel"},
        {"/stencilAmounts", "many", "stencilAmounts: expected a list"},
        {"/Levels", Json::array(), "Levels: needs at least one level object"},
        {"/Levels/0/defaultSpeed", "fast", "Levels[0].defaultSpeed: expected a number"},
        {"/Levels/0/gemProbability", 2, "Levels[0].gemProbability: must be between 0 and 1"},
        {"/Levels/0/minGemAmount", 1.5, "Levels[0].minGemAmount: expected an integer"},
        {"/DemoLevel/stencils/0", 3, "DemoLevel.stencils[0]: expected a string"},
        {"/maxAmountOfStencilsPerLevel", 4294967296LL, "maxAmountOfStencilsPerLevel: at most 100"},
        // Counts that would build a level for minutes or take gigabytes stop at load.
        {"/maxAmountOfStencilsPerLevel", 1000000, "maxAmountOfStencilsPerLevel: at most 100"},
        {"/maxAmountOfStencilsPerLevel", 2147483647, "maxAmountOfStencilsPerLevel: at most 100"},
        {"/maxAmountOfStencilsPerLevel", Json::parse("18446744073709551615"),
         "maxAmountOfStencilsPerLevel: at most 100"},
        {"/stencilAmounts", Json(std::vector<int>(10001, 1)),
         "stencilAmounts: has 10001 entries, at most 10000 allowed"},
        {"/Levels/0/maxGemAmount", 5000000, "Levels[0].maxGemAmount: at most 1000"},
        {"/Levels/0/stencils", Json(std::vector<std::string>(101, "Wall_Flip_1")),
         "Levels[0].stencils: has 101 entries, at most 100 allowed"},
        {"/hub", Json::parse(R"({"amountOfStencilsForRevive": 100000})"),
         "hub.amountOfStencilsForRevive: at most 100"},
        {"/bonusLevelFrequency", 2000000, "bonusLevelFrequency: at most 1000000"},
        {"/currentLevelForced", -1, "currentLevelForced: must be from 0 to 1000000"},
        {"/currentLevelForced", 2147483647, "currentLevelForced: must be from 0 to 1000000"},
        // A threshold of -1 with cycling once ended in INT_MIN % -1.
        {"/ChangeableElements",
         Json::parse(R"([{"object": "Track", "cycleChanges": true, "changeAtLevel": [-1]}])"),
         "ChangeableElements[0].changeAtLevel[0]: must be from 0 to 1000000"},
        {"/ChangeableElements", Json(std::vector<Json>(1001, Json::parse(R"({"object": "T"})"))),
         "ChangeableElements: has 1001 entries, at most 1000 allowed"},
        {"/bonusLevelFrequency", 5,
         "bonusLevels: bonusLevelFrequency is set but there is no bonus level object"},
        {"/bonusLevels", Json::parse(R"([{"name": "B"}])"),
         "bonusLevels[0].isBonusLevel: a bonus level object must set it"},
        {"/ChangeableElements",
         Json::parse(R"([{"object": "Track", "changeAtLevel": [0, 10, 5]}])"),
         "ChangeableElements[0].changeAtLevel[2]: thresholds must be ascending"},
        {"/ChangeableElements",
         Json::parse(R"([{"object": "Track", "changeColorTo": ["#12345"]}])"),
         "ChangeableElements[0].changeColorTo[0]: expected \"#rrggbb\""},
        {"/ChangeableElements",
         Json::parse(R"([{"object": "Track", "changeFog": [{"fogMode": "Thick"}]}])"),
         "ChangeableElements[0].changeFog[0].fogMode: unknown fog mode"},
        {"/hub", Json::parse(R"({"bonusColors": [[1, 0, 2]]})"),
         "hub.bonusColors[0][2]: colour channels go from 0 to 1"},
        // Slow-motion zones: which walls, from when, how slow, how long.
        {"/Levels/0/slowMotion", Json::array(), "Levels[0].slowMotion: expected an object"},
        {"/Levels/0/slowMotion", Json::object(), "Levels[0].slowMotion.walls: needs at least one"},
        {"/Levels/0/slowMotion", Json::parse(R"({"walls": [100]})"),
         "Levels[0].slowMotion.walls[0]: must be from -100 to 99"},
        {"/Levels/0/slowMotion", Json::parse(R"({"walls": [-101]})"),
         "Levels[0].slowMotion.walls[0]: must be from -100 to 99"},
        {"/Levels/0/slowMotion", Json::parse(R"({"walls": ["last"]})"),
         "Levels[0].slowMotion.walls[0]: expected an integer"},
        {"/Levels/0/slowMotion", Json::parse(R"({"walls": [1], "fromLevel": -1})"),
         "Levels[0].slowMotion.fromLevel: must be from 0 to 1000000"},
        {"/Levels/0/slowMotion", Json::parse(R"({"walls": [1], "speed": 0})"),
         "Levels[0].slowMotion.speed: must be above 0, at most 1"},
        {"/Levels/0/slowMotion", Json::parse(R"({"walls": [1], "speed": 1.5})"),
         "Levels[0].slowMotion.speed: must be above 0, at most 1"},
        {"/Levels/0/slowMotion", Json::parse(R"({"walls": [1], "length": 0})"),
         "Levels[0].slowMotion.length: must be above 0, at most 100 metres"},
        {"/Levels/0/slowMotion", Json::parse(R"({"walls": [1], "length": 101})"),
         "Levels[0].slowMotion.length: must be above 0, at most 100 metres"},
        // The demo plays one wall of its own: there is no second.
        {"/DemoLevel/slowMotion", Json::parse(R"({"walls": [1]})"),
         "DemoLevel.slowMotion.walls[0]: the level has 1 walls"},
        {"/DemoLevel/slowMotion", Json::parse(R"({"walls": [-2]})"),
         "DemoLevel.slowMotion.walls[0]: the level has 1 walls"},
    };
    for (const Case& c : cases) {
        // A new copy for each case, so one broken field cannot affect the next case.
        Json document = Minimal();
        // Indexing with a JSON pointer replaces a field that exists and creates one that does not,
        // which is how cases can set hub or bonusLevels although Minimal has neither.
        document[Json::json_pointer(c.pointer)] = c.value;
        const std::string error = ParseError(document);
        // With a start position of 0, rfind can match only at the beginning, so a result of 0
        // means that the message starts with the expected text.
        EXPECT_EQ(error.rfind(std::string("levels.json: ") + c.expected, 0), 0u)
            << c.pointer << " gave: " << error;
    }
    // A missing field cannot be written as a case, since those only set values, so it is removed
    // by hand.
    Json document = Minimal();
    document.erase("DemoLevel");
    EXPECT_EQ(ParseError(document), "levels.json: DemoLevel: missing");
    // When the document itself has the wrong type there is no field to name, and the message says
    // (document) instead.
    EXPECT_EQ(ParseError(Json::array()), "levels.json: (document): expected an object");
}

TEST(LevelContentParse, SlowMotionZonesReadWithTheirDefaults) {
    Json document = Minimal();
    document["Levels"][0]["slowMotion"] = Json::parse(R"({"walls": [-1, 2], "fromLevel": 5})");
    // The demo has one wall, so -1 is valid here, while the error cases show that 1 and -2 are
    // refused for it. It leaves out fromLevel to show the default of 0; the ordinary level leaves
    // out speed and length.
    document["DemoLevel"]["slowMotion"] =
        Json::parse(R"({"walls": [-1], "speed": 0.5, "length": 3})");
    std::string error;
    auto data = ParseLevelData(document, error);
    ASSERT_TRUE(data.has_value()) << error;
    const SlowMotionZones& level = data->levels[0].slowMotion;
    // Parsing keeps the numbers as written, negative ones included; WallsAt turns them into wall
    // indices once the wall count is known.
    EXPECT_EQ(level.walls, (std::vector<int>{-1, 2}));
    EXPECT_EQ(level.fromLevel, 5);
    EXPECT_EQ(level.speed, 0.3f);
    EXPECT_EQ(level.length, 6.0f);
    const SlowMotionZones& demo = data->demoLevel.slowMotion;
    EXPECT_EQ(demo.walls, std::vector<int>{-1});
    EXPECT_EQ(demo.fromLevel, 0);
    EXPECT_EQ(demo.speed, 0.5f);
    EXPECT_EQ(demo.length, 3.0f);
}

TEST(SlowMotionZonesTest, TheWallsOfALevelThatCarryAZone) {
    SlowMotionZones zones;
    // Holds a repeated entry, one far below zero, and values out of order, so the cases can show
    // that the result is ascending, free of repeats and within the walls.
    zones.walls = {-1, 2, 7, -9, 2};
    zones.fromLevel = 5;
    struct Case {
        int level, walls;
        std::vector<int> expected;
    };
    // A negative entry counts from the end, as the wall count plus the entry. With 8 walls, -1
    // becomes 7 and -9 becomes -1, which is dropped. With 9 walls they become 8 and 0, so both
    // count. With 3 walls, -1 becomes 2, the same wall as the plain 2. With no walls nothing is
    // left.
    const Case cases[] = {
        {4, 8, {}},      // before the level the data names
        {5, 8, {2, 7}},  // -1 is the last wall, 7 again: each once
        {9, 3, {2}},     // a short level: 7 and -9 are past its walls
        {5, 9, {0, 2, 7, 8}}, {5, 0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zones.WallsAt(c.level, c.walls), c.expected) << c.level << " " << c.walls;
}

// Tuning under which no level can be won once loaded silently, and every run timed out: walls
// that never move, or levels without a wall, which never end.
TEST(LevelContentParse, TuningThatLeavesALevelUnwinnableIsRefusedNamingTheField) {
    // Unlike the earlier table, the message must match to its last character.
    struct Case {
        const char* pointer;
        Json value;
        std::string expected;  // the whole message after "levels.json: "
    };
    // Shared ending for the count cases: an amount of 2 draws one wall, so 1 or 0 would leave
    // none.
    const std::string noWall =
        ": must be at least 2: a level draws one wall fewer, and a level without a wall never ends";
    // Zero is refused for the speed and fever multipliers but allowed for the bonus multiplier,
    // which only must not be negative. Gem rows pair up with the walls by position, so the demo
    // with its one wall takes exactly one entry, and a row holds 1 to 12 gems. A cap of 1 is also
    // below Minimal's amounts of 3, 4 and 5, yet the error names the cap, so the cap has to be
    // checked before the amounts.
    const Case cases[] = {
        {"/hub", Json::parse(R"({"speedMultiplier": 0})"), "hub.speedMultiplier: must be positive"},
        {"/hub", Json::parse(R"({"speedMultiplier": -1})"),
         "hub.speedMultiplier: must be positive"},
        {"/hub", Json::parse(R"({"feverSpeedMultiplier": 0})"),
         "hub.feverSpeedMultiplier: must be positive"},
        {"/hub", Json::parse(R"({"bonusSpeedMultiplier": -0.5})"),
         "hub.bonusSpeedMultiplier: must not be negative"},
        {"/Levels/0/defaultSpeed", 0, "Levels[0].defaultSpeed: must be positive"},
        {"/Levels/0/defaultSpeed", -3, "Levels[0].defaultSpeed: must be positive"},
        {"/DemoLevel/defaultSpeed", 0, "DemoLevel.defaultSpeed: must be positive"},
        {"/DemoLevel/stencils", Json::array(),
         "DemoLevel.stencils: a demo level plays its own walls and needs at least one"},
        {"/bonusLevels", Json::parse(R"([{"name": "B", "isBonusLevel": true}])"),
         "bonusLevels[0].stencils: a bonus level plays its own walls and needs at least one"},
        {"/Levels/0/gemRows", Json::parse(R"([])"),
         "Levels[0].gemRows: only a level that plays its own walls lays its own gem rows"},
        {"/DemoLevel/gemRows", Json::parse(R"([null, null])"),
         "DemoLevel.gemRows: one entry per wall of stencils (1), null for none"},
        {"/DemoLevel/gemRows", Json::parse(R"([{"gems": 3}])"),
         "DemoLevel.gemRows[0].path: missing"},
        {"/DemoLevel/gemRows", Json::parse(R"([{"path": "", "gems": 3}])"),
         "DemoLevel.gemRows[0].path: must not be empty"},
        {"/DemoLevel/gemRows", Json::parse(R"([{"path": "GemPath_Bonus_Wave", "gems": 0}])"),
         "DemoLevel.gemRows[0].gems: must be at least 1"},
        {"/DemoLevel/gemRows", Json::parse(R"([{"path": "GemPath_Bonus_Wave", "gems": 13}])"),
         "DemoLevel.gemRows[0].gems: at most 12"},
        {"/DemoLevel/gemRows", Json::parse(R"([3])"), "DemoLevel.gemRows[0]: expected an object"},
        {"/stencilAmounts", Json::array({0, 0, 0}), "stencilAmounts[0]" + noWall},
        {"/stencilAmounts/2", 1, "stencilAmounts[2]" + noWall},
        {"/maxAmountOfStencilsPerLevel", 1, "maxAmountOfStencilsPerLevel" + noWall},
        {"/maxAmountOfStencilsPerLevel", 0, "maxAmountOfStencilsPerLevel" + noWall},
    };
    for (const Case& c : cases) {
        Json document = Minimal();
        document[Json::json_pointer(c.pointer)] = c.value;
        EXPECT_EQ(ParseError(document), "levels.json: " + c.expected)
            << c.pointer << " = " << c.value.dump();
    }
    // The smallest values that still play.
    Json document = Minimal();
    // The amounts and the cap go down together, because Minimal's 3, 4 and 5 would be refused
    // under a cap of 2. An amount equal to the cap is accepted.
    document["stencilAmounts"] = Json::array({2, 2});
    document["maxAmountOfStencilsPerLevel"] = 2;
    // A bonus multiplier of exactly 0 passes, while the speed multiplier needs something above it,
    // here 0.01.
    document["hub"] = Json::parse(R"({"bonusSpeedMultiplier": 0, "speedMultiplier": 0.01})");
    document["Levels"][0]["defaultSpeed"] = 0.01;
    std::string error;
    EXPECT_TRUE(ParseLevelData(document, error).has_value()) << error;
}

TEST(LevelContentBuild, LevelObjectsArePrototypesWithTheirLevelValues) {
    // Declared before the content, so it is destroyed after it.
    Engine engine;
    std::string error;
    Json document = Minimal();
    // Differs from the default of 5, so finding 6.5 on the built level proves that the value was
    // carried over from the document.
    document["Levels"][0]["defaultSpeed"] = 6.5;
    document["Levels"][0]["isBonusLevel"] = false;
    auto data = ParseLevelData(document, error);
    ASSERT_TRUE(data.has_value()) << error;
    auto content = BuildLevelContent(engine, *data, error);
    ASSERT_TRUE(content.has_value()) << error;
    ASSERT_NE(content->demoLevel, nullptr);
    EXPECT_TRUE(content->demoLevel->isPrototype());
    const Level* demo = content->demoLevel->GetComponent<Level>();
    ASSERT_NE(demo, nullptr);
    EXPECT_TRUE(demo->isDemo);
    // The count is asserted first because the next line indexes the list.
    ASSERT_EQ(demo->Stencils().size(), 1u);
    EXPECT_EQ(demo->Stencils()[0]->gameObject()->name(), "Wall_Flip_1");
    ASSERT_EQ(content->levels.size(), 1u);
    EXPECT_FLOAT_EQ(content->levels[0]->GetComponent<Level>()->defaultSpeed, 6.5f);
}

TEST(LevelContentBuild, UnknownWallNameIsReported) {
    Engine engine;
    std::string error;
    Json document = Minimal();
    // The first name is a known wall, so the index 1 in the message shows that the faulty entry is
    // named and not just the list.
    document["Levels"][0]["stencils"] = Json::array({"Wall_Flip_1", "Wall_Nowhere_9"});
    // Parsing accepts any string as a wall name; the name is looked up only in the build, so this
    // step has to succeed for the test to reach it.
    auto data = ParseLevelData(document, error);
    ASSERT_TRUE(data.has_value()) << error;
    auto content = BuildLevelContent(engine, *data, error);
    EXPECT_FALSE(content.has_value());
    EXPECT_EQ(error,
              "levels.json: Levels[0].stencils[1]: no wall template named \"Wall_Nowhere_9\"");
}

TEST(LevelContentLoad, CachedPerEngine) {
    // Declared outside the block, but read only while the first engine lives.
    const LevelContent* first = nullptr;
    GameObject* firstDemo = nullptr;
    {
        Engine engine;
        first = LoadLevelContent(engine);
        ASSERT_NE(first, nullptr);
        firstDemo = first->demoLevel;
        // A second call under the same engine must hand back the same demo object, not build
        // another.
        EXPECT_EQ(LoadLevelContent(engine)->demoLevel, firstDemo);
    }
    Engine engine;
    const LevelContent* second = LoadLevelContent(engine);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second->demoLevel, nullptr);
    // Content kept from the first engine would fail here: the demo level has to belong to the
    // engine that asked for it.
    EXPECT_EQ(&second->demoLevel->engine(), &engine);
}

}  // namespace
}  // namespace pp

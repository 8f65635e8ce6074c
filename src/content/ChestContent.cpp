/*
 * Turns the chest JSON into a ChestVariants. Names are resolved to shared pointers while parsing:
 * rewards go into one table, chest types look their rewards up in it, and the sets look up the
 * chest types, so the three steps must run in that order. A bad field ends the parse through Fail
 * with the path of the field, and ParseFile turns that into an error text and an empty result.
 * LoadChestVariants does this for the game's own file, adds the pictures and keeps the result for
 * later calls.
 */
#include "content/ChestContent.h"

#include <functional>
#include <map>

#include "content/ContentPaths.h"
#include "platform/json/JsonFields.h"
#include "platform/scene/Log.h"
#include "rewards/RewardKinds.h"
#include "rewards/RewardPictures.h"
#include "ui/GemCounter.h"

namespace pp {
namespace {

using namespace json;

// Bounds against typos: a list longer than these is a mistake, not content.
constexpr std::size_t kMostRewards = 64;
// Shared by several lists: the moves or environments of a reward, the chest types, the rewards of
// a chest or of the pickup, and the chests of a set.
constexpr std::size_t kMostEntries = 32;
constexpr std::size_t kMostRequirements = 256;
constexpr int kMostGems = 100000;
constexpr int kMostPoints = 1000;
constexpr int kMostTiles = 4;
constexpr int kRewardPictureSize = 256;
constexpr int kMostLevelsApart = 100;

using RewardTable = std::map<std::string, std::shared_ptr<Rewards>>;

// Hands out the table's own pointer, not a copy, so chests, fallbacks and the pickup that name the
// same reward share one object, and a change made through one of them shows in the others.
std::shared_ptr<Rewards> Named(const RewardTable& table, const Json& value,
                               const std::string& path) {
    const std::string name = AsString(value, path);
    auto found = table.find(name);
    if (found == table.end()) Fail(path, "no reward named \"" + name + "\" listed before it");
    return found->second;
}

// The fallback is optional and gives nullptr when absent. The table holds just the rewards parsed
// so far, so a reward that names itself or a later one fails here. That keeps fallback chains free
// of loops, which the recursion in GivePictures relies on.
std::shared_ptr<Rewards> Fallback(const RewardTable& table, const Json& entry,
                                  const std::string& path) {
    const Json* fallback = Find(entry, "fallback");
    return fallback ? Named(table, *fallback, Join(path, "fallback")) : nullptr;
}

// Builds the reward class that matches "kind". The path goes into each error text, and the table
// is read for fallbacks but not changed; the caller adds the result.
std::shared_ptr<Rewards> ParseReward(const Json& entry, const std::string& path,
                                     const RewardTable& table) {
    const std::string kind = AsString(Require(entry, "kind", path), Join(path, "kind"));
    if (kind == "Gems") {
        auto gems = std::make_shared<GemsReward>();
        // The defaults are the initial values of a new GemsReward, and each bound is checked by
        // itself before the pair is compared. With the defaults 8 and 12, an entry that gives just
        // "min": 20 fails, because max stays 12; equal bounds are accepted and give a fixed
        // amount.
        gems->m_QuantityMin = IntOr(entry, "min", path, gems->m_QuantityMin, 0, kMostGems);
        gems->m_QuantityMax = IntOr(entry, "max", path, gems->m_QuantityMax, 0, kMostGems);
        if (gems->m_QuantityMax < gems->m_QuantityMin)
            Fail(Join(path, "max"), "below min (" + std::to_string(gems->m_QuantityMin) + ")");
        return gems;
    }
    if (kind == "Pose") {
        auto pose = std::make_shared<PoseReward>();
        pose->m_RandomSelect = BoolOr(entry, "randomSelect", path, false);
        Require(entry, "moves", path);
        ForEach(entry, "moves", path, kMostEntries, [&](const Json& move, const std::string& at) {
            PoseInfo info;
            info._PoseName = AsString(Require(move, "name", at), Join(at, "name"));
            const std::string mode = AsString(Require(move, "mode", at), Join(at, "mode"));
            // A successful parse writes the mode straight into info, which is then moved into the
            // list, so the moves keep the order of the file.
            if (!PlayerModeUtils::TryParse(mode, info._PoseMode))
                Fail(Join(at, "mode"), "\"" + mode + "\" is not a move");
            pose->m_PosesAvailable.push_back(std::move(info));
        });
        pose->m_OnNoPoseAvailable = Fallback(table, entry, path);
        return pose;
    }
    if (kind == "EnvironmentTile") {
        auto tiles = std::make_shared<EnvironmentTileReward>();
        Require(entry, "environments", path);
        ForEach(entry, "environments", path, kMostEntries,
                [&](const Json& row, const std::string& at) {
                    EnvironmentTileRewardInfo info;
                    const std::string name =
                        AsString(Require(row, "environment", at), Join(at, "environment"));
                    if (!TryParseEnvironment(name, info.environment))
                        Fail(Join(at, "environment"), "\"" + name + "\" is not an environment");
                    // Zero is out of range here: an environment that is listed grants between 1
                    // and kMostTiles tiles.
                    info.quantity =
                        AsInt(Require(row, "quantity", at), Join(at, "quantity"), 1, kMostTiles);
                    tiles->EnvironmentTileRewards.push_back(info);
                });
        tiles->OnNoEnvionmentAvailable = Fallback(table, entry, path);
        return tiles;
    }
    if (kind == "Skin") {
        auto skin = std::make_shared<SkinReward>();
        skin->skinName = AsString(Require(entry, "skin", path), Join(path, "skin"));
        if (skin->skinName.empty()) Fail(Join(path, "skin"), "empty");
        return skin;
    }
    // Reached when no kind above matched. Fail does not return, so the function needs no return
    // value here.
    Fail(Join(path, "kind"), "\"" + kind + "\" is not Gems, Pose, EnvironmentTile or Skin");
}

using TypeTable = std::map<std::string, std::shared_ptr<const ChestDatas>>;

// Reads one of the named sets. The error path is built from the key, so a bad entry is reported
// under "sets.counter" and so on.
ChestSet ParseSet(const Json& sets, std::string_view key, const std::string& path,
                  const TypeTable& types) {
    const std::string at = Join(path, key);
    const Json& set = Require(sets, key, path);
    RequireObject(set, at);
    ChestSet out;
    Require(set, "chests", at);
    ForEach(set, "chests", at, kMostEntries, [&](const Json& name, const std::string& where) {
        const std::string text = AsString(name, where);
        auto found = types.find(text);
        if (found == types.end()) Fail(where, "no chest type named \"" + text + "\"");
        // Order and repeats are kept: a type listed twice takes two places in the list, and both
        // point to the same ChestDatas.
        out.types.push_back(found->second);
    });
    // Both lists need at least one entry, since the chests are cycled through and the last
    // requirement repeats; an empty one would leave nothing to pick.
    if (out.types.empty()) Fail(Join(at, "chests"), "empty");
    Require(set, "levelRequired", at);
    ForEach(set, "levelRequired", at, kMostRequirements,
            [&](const Json& points, const std::string& where) {
                out.levelRequired.push_back(AsInt(points, where, 1, kMostPoints));
            });
    if (out.levelRequired.empty()) Fail(Join(at, "levelRequired"), "empty");
    return out;
}

// The pictures the panel shows for what a chest grants; a move's is drawn when it is won.
void GivePictures(const ChestVariants& variants) {
    // Both pictures are made on the first call and shared by the rewards that show them.
    static const UiImageRef gem = MakeGemIcon(kRewardPictureSize);
    static const UiImageRef skin = SkinPicture(kRewardPictureSize);
    // A std::function because the lambda calls itself to follow fallbacks. A missing fallback
    // arrives as nullptr; dynamic_cast of a null pointer gives null, so none of the branches run
    // and the recursion ends there.
    std::function<void(Rewards*)> give = [&](Rewards* reward) {
        if (auto* gems = dynamic_cast<GemsReward*>(reward)) gems->m_RewardIcon = gem;
        // A skin reward that already has a picture keeps it, while the gem icon is set
        // unconditionally.
        if (auto* won = dynamic_cast<SkinReward*>(reward); won && !won->_rewardIcon)
            won->_rewardIcon = skin;
        // A fallback stands in with its own picture.
        if (auto* pose = dynamic_cast<PoseReward*>(reward)) give(pose->m_OnNoPoseAvailable.get());
        if (auto* tiles = dynamic_cast<EnvironmentTileReward*>(reward))
            give(tiles->OnNoEnvionmentAvailable.get());
    };
    // The variants are const, but the rewards behind their pointers are not, so the icons can
    // still be set. A reward named by several chests is visited more than once and gets the same
    // picture again.
    for (const ChestSet* set : {&variants.counter, &variants.control, &variants.newEnvironments})
        for (const auto& type : set->types)
            for (const auto& reward : type->rewards)
                give(reward.get());
    for (const auto& reward : variants.pickupRewards)
        give(reward.get());
}

}  // namespace

std::shared_ptr<const ChestVariants> ParseChestVariants(const Json& document,
                                                        const std::string& fileName,
                                                        std::string& error) {
    auto parsed = ParseFile(fileName, error, [&] {
        RequireObject(document, "");
        RewardTable rewards;
        Require(document, "rewards", "");
        ForEach(document, "rewards", "", kMostRewards,
                [&](const Json& entry, const std::string& at) {
                    RequireObject(entry, at);
                    const std::string name = AsString(Require(entry, "name", at), Join(at, "name"));
                    // Checked before storing, because assigning to an existing key would silently
                    // replace the first reward while earlier fallbacks kept pointing to it.
                    if (rewards.count(name))
                        Fail(Join(at, "name"), "\"" + name + "\" listed twice");
                    // The right side is evaluated before the key is inserted, so ParseReward does
                    // not find the entry's own name in the table.
                    rewards[name] = ParseReward(entry, at, rewards);
                });
        TypeTable types;
        Require(document, "chests", "");
        ForEach(document, "chests", "", kMostEntries,
                [&](const Json& entry, const std::string& at) {
                    RequireObject(entry, at);
                    auto type = std::make_shared<ChestDatas>();
                    type->chestName = AsString(Require(entry, "name", at), Join(at, "name"));
                    if (types.count(type->chestName))
                        Fail(Join(at, "name"), "\"" + type->chestName + "\" listed twice");
                    Require(entry, "rewards", at);
                    ForEach(entry, "rewards", at, kMostEntries,
                            [&](const Json& name, const std::string& where) {
                                type->rewards.push_back(Named(rewards, name, where));
                            });
                    types[type->chestName] = type;
                });
        const Json& sets = Require(document, "sets", "");
        RequireObject(sets, "sets");
        auto variants = std::make_shared<ChestVariants>();
        variants->counter = ParseSet(sets, "counter", "sets", types);
        variants->control = ParseSet(sets, "control", "sets", types);
        variants->newEnvironments = ParseSet(sets, "newEnvironments", "sets", types);
        // Without a "pickup" object the pickup fields keep their initial values. Once it is
        // present, both of its fields are required and the list must name at least one reward.
        if (const Json* pickup = Find(document, "pickup")) {
            RequireObject(*pickup, "pickup");
            Require(*pickup, "rewards", "pickup");
            ForEach(*pickup, "rewards", "pickup", kMostEntries,
                    [&](const Json& name, const std::string& where) {
                        variants->pickupRewards.push_back(Named(rewards, name, where));
                    });
            if (variants->pickupRewards.empty()) Fail("pickup.rewards", "empty");
            variants->pickupLevelsApart = AsInt(Require(*pickup, "levelsApart", "pickup"),
                                                "pickup.levelsApart", 1, kMostLevelsApart);
        }
        return std::shared_ptr<const ChestVariants>(std::move(variants));
    });
    // An empty result means the parse failed and error says why.
    return parsed ? *parsed : nullptr;
}

// The outcome is kept even when loading fails: the empty variants are cached too, so a repaired
// file is not picked up until the program restarts.
std::shared_ptr<const ChestVariants> LoadChestVariants() {
    static std::shared_ptr<const ChestVariants> cached;
    if (cached) return cached;
    const auto path = ContentFile("chests.json");
    std::string error;
    if (auto document = LoadJsonFile(path))  // logs a missing or bad file
        cached = ParseChestVariants(*document, "chests.json", error);
    if (!cached) {
        // The error is still empty when the file could not be loaded, and that case has been
        // logged already, so this line reports parse errors alone.
        if (!error.empty()) Log::Error("{}; the chest holds nothing", error);
        cached = std::make_shared<const ChestVariants>();
    }
    // Done here and not in ParseChestVariants, so parsing a document draws no pictures; a direct
    // caller of the parser gets rewards without these icons.
    GivePictures(*cached);
    return cached;
}

}  // namespace pp

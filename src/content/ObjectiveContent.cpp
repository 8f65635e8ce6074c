/*
 * Reads the objectives document into a checked list, keeps that list for the life of the program
 * and hands out translated copies. ParseObjectives rejects the document on the first bad field,
 * LoadObjectives caches its result or an empty list, and ObjectivesForScene copies from the cache.
 * Text keys stay in the cached list and are swapped for words in the copy alone.
 */
#include "content/ObjectiveContent.h"

#include <set>

#include "content/ContentPaths.h"
#include "platform/json/JsonFields.h"
#include "platform/scene/Log.h"
#include "rewards/RewardKinds.h"
#include "util/LocText.h"

namespace pp {
namespace {

using namespace json;

constexpr std::size_t kMostObjectives = 64;
constexpr int kMostAmount = 100000;

// Matches the exact name, case included. `out` keeps its old value when nothing matches.
bool TryParseStat(std::string_view name, GameStatType& out) {
    for (GameStatType type : AllGameStatTypes())
        if (GameStatTypeName(type) == name) {
            out = type;
            return true;
        }
    return false;
}

// Why an objective on `stat` could never complete; empty when it can.
std::string Unreachable(GameStatType stat, int amount) {
    switch (stat) {
        case GameStatType::NUMBER_OF_GEMS_COLLECTED:
            return "moves by several gems at once and can pass over the amount";
        case GameStatType::NUMBER_OFX_10_REACHED:
        case GameStatType::NUMBER_OF_POSES_UNLOCKED:
        case GameStatType::NUMBER_OF_SKINS_UNLOCKED:
            return "is never counted in play";
        // The one case where the amount matters: 1 passes, while 2 is refused because the count
        // never gets there.
        case GameStatType::NUMBER_OF_GAMES_WITHOUT_FEVER:
            return amount == 1 ? "" : "counts one at most (a level won without a fever)";
        default:
            return "";
    }
}

}  // namespace

std::shared_ptr<const Objectives> ParseObjectives(const Json& document, const std::string& fileName,
                                                  std::string& error) {
    auto parsed = ParseFile(fileName, error, [&] {
        RequireObject(document, "");
        auto list = std::make_shared<Objectives>();
        std::set<std::string> skins;
        Require(document, "objectives", "");
        ForEach(document, "objectives", "", kMostObjectives,
                [&](const Json& entry, const std::string& at) {
                    RequireObject(entry, at);
                    Objective o;
                    const std::string stat = AsString(Require(entry, "stat", at), Join(at, "stat"));
                    if (!TryParseStat(stat, o.stat))
                        Fail(Join(at, "stat"), "\"" + stat + "\" is not a statistic");
                    o.amountRequired =
                        AsInt(Require(entry, "amount", at), Join(at, "amount"), 1, kMostAmount);
                    // Needs both the statistic and the amount, so it comes after they are read.
                    // The message is blamed on the "stat" field even when the amount is what rules
                    // it out.
                    if (const std::string why = Unreachable(o.stat, o.amountRequired); !why.empty())
                        Fail(Join(at, "stat"), stat + " " + why);
                    o.description =
                        AsString(Require(entry, "description", at), Join(at, "description"));
                    if (o.description.empty()) Fail(Join(at, "description"), "empty");
                    auto skin = std::make_shared<SkinReward>();
                    skin->skinName = AsString(Require(entry, "skin", at), Join(at, "skin"));
                    if (skin->skinName.empty()) Fail(Join(at, "skin"), "empty");
                    // insert reports false for a name already in the set, which catches a repeated
                    // skin anywhere earlier in the list.
                    if (!skins.insert(skin->skinName).second)
                        Fail(Join(at, "skin"), "\"" + skin->skinName + "\" is granted twice");
                    o.reward = std::move(skin);
                    list->objectives.push_back(std::move(o));
                });
        return std::shared_ptr<const Objectives>(std::move(list));
    });
    // A failed parse leaves `parsed` unset, and the caller then reads the reason from `error`.
    return parsed ? *parsed : nullptr;
}

std::shared_ptr<const Objectives> LoadObjectives() {
    // Failure is cached too: after a bad or missing file the empty list stays, so the file is not
    // tried again and the error is logged once.
    static std::shared_ptr<const Objectives> cached;
    if (cached) return cached;
    std::string error;
    if (auto document = LoadJsonFile(ContentFile("objectives.json")))  // logs a missing file
        cached = ParseObjectives(*document, "objectives.json", error);
    if (!cached) {
        // `error` is still empty when the file could not be loaded, so this logs parse failures
        // without adding a second message for a missing file.
        if (!error.empty()) Log::Error("{}; no objectives to complete", error);
        cached = std::make_shared<const Objectives>();
    }
    return cached;
}

std::shared_ptr<Objectives> ObjectivesForScene() {
    auto scene = std::make_shared<Objectives>();
    scene->objectives = LoadObjectives()->objectives;
    // Translating the copy keeps the keys in the cached list, so the next scene can look them up
    // again, perhaps in another language.
    for (Objective& o : scene->objectives)
        o.description = LocText(o.description);
    return scene;
}

}  // namespace pp

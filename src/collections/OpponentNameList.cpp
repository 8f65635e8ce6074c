/*
 * Draws opponent names at random and reads the name list from JSON. Draws pick from a pool of
 * indexes, so the list itself is left alone. The reader rejects repeated names, which lets a
 * unique draw avoid doubles by index alone.
 */
#include "collections/OpponentNameList.h"

#include <set>

#include "platform/json/JsonFields.h"
#include "platform/scene/Random.h"
#include "platform/ui/TextInput.h"

namespace pp {

std::vector<std::string> OpponentNameList::GetRandomNames(int amount, bool unique) const {
    std::vector<std::string> out;
    if (amount <= 0) return out;
    out.reserve(static_cast<size_t>(amount));
    std::vector<size_t> available;
    auto refill = [&] {
        available.clear();
        for (size_t i = 0; i < names.size(); ++i)
            available.push_back(i);
    };
    refill();
    for (int n = 0; n < amount; ++n) {
        // The result still has the requested length, and no draw is made from an empty range.
        if (names.empty()) {
            out.emplace_back();
            continue;
        }
        // More rows than names: start over on the full list rather than run dry.
        if (available.empty()) refill();
        const int pick = Random::Range(0, static_cast<int>(available.size()));
        out.push_back(names[available[static_cast<size_t>(pick)]]);
        // Removing the index keeps the name out until the next refill: 3 names for 5 rows give
        // three different ones, then two from a fresh pool.
        if (unique) available.erase(available.begin() + pick);
    }
    return out;
}

}  // namespace pp

namespace pp {
OpponentNameList OpponentNameList::FromJson(const Json& document, const std::string& path) {
    using namespace json;
    RequireObject(document, path);
    const Json& list = Require(document, "names", path);
    const std::string listPath = Join(path, "names");
    RequireList(list, listPath, kMostNames);
    if (list.empty()) Fail(listPath, "no names");
    OpponentNameList out;
    std::set<std::string> seen;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = Index(listPath, i);
        std::string name = AsString(list[i], at);
        if (name.empty()) Fail(at, "an empty name");
        // The limit counts characters rather than bytes, so accented names get the same room.
        if (Utf8Length(name) > kLongestName)
            Fail(at,
                 "\"" + name + "\" is longer than " + std::to_string(kLongestName) + " characters");
        // The set keeps its own copy, so the name can be moved out afterwards.
        if (!seen.insert(name).second) Fail(at, "\"" + name + "\" is listed twice");
        out.names.push_back(std::move(name));
    }
    return out;
}

}  // namespace pp

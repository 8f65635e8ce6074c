/*
 * Loads the opponents' names on the first call and hands the same shared, read-only list to later
 * callers.
 */
#include "content/LeaderboardContent.h"

#include "collections/OpponentNameList.h"
#include "content/ContentPaths.h"
#include "platform/json/JsonFields.h"
#include "platform/scene/Log.h"

namespace pp {

std::shared_ptr<const OpponentNameList> LoadOpponentNames() {
    static std::shared_ptr<const OpponentNameList> cached;
    if (cached) return cached;
    std::string error;
    if (auto document = LoadJsonFile(ContentFile("opponent-names.json")))  // logs a bad file
        if (auto names = json::ParseFile("opponent-names.json", error,
                                         [&] { return OpponentNameList::FromJson(*document); }))
            cached = std::make_shared<const OpponentNameList>(std::move(*names));
    if (!cached) {
        // An empty `error` means LoadJsonFile failed and has logged it already. The empty list is
        // cached too, so a bad file is reported once and not read again.
        if (!error.empty()) Log::Error("{}; the leaderboard's opponents have no names", error);
        cached = std::make_shared<const OpponentNameList>();
    }
    return cached;
}

}  // namespace pp

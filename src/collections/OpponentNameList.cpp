#include "collections/OpponentNameList.h"

#include "platform/scene/Random.h"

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
        if (names.empty()) {
            out.emplace_back();
            continue;
        }
        // More rows than names: start over on the full list rather than run dry.
        if (available.empty()) refill();
        const int pick = Random::Range(0, static_cast<int>(available.size()));
        out.push_back(names[available[static_cast<size_t>(pick)]]);
        if (unique) available.erase(available.begin() + pick);
    }
    return out;
}

}  // namespace pp

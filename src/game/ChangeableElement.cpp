#include "game/ChangeableElement.h"

namespace pp {

ChangeStep FindChangeStep(const std::vector<int>& changeAtLevel, bool cycleChanges,
                          int levelIndex) {
    if (changeAtLevel.empty()) return {};
    int key = levelIndex;
    // Thresholds are checked at load; a cycle length of 0 or less still never divides.
    if (cycleChanges && changeAtLevel.back() > 0) key = levelIndex % changeAtLevel.back();
    for (int j = static_cast<int>(changeAtLevel.size()) - 1; j >= 0; --j)
        if (key >= changeAtLevel[j]) return {j, true};
    return {};
}

}  // namespace pp

/*
 * Turns configured wall numbers into sorted, distinct indexes for one level: with 10 walls, -1
 * becomes 9, while 12 and -11 are dropped.
 */
#include "core/SlowMotionZones.h"

#include <algorithm>

namespace pp {

std::vector<int> SlowMotionZones::WallsAt(int levelIndex, int wallCount) const {
    std::vector<int> out;
    if (levelIndex < fromLevel) return out;
    for (int wall : walls) {
        const int index = wall < 0 ? wallCount + wall : wall;
        if (index >= 0 && index < wallCount) out.push_back(index);
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace pp

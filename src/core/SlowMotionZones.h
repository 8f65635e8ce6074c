#pragma once
// Where a level slows the run down: the walls that carry a slow-motion zone, from which level
// index on, and how slow and how long each zone is. Read from the level data; the stencil
// handler places the zones on the walls it builds.

#include <vector>

namespace pp {

struct SlowMotionZones {
    // Walls counted from the front (0 the first) or, below 0, from the back (-1 the last).
    std::vector<int> walls;
    int fromLevel = 0;   // levels below this index have no zone
    float speed = 0.3f;  // the walls' speed factor inside a zone
    float length = 6;    // metres before its wall where a zone starts

    // The walls of the level at `levelIndex` with `wallCount` walls that carry a zone, front
    // first and each once. An index past a short level's walls is left out: the data names walls
    // for every level this entry plays, and the shorter ones simply have no such wall.
    std::vector<int> WallsAt(int levelIndex, int wallCount) const;
};

}  // namespace pp

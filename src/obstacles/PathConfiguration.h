#pragma once
// The lateral slots a gem path can take across the track, and where they lie.

namespace pp {

enum class PathPos { Left = 0, Center = 1, Right = 2, Other = 3 };

// World x of each slot; `Other` keeps the template's own x.
struct PathConfiguration {
    float leftPos = -1.25f;
    float centerPos = 0;
    float rightPos = 1.25f;
};

}  // namespace pp

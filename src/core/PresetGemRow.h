#pragma once
// A gem row a hand-made level lays in front of one of its walls.

#include <string>

namespace pp {

struct PresetGemRow {
    std::string path;  // the row template's name; empty: no row in front of that wall
    int gems = 0;      // how many of its gems show
};

}  // namespace pp

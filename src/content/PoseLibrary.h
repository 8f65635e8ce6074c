#pragma once
// The pose clips of the moves, read from data/poses.json once per program run.
//
// The file holds named key poses ("poses") and, per animation state, the list of keys of its
// move ("moves"). A key pose gives bones a rotation as Euler degrees [x, y, z] in the parent
// bone's frame, and the root (Hips) an "offset" in metres and a "rotation"; a key may start
// from a named pose ("pose") and change some of it, and may set its place "t" on the slide
// (keys without one are spread evenly). Bones a key leaves out stand neutral. Between two keys no
// angle may change by more than 180 degrees (the turn would be ambiguous): whole-body turns
// take several keys.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimClip.h"

namespace pp {

class PoseLibrary {
  public:
    // The clip of an animation state, or null.
    std::shared_ptr<const PoseClip> Find(std::string_view state) const;
    const std::map<std::string, std::shared_ptr<const PoseClip>, std::less<>>& clips() const {
        return clips_;
    }

    // Reads a document for the rig with `bones` (root first). On the first fault returns false
    // with `error` naming `fileName` and the field, e.g.
    // "poses.json: moves.Flip[2].bones.Arm_L: no such bone".
    bool Parse(std::string_view text, std::string_view fileName,
               const std::vector<std::string>& bones, std::string& error);

  private:
    std::map<std::string, std::shared_ptr<const PoseClip>, std::less<>> clips_;
};

// The game's library for the character rig. A missing or faulty file is logged as an error and
// gives an empty library (the states then hold the neutral pose).
const PoseLibrary& Poses();

}  // namespace pp

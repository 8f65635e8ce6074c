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

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/PlayerMode.h"
#include "platform/anim/AnimClip.h"
#include "platform/json/Json.h"

namespace pp {

class PoseLibrary {
  public:
    // The clip of an animation state, or null.
    std::shared_ptr<const PoseClip> Find(std::string_view state) const;
    const std::map<std::string, std::shared_ptr<const PoseClip>, std::less<>>& clips() const {
        return clips_;
    }

    // Reads a document for the rig with `bones` (root first). A fault inside one move costs that
    // move only: it is left out and the fault added to `faults`, naming `fileName` and the field,
    // e.g. "poses.json: moves.Flip[2].bones.Arm_L: no such bone". A faulty named pose is left out
    // the same way, and so are the moves that start from it. A fault of the document as a whole
    // (not JSON, no "moves", too many of them) leaves the library empty. True when nothing was
    // left out.
    bool Parse(const Json& document, std::string_view fileName,
               const std::vector<std::string>& bones, std::vector<std::string>& faults);
    // The same from text (comments allowed, as in every content file).
    bool ParseText(std::string_view text, std::string_view fileName,
                   const std::vector<std::string>& bones, std::vector<std::string>& faults);

  private:
    std::map<std::string, std::shared_ptr<const PoseClip>, std::less<>> clips_;
};

// The file at `path` read as every content file is (at most 16 MiB) for the rig with `bones`.
// Each fault is logged as an error; an unreadable file gives an empty library.
PoseLibrary LoadPoseLibrary(const std::filesystem::path& path,
                            const std::vector<std::string>& bones);

// The move whose clip stands in for a move the library lacks: the first one, in PlayerMode
// order, that has a clip; nullopt when none has.
std::optional<PlayerMode> StandInMove(const PoseLibrary& library);

// The clip the animator state of `mode` plays: its own, or the stand-in move's when the file
// left it out. The move's walls are cut from the same clip, so its levels still play and can be
// won; null (the neutral pose) only when no move loaded at all.
std::shared_ptr<const PoseClip> PlayedClip(const PoseLibrary& library, PlayerMode mode);

// The game's library for the character rig, from the content folder's poses.json. Every move
// without a clip is logged as an error naming it and what it plays instead.
const PoseLibrary& Poses();

}  // namespace pp

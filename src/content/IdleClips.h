#pragma once
// The idle animations of the people who stand beside the walls, read from data/idles.json once per
// program run and turned into looping timed clips of the character rig.
//
// The file has the shape of data/poses.json (named "poses", and per state a list of key poses in
// "moves", placed along 0..1 by "t"; see PoseLibrary.h) plus "lengths": the seconds one loop of
// each state takes. A loop should end on the pose it starts with. Between the keys the bones turn
// as they do in a move (the same eased slerp), sampled finely enough to look the same.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/AnimClip.h"
#include "platform/json/Json.h"

namespace pp {

struct PoseClip;

using TimedClipMap = std::map<std::string, std::shared_ptr<const TimedClip>, std::less<>>;

// A looping clip of `length` seconds that plays `clip` as its parameter went from 0 to 1: a
// rotation track per bone and a position track for the root bone, which rests at `rootRest`.
std::shared_ptr<const TimedClip> PoseClipToLoop(const PoseClip& clip, float length, Vec3 rootRest);

// Reads a document for the character rig. On the first fault returns false with `error` naming
// `fileName` and the field ("idles.json: lengths.Burpees: expected seconds above 0").
bool ParseIdleClips(std::string_view text, std::string_view fileName, Vec3 rootRest,
                    TimedClipMap& out, std::string& error);
// The same from a document already read (the game's file is read once, as JSON).
bool ParseIdleClipsDocument(const Json& doc, std::string_view fileName, Vec3 rootRest,
                            TimedClipMap& out, std::string& error);

// The game's idle clips for the character rig, whose root rests at `rootRest` (there is one rig:
// the first call reads the file). A missing or faulty file is logged as an error and gives no
// clips: the people then stand still.
const TimedClipMap& IdleClips(Vec3 rootRest);

}  // namespace pp

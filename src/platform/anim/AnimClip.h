#pragma once
// The two kinds of clip an Animator state can play.
//
// A pose clip moves a rig between key poses as a float parameter (e.g. "flipTime") goes from 0
// to 1: every key gives each bone a local rotation, and the root an offset from its rest
// position. Between two keys the bones turn along the shortest arc (quaternion slerp) with a
// gentle ease, so the pose never stalls at a key.
//
// A timed clip plays key frames over seconds on named objects under the animator (gates, the
// chest lid, props, interface pops), once or looping.

#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace pp {

struct PoseKey {
    float time = 0;               // position on the parameter, 0..1, increasing
    Vec3 rootOffset{};            // added to the root bone's rest position
    std::vector<Quat> rotations;  // local rotation of each bone, aligned with PoseClip::bones
};

struct PoseClip {
    std::string parameter = "flipTime";
    std::vector<std::string> bones;  // bones[0] is the root: it takes the keys' offsets
    std::vector<PoseKey> keys;       // two or more

    // The segment holding `t` (clamped to 0..1) and the eased weight of its second key.
    void Locate(float t, size_t& first, float& weight) const;
};

enum class TrackProperty { Position, Rotation, Scale };

struct TimedTrack {
    std::string target;  // path under the animator's object ("" = the object itself)
    TrackProperty property = TrackProperty::Position;
    std::vector<float> times;  // seconds, increasing
    std::vector<Vec3> values;  // rotations as Euler degrees
};

struct TimedClip {
    float length = 1;  // seconds
    bool loop = false;
    std::vector<TimedTrack> tracks;
};

// The value of a track at `seconds` (linear between keys, held past the ends). Rotations come
// back as a quaternion in `rotation`.
Vec3 SampleTrack(const TimedTrack& track, float seconds, Quat* rotation);

}  // namespace pp

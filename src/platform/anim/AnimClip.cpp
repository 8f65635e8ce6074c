/*
 * Finds where a time falls between two keys. For pose clips Locate gives the segment and an eased
 * weight, and the caller blends; for timed tracks SampleTrack blends by itself, linearly.
 */
#include "platform/anim/AnimClip.h"

#include <algorithm>

namespace pp {

namespace {

// Half linear, half smoothstep: eased into and out of each key, yet still moving through it.
float Ease(float u) {
    // At u = 0.25 the smoothstep is 0.15625, so the result is about 0.203; the slope at a key is
    // 0.5 instead of 0.
    return Lerp(u, u * u * (3 - 2 * u), 0.5f);
}

}  // namespace

void PoseClip::Locate(float t, size_t& first, float& weight) const {
    first = 0;
    weight = 0;
    if (keys.size() < 2) return;
    t = Clamp01(t);
    size_t i = 0;
    while (i + 2 < keys.size() && t > keys[i + 1].time)
        ++i;
    const float span = keys[i + 1].time - keys[i].time;
    first = i;
    // Keys at practically the same time leave no span to divide by, so the second one wins.
    weight = span > 1e-6f ? Ease(Clamp01((t - keys[i].time) / span)) : 1.0f;
}

Vec3 SampleTrack(const TimedTrack& track, float seconds, Quat* rotation) {
    const size_t n = std::min(track.times.size(), track.values.size());
    if (n == 0) {
        if (rotation) *rotation = Quat::Identity();
        return {};
    }
    size_t i = 0;
    float w = 0;
    if (seconds <= track.times[0] || n == 1) {
        i = 0;
    } else if (seconds >= track.times[n - 1]) {
        i = n - 1;
    } else {
        while (i + 2 < n && seconds > track.times[i + 1])
            ++i;
        const float span = track.times[i + 1] - track.times[i];
        w = span > 1e-6f ? (seconds - track.times[i]) / span : 1.0f;
    }
    const Vec3 a = track.values[i];
    // The weight is above 0 only when a next key exists, which keeps this index in range.
    const Vec3 b = w > 0 ? track.values[i + 1] : a;
    if (rotation)
        *rotation = w > 0 ? Quat::Slerp(Quat::Euler(a), Quat::Euler(b), w) : Quat::Euler(a);
    return a + (b - a) * w;
}

}  // namespace pp

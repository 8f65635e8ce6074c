/*
 * Reads the idle animations from JSON and turns each into a looping clip with times in seconds.
 * IdleClips loads the file on its first call and passes it to ParseIdleClipsDocument, which lets
 * PoseLibrary read the key poses, matches them with the "lengths" table and calls PoseClipToLoop
 * for each state. PoseClipToLoop samples the eased motion between keys and writes it as position
 * and Euler tracks. A fault anywhere leaves the result empty and a message in `error`, never a
 * partial set.
 */
#include "content/IdleClips.h"

#include <cmath>

#include "content/CharacterRig.h"
#include "content/ContentPaths.h"
#include "content/PoseLibrary.h"
#include "platform/json/Json.h"
#include "platform/scene/Log.h"

namespace pp {
namespace {

// Samples between two keys: enough that the linear steps of a timed track follow the ease.
constexpr int kSamplesPerSpan = 6;
// The error text in ParseIdleClipsDocument spells this limit out as 60, so change both together.
constexpr float kLongestLoop = 60;  // seconds

// Euler degrees of `q` in the order Quat::Euler builds (z, then x, then y).
Vec3 ToEuler(Quat q) {
    // These are the entries of the rotation matrix needed to read the angles back, and they hold
    // for a unit quaternion only. m12 is minus the sine of x; the pairs m02, m22 and m10, m11 are
    // sine and cosine of y and z, each times the cosine of x, which cancels in atan2.
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    const float m02 = 2 * (xz + wy), m22 = 1 - 2 * (xx + yy);
    const float m12 = 2 * (yz - wx), m10 = 2 * (xy + wz), m11 = 1 - 2 * (xx + zz);
    // Rounding can push the value slightly past 1, where asin would give NaN; the clamp prevents
    // that.
    const float x = std::asin(Clamp(-m12, -1.0f, 1.0f));
    return Vec3{x, std::atan2(m02, m22), std::atan2(m10, m11)} * kRad2Deg;
}

}  // namespace

std::shared_ptr<const TimedClip> PoseClipToLoop(const PoseClip& clip, float length, Vec3 rootRest) {
    auto loop = std::make_shared<TimedClip>();
    loop->length = length;
    loop->loop = true;
    // Without two keys there is no span to sample, and without bones there is no root for bones[0]
    // below. The caller then gets a clip with its length but no tracks.
    if (clip.keys.size() < 2 || clip.bones.empty()) return loop;
    std::vector<float> samples;
    for (size_t k = 0; k + 1 < clip.keys.size(); ++k)
        for (int j = 0; j < kSamplesPerSpan; ++j)
            samples.push_back(Lerp(clip.keys[k].time, clip.keys[k + 1].time,
                                   static_cast<float>(j) / kSamplesPerSpan));
    // Each span stops one step short of its end key, which the next span supplies; the last span
    // has no next, so the end is added here. Keys at 0, 0.5 and 1 give 6 + 6 + 1 = 13 samples.
    samples.push_back(1);

    // The first bone of the clip is taken as the root and is the only one that gets a position
    // track.
    TimedTrack root{clip.bones[0], TrackProperty::Position, {}, {}};
    std::vector<TimedTrack> turns;
    for (const std::string& bone : clip.bones)
        turns.push_back({bone, TrackProperty::Rotation, {}, {}});
    for (float t : samples) {
        size_t k = 0;
        float w = 0;
        clip.Locate(t, k, w);
        // Locate must return a k that has a key after it, and w is how far to go from key k to key
        // k + 1.
        const PoseKey& a = clip.keys[k];
        const PoseKey& b = clip.keys[k + 1];
        root.times.push_back(t * length);
        root.values.push_back(rootRest + a.rootOffset + (b.rootOffset - a.rootOffset) * w);
        for (size_t i = 0; i < turns.size(); ++i) {
            turns[i].times.push_back(t * length);
            // Blending is done on quaternions and only the result becomes Euler angles, as
            // blending the angles would take another path. Rotation i of a key belongs to bone i,
            // so both lists must keep the same order.
            turns[i].values.push_back(ToEuler(Quat::Slerp(a.rotations[i], b.rotations[i], w)));
        }
    }
    loop->tracks.push_back(std::move(root));
    for (TimedTrack& t : turns)
        loop->tracks.push_back(std::move(t));
    return loop;
}

bool ParseIdleClips(std::string_view text, std::string_view fileName, Vec3 rootRest,
                    TimedClipMap& out, std::string& error) {
    const Json doc = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false,
                                 /*ignore_comments=*/true);
    if (doc.is_discarded()) {
        // The document reader clears `out` itself, but this path never reaches it.
        out.clear();
        error = std::string(fileName) + ": not valid JSON";
        return false;
    }
    return ParseIdleClipsDocument(doc, fileName, rootRest, out, error);
}

bool ParseIdleClipsDocument(const Json& doc, std::string_view fileName, Vec3 rootRest,
                            TimedClipMap& out, std::string& error) {
    out.clear();
    PoseLibrary poses;
    const std::string file(fileName);
    // Idle loops are few and hand-written: any fault refuses the whole file.
    std::vector<std::string> faults;
    if (!poses.Parse(doc, fileName, RigBoneNames(), faults) || poses.clips().empty()) {
        error = faults.empty() ? file + ": no idle loop could be read" : faults.front();
        return false;
    }
    // The pose reader has checked that the document is an object.
    const auto lengths = doc.find("lengths");
    if (lengths == doc.end() || !lengths->is_object()) {
        error = file + ": lengths: expected an object of seconds per state";
        return false;
    }
    // The check goes both ways: here a length without a state is refused, further down a state
    // without a length.
    for (auto it = lengths->begin(); it != lengths->end(); ++it)
        if (!poses.Find(it.key())) {
            error = file + ": lengths." + it.key() + ": no such state in moves";
            return false;
        }
    // Collected apart from `out`, so a fault in a later state leaves `out` empty.
    TimedClipMap clips;
    for (const auto& [state, clip] : poses.clips()) {
        const auto length = lengths->find(state);
        const std::string field = file + ": lengths." + state;
        if (length == lengths->end()) {
            error = field + ": missing";
            return false;
        }
        // Anything but a number becomes -1 and fails the range test below with the same message.
        const double seconds = length->is_number() ? length->get<double>() : -1;
        if (!(seconds > 0 && seconds <= kLongestLoop)) {
            error = field + ": expected seconds above 0, at most 60";
            return false;
        }
        clips[state] = PoseClipToLoop(*clip, static_cast<float>(seconds), rootRest);
    }
    out = std::move(clips);
    return true;
}

const TimedClipMap& IdleClips(Vec3 rootRest) {
    // The static is filled once, by the first call: a later call with another rootRest gets the
    // same clips, and a failed read is kept as an empty map and not tried again.
    static const TimedClipMap clips = [rootRest] {
        TimedClipMap read;
        const auto doc = LoadJsonFile(ContentFile("idles.json"));  // logs a missing or bad file
        if (!doc) return read;
        std::string error;
        if (!ParseIdleClipsDocument(*doc, "idles.json", rootRest, read, error))
            Log::Error("Idle clips: {}", error);
        return read;
    }();
    return clips;
}

}  // namespace pp

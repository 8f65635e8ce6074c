#include "content/PoseLibrary.h"

#include <cmath>
#include <set>

#include "content/CharacterRig.h"
#include "content/ContentPaths.h"
#include "core/PlayerMode.h"
#include "platform/json/Json.h"
#include "platform/scene/Log.h"

namespace pp {
namespace {

// Thrown by the readers below and turned into a line of text by Parse. The field is the path
// inside the document, such as "moves.X[2].bones.Hips".
struct Fault {
    std::string field;
    std::string what;
};

// Far above the game's own file (26 moves, 7 named poses, 17 keys, turns up to 360 degrees,
// offsets up to 1.1 m), low enough that no file builds gigabytes of keys.
constexpr size_t kMaxMoves = 100;
constexpr size_t kMaxNamedPoses = 1000;
constexpr size_t kMaxKeysPerMove = 64;
// Four full turns either way.
constexpr double kMaxDegrees = 1440;
constexpr double kMaxOffsetMetres = 10;

// For an object the size is its number of members, for an array its number of elements.
void RequireAtMost(const Json& v, const std::string& field, size_t most, const char* what) {
    if (v.size() > most)
        throw Fault{field, "has " + std::to_string(v.size()) + " " + what + ", at most " +
                               std::to_string(most) + " allowed"};
}

// A key pose while it is read: Euler angles per bone, the root's offset.
struct EulerPose {
    // Must be sized to the bone list before any field is read, because entries are written by
    // index.
    std::vector<Vec3> angles;  // aligned with the rig's bones
    Vec3 offset{};
    float t = -1;  // unset
};

// Three numbers each within ±`most` (`unit` names them in the fault).
Vec3 ReadVec3(const Json& v, const std::string& field, double most, const char* unit) {
    if (!v.is_array() || v.size() != 3) throw Fault{field, "expected [x, y, z]"};
    Vec3 out;
    float* c[3] = {&out.x, &out.y, &out.z};
    for (size_t i = 0; i < 3; ++i) {
        if (!v[i].is_number()) throw Fault{field, "expected [x, y, z] numbers"};
        const double d = v[i].get<double>();
        // NaN compares false with everything, so the range test below would let it through.
        if (!std::isfinite(d)) throw Fault{field, "not a finite number"};
        // The range is checked on the double, before narrowing to float. The message prints the
        // limit as a whole number, so limits should be whole.
        if (std::fabs(d) > most)
            throw Fault{field, "expected " + std::string(unit) + " from -" +
                                   std::to_string(static_cast<int>(most)) + " to " +
                                   std::to_string(static_cast<int>(most))};
        *c[i] = static_cast<float>(d);
    }
    return out;
}

Vec3 ReadAngles(const Json& v, const std::string& field) {
    return ReadVec3(v, field, kMaxDegrees, "degrees");
}

// Gives the index that rotations are stored under, or -1 for a name the rig doesn't have.
int BoneIndex(const std::vector<std::string>& bones, std::string_view name) {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i] == name) return static_cast<int>(i);
    return -1;
}

// Applies the fields of `v` (an object) over `pose`.
// `named` holds the poses read so far, `broken` the names of those left out.
void ReadPoseFields(const Json& v, const std::string& field, const std::vector<std::string>& bones,
                    const std::map<std::string, EulerPose, std::less<>>& named,
                    const std::set<std::string, std::less<>>& broken, EulerPose& pose, bool isKey) {
    // Fields that are not mentioned keep what the pose came in with, so a key may state just what
    // differs from its base. On a fault the pose is left half written and the caller drops it. The
    // bone list must not be empty, as "rotation" writes to entry 0.
    if (!v.is_object()) throw Fault{field, "expected an object"};
    // The base pose is applied in a pass of its own. In a single pass, a "bones" member visited
    // ahead of "pose" would be overwritten by the base.
    for (auto it = v.begin(); it != v.end(); ++it) {
        const std::string& key = it.key();
        const std::string f = field + "." + key;
        // Outside a key, "pose" and "t" fall through to the unknown field fault, so a named pose
        // can't build on another one or carry a time.
        if (key == "pose" && isKey) {
            if (!it->is_string()) throw Fault{f, "expected a pose name"};
            const std::string name = it->get<std::string>();
            auto p = named.find(name);
            // Tells a pose that had its own fault from one that was never written, so the message
            // leads to the real cause.
            if (p == named.end() && broken.count(name))
                throw Fault{f, "the pose \"" + name + "\" was left out (see poses." + name + ")"};
            if (p == named.end()) throw Fault{f, "no pose named \"" + name + "\""};
            // The copy would replace the key's time with the named pose's unset one, so the time
            // is carried across.
            const float t = pose.t;
            pose = p->second;
            pose.t = t;
        }
    }
    for (auto it = v.begin(); it != v.end(); ++it) {
        const std::string& key = it.key();
        const std::string f = field + "." + key;
        if (key == "pose" && isKey) continue;
        if (key == "t" && isKey) {
            // Checked as read: a double past the float range has no float to become.
            const double t = it->is_number() ? it->get<double>() : -1;
            // Written as a negated range so that NaN fails too; a value that is not a number
            // arrives here as -1 and gets the same message.
            if (!(t >= 0 && t <= 1)) throw Fault{f, "expected a number in 0..1"};
            pose.t = static_cast<float>(t);
        } else if (key == "offset") {
            pose.offset = ReadVec3(*it, f, kMaxOffsetMetres, "metres");
        } else if (key == "rotation") {
            // This is the slot of the rig's first bone. If "bones" names that bone as well,
            // whichever member is visited later wins.
            pose.angles[0] = ReadAngles(*it, f);
        } else if (key == "bones") {
            if (!it->is_object()) throw Fault{f, "expected an object of bone rotations"};
            for (auto b = it->begin(); b != it->end(); ++b) {
                const int i = BoneIndex(bones, b.key());
                if (i < 0) throw Fault{f + "." + b.key(), "no such bone"};
                pose.angles[i] = ReadAngles(*b, f + "." + b.key());
            }
        } else if (key != "comment") {
            throw Fault{f, "unknown field"};
        }
    }
}

// Converts the keys of one move and checks their times and turns. It needs at least two keys,
// which Parse makes sure of; a single key without a time would divide by zero.
std::shared_ptr<const PoseClip> BuildClip(const std::vector<EulerPose>& keys,
                                          const std::vector<std::string>& bones,
                                          const std::string& field) {
    auto clip = std::make_shared<PoseClip>();
    clip->bones = bones;
    const size_t n = keys.size();
    for (size_t k = 0; k < n; ++k) {
        PoseKey key;
        // A key without a time is spread evenly by its index: the second of five sits at 1 / 4 =
        // 0.25. Explicit and spread times can clash: if the second of four keys is set to 0.7, the
        // third defaults to 0.667 and is refused below.
        key.time = keys[k].t >= 0 ? keys[k].t : static_cast<float>(k) / static_cast<float>(n - 1);
        key.rootOffset = keys[k].offset;
        // Pushed in bone order, so rotations[i] belongs to clip->bones[i].
        for (const Vec3& a : keys[k].angles)
            key.rotations.push_back(Quat::Euler(a));
        const std::string f = field + "[" + std::to_string(k) + "]";
        if (k == 0 && key.time != 0) throw Fault{f + ".t", "the first key sits at 0"};
        if (k + 1 == n && key.time != 1) throw Fault{f + ".t", "the last key sits at 1"};
        // The new key is not in the clip yet, so back() is the one before it. Equal times are
        // refused as well, which keeps the span between two keys above zero.
        if (k > 0 && key.time <= clip->keys.back().time)
            throw Fault{f + ".t", "keys must move forward along the slide"};
        if (k > 0)
            for (size_t b = 0; b < bones.size(); ++b) {
                // Compared as Euler angles per axis, because a quaternion no longer tells 270
                // degrees from -90. Going from 0 to 270 is refused, while 0, 135, 270 passes, and
                // so does a turn of exactly 180.
                const Vec3 d = keys[k].angles[b] - keys[k - 1].angles[b];
                if (std::fabs(d.x) > 180 || std::fabs(d.y) > 180 || std::fabs(d.z) > 180)
                    throw Fault{f + (b == 0 ? ".rotation" : ".bones." + bones[b]),
                                "turns more than 180 degrees from the key before; add a key "
                                "between"};
            }
        clip->keys.push_back(std::move(key));
    }
    return clip;
}

}  // namespace

// Returns null for a state without a clip. The pointer shares ownership, so the clip outlives the
// library if the caller keeps it.
std::shared_ptr<const PoseClip> PoseLibrary::Find(std::string_view state) const {
    auto it = clips_.find(state);
    return it == clips_.end() ? nullptr : it->second;
}

bool PoseLibrary::ParseText(std::string_view text, std::string_view fileName,
                            const std::vector<std::string>& bones,
                            std::vector<std::string>& faults) {
    // Comments in the text are accepted, and bad syntax comes back as a discarded value instead of
    // an exception.
    const Json doc = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false,
                                 /*ignore_comments=*/true);
    if (doc.is_discarded()) {
        // Clips from an earlier parse go too, so a failed reload doesn't leave old moves behind.
        clips_.clear();
        faults.push_back(std::string(fileName) + ": not valid JSON");
        return false;
    }
    return Parse(doc, fileName, bones, faults);
}

// Replaces the library's clips with those of the document. Faults are appended to the caller's
// list, and the result is true if this call added none. A false result can still leave usable
// clips: a fault in one pose or move drops just that one, while a fault in the overall structure
// empties the library.
bool PoseLibrary::Parse(const Json& doc, std::string_view fileName,
                        const std::vector<std::string>& bones, std::vector<std::string>& faults) {
    clips_.clear();
    const std::string file(fileName);
    const size_t faultsBefore = faults.size();
    auto report = [&](const Fault& f) { faults.push_back(file + ": " + f.field + ": " + f.what); };
    try {
        if (!doc.is_object()) throw Fault{"(top)", "expected an object"};
        EulerPose neutral;
        neutral.angles.assign(bones.size(), Vec3{});
        std::map<std::string, EulerPose, std::less<>> named;
        std::set<std::string, std::less<>> broken;
        if (auto p = doc.find("poses"); p != doc.end()) {
            if (!p->is_object()) throw Fault{"poses", "expected an object of named poses"};
            RequireAtMost(*p, "poses", kMaxNamedPoses, "poses");
            for (auto it = p->begin(); it != p->end(); ++it) {
                try {
                    // Starts from a copy of the neutral pose, with all angles at zero, so
                    // unmentioned bones have a defined value.
                    EulerPose pose = neutral;
                    ReadPoseFields(*it, "poses." + it.key(), bones, named, broken, pose, false);
                    named[it.key()] = pose;
                } catch (const Fault& f) {
                    report(f);
                    // Remembered by name so that a key using this pose gets a fault pointing back
                    // here.
                    broken.insert(it.key());
                }
            }
        }
        auto moves = doc.find("moves");
        // Unlike "poses", which may be absent, a document without moves is refused as a whole.
        if (moves == doc.end() || !moves->is_object())
            throw Fault{"moves", "expected an object of moves"};
        RequireAtMost(*moves, "moves", kMaxMoves, "moves");
        for (auto it = moves->begin(); it != moves->end(); ++it) {
            const std::string field = "moves." + it.key();
            try {
                if (!it->is_array() || it->size() < 2)
                    throw Fault{field, "expected a list of two or more key poses"};
                RequireAtMost(*it, field, kMaxKeysPerMove, "key poses");
                std::vector<EulerPose> keys;
                for (size_t k = 0; k < it->size(); ++k) {
                    // Keys don't inherit from the key before them; each starts at neutral and
                    // takes over a named pose if it asks for one.
                    EulerPose pose = neutral;
                    ReadPoseFields((*it)[k], field + "[" + std::to_string(k) + "]", bones, named,
                                   broken, pose, true);
                    keys.push_back(pose);
                }
                // The right side is evaluated first, so a fault in BuildClip leaves no entry under
                // the move's name.
                clips_[it.key()] = BuildClip(keys, bones, field);
            } catch (const Fault& f) {
                report(f);
            }
        }
    } catch (const Fault& f) {
        // Faults that reach this level concern the whole document, so nothing is kept.
        clips_.clear();
        report(f);
    }
    return faults.size() == faultsBefore;
}

// Returns an empty library if the file can't be loaded. Faults inside it are logged one by one,
// and the clips that did parse are kept.
PoseLibrary LoadPoseLibrary(const std::filesystem::path& path,
                            const std::vector<std::string>& bones) {
    PoseLibrary library;
    const auto document = LoadJsonFile(path);
    if (!document) return library;  // the reader logged why
    std::vector<std::string> faults;
    library.Parse(*document, path.filename().string(), bones, faults);
    for (const std::string& fault : faults)
        Log::Error("Pose clips: {}", fault);
    return library;
}

// The first mode in enumeration order that has a clip, so the choice is the same for every missing
// move; empty if no mode has one.
std::optional<PlayerMode> StandInMove(const PoseLibrary& library) {
    for (int m = 0; m < kPlayerModeCount; ++m) {
        const auto mode = static_cast<PlayerMode>(m);
        if (library.Find(PlayerModeUtils::getAnimationName(mode))) return mode;
    }
    return std::nullopt;
}

std::shared_ptr<const PoseClip> PlayedClip(const PoseLibrary& library, PlayerMode mode) {
    if (auto own = library.Find(PlayerModeUtils::getAnimationName(mode))) return own;
    const auto standIn = StandInMove(library);
    return standIn ? library.Find(PlayerModeUtils::getAnimationName(*standIn)) : nullptr;
}

const PoseLibrary& Poses() {
    // Loaded on the first call and kept for the life of the program, so later edits to the file
    // are not picked up and the gaps below are logged once.
    static const PoseLibrary library = [] {
        PoseLibrary lib = LoadPoseLibrary(ContentFile("poses.json"), RigBoneNames());
        const auto standIn = StandInMove(lib);
        for (int m = 0; m < kPlayerModeCount; ++m) {
            const std::string state = PlayerModeUtils::getAnimationName(static_cast<PlayerMode>(m));
            // The gap is just reported here; the library stays without an entry, and PlayedClip
            // makes the substitution when asked.
            if (lib.Find(state)) continue;
            if (standIn)
                Log::Error("Pose clips: poses.json: moves.{}: no clip; the move plays {} instead",
                           state, PlayerModeUtils::getAnimationName(*standIn));
            else
                Log::Error("Pose clips: poses.json: moves.{}: no clip; the move stands still",
                           state);
        }
        return lib;
    }();
    return library;
}

}  // namespace pp

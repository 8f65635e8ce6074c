#include "content/PoseLibrary.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "content/CharacterRig.h"
#include "content/ContentPaths.h"
#include "core/PlayerMode.h"
#include "platform/json/Json.h"
#include "platform/scene/Log.h"

namespace pp {
namespace {

struct Fault {
    std::string field;
    std::string what;
};

// A key pose while it is read: Euler angles per bone, the root's offset.
struct EulerPose {
    std::vector<Vec3> angles;  // aligned with the rig's bones
    Vec3 offset{};
    float t = -1;  // unset
};

Vec3 ReadVec3(const Json& v, const std::string& field) {
    if (!v.is_array() || v.size() != 3) throw Fault{field, "expected [x, y, z]"};
    Vec3 out;
    float* c[3] = {&out.x, &out.y, &out.z};
    for (size_t i = 0; i < 3; ++i) {
        if (!v[i].is_number()) throw Fault{field, "expected [x, y, z] numbers"};
        const double d = v[i].get<double>();
        if (!std::isfinite(d)) throw Fault{field, "not a finite number"};
        *c[i] = static_cast<float>(d);
    }
    return out;
}

int BoneIndex(const std::vector<std::string>& bones, std::string_view name) {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i] == name) return static_cast<int>(i);
    return -1;
}

// Applies the fields of `v` (an object) over `pose`.
void ReadPoseFields(const Json& v, const std::string& field, const std::vector<std::string>& bones,
                    const std::map<std::string, EulerPose, std::less<>>& named, EulerPose& pose,
                    bool isKey) {
    if (!v.is_object()) throw Fault{field, "expected an object"};
    for (auto it = v.begin(); it != v.end(); ++it) {
        const std::string& key = it.key();
        const std::string f = field + "." + key;
        if (key == "pose" && isKey) {
            if (!it->is_string()) throw Fault{f, "expected a pose name"};
            auto p = named.find(it->get<std::string>());
            if (p == named.end())
                throw Fault{f, "no pose named \"" + it->get<std::string>() + "\""};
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
            if (!it->is_number()) throw Fault{f, "expected a number in 0..1"};
            pose.t = it->get<float>();
            if (!(pose.t >= 0 && pose.t <= 1)) throw Fault{f, "expected a number in 0..1"};
        } else if (key == "offset") {
            pose.offset = ReadVec3(*it, f);
        } else if (key == "rotation") {
            pose.angles[0] = ReadVec3(*it, f);
        } else if (key == "bones") {
            if (!it->is_object()) throw Fault{f, "expected an object of bone rotations"};
            for (auto b = it->begin(); b != it->end(); ++b) {
                const int i = BoneIndex(bones, b.key());
                if (i < 0) throw Fault{f + "." + b.key(), "no such bone"};
                pose.angles[i] = ReadVec3(*b, f + "." + b.key());
            }
        } else if (key != "comment") {
            throw Fault{f, "unknown field"};
        }
    }
}

std::shared_ptr<const PoseClip> BuildClip(const std::vector<EulerPose>& keys,
                                          const std::vector<std::string>& bones,
                                          const std::string& field) {
    auto clip = std::make_shared<PoseClip>();
    clip->bones = bones;
    const size_t n = keys.size();
    for (size_t k = 0; k < n; ++k) {
        PoseKey key;
        key.time = keys[k].t >= 0 ? keys[k].t : static_cast<float>(k) / static_cast<float>(n - 1);
        key.rootOffset = keys[k].offset;
        for (const Vec3& a : keys[k].angles)
            key.rotations.push_back(Quat::Euler(a));
        const std::string f = field + "[" + std::to_string(k) + "]";
        if (k == 0 && key.time != 0) throw Fault{f + ".t", "the first key sits at 0"};
        if (k + 1 == n && key.time != 1) throw Fault{f + ".t", "the last key sits at 1"};
        if (k > 0 && key.time <= clip->keys.back().time)
            throw Fault{f + ".t", "keys must move forward along the slide"};
        if (k > 0)
            for (size_t b = 0; b < bones.size(); ++b) {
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

std::shared_ptr<const PoseClip> PoseLibrary::Find(std::string_view state) const {
    auto it = clips_.find(state);
    return it == clips_.end() ? nullptr : it->second;
}

bool PoseLibrary::Parse(std::string_view text, std::string_view fileName,
                        const std::vector<std::string>& bones, std::string& error) {
    clips_.clear();
    const std::string file(fileName);
    Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        error = file + ": not valid JSON";
        return false;
    }
    try {
        if (!doc.is_object()) throw Fault{"(top)", "expected an object"};
        EulerPose neutral;
        neutral.angles.assign(bones.size(), Vec3{});
        std::map<std::string, EulerPose, std::less<>> named;
        if (auto p = doc.find("poses"); p != doc.end()) {
            if (!p->is_object()) throw Fault{"poses", "expected an object of named poses"};
            for (auto it = p->begin(); it != p->end(); ++it) {
                EulerPose pose = neutral;
                ReadPoseFields(*it, "poses." + it.key(), bones, named, pose, false);
                named[it.key()] = pose;
            }
        }
        auto moves = doc.find("moves");
        if (moves == doc.end() || !moves->is_object())
            throw Fault{"moves", "expected an object of moves"};
        for (auto it = moves->begin(); it != moves->end(); ++it) {
            const std::string field = "moves." + it.key();
            if (!it->is_array() || it->size() < 2)
                throw Fault{field, "expected a list of two or more key poses"};
            std::vector<EulerPose> keys;
            for (size_t k = 0; k < it->size(); ++k) {
                EulerPose pose = neutral;
                ReadPoseFields((*it)[k], field + "[" + std::to_string(k) + "]", bones, named, pose,
                               true);
                keys.push_back(pose);
            }
            clips_[it.key()] = BuildClip(keys, bones, field);
        }
    } catch (const Fault& f) {
        clips_.clear();
        error = file + ": " + f.field + ": " + f.what;
        return false;
    }
    return true;
}

const PoseLibrary& Poses() {
    static const PoseLibrary library = [] {
        PoseLibrary lib;
        const auto path = ContentFile("poses.json");
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            Log::Error("Pose clips: cannot read {}", path.string());
            return lib;
        }
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        if (!lib.Parse(text.str(), "poses.json", RigBoneNames(), error))
            Log::Error("Pose clips: {}", error);
        else
            for (int m = 0; m < kPlayerModeCount; ++m) {
                const std::string state =
                    PlayerModeUtils::getAnimationName(static_cast<PlayerMode>(m));
                if (!lib.Find(state))
                    Log::Error("Pose clips: poses.json: moves.{}: missing; the move stands still",
                               state);
            }
        return lib;
    }();
    return library;
}

}  // namespace pp

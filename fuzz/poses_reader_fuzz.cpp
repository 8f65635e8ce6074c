// Any bytes as data/poses.json: the reader must answer with clips and faults naming the file,
// never crash, hang or build something huge, and every clip it keeps must sample cleanly.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "content/CharacterRig.h"
#include "content/PoseLibrary.h"

namespace {

bool Finite(const pp::Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Finite(const pp::Quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

void CheckClip(const pp::PoseClip& clip, const std::vector<std::string>& bones) {
    const auto& keys = clip.keys;
    if (keys.size() < 2 || keys.size() > 64 || clip.bones != bones) std::abort();
    if (keys.front().time != 0 || keys.back().time != 1) std::abort();
    for (size_t k = 0; k < keys.size(); ++k) {
        if (k > 0 && !(keys[k].time > keys[k - 1].time)) std::abort();
        if (keys[k].rotations.size() != bones.size() || !Finite(keys[k].rootOffset)) std::abort();
        for (const pp::Quat& q : keys[k].rotations)
            if (!Finite(q)) std::abort();
    }
    // Anywhere on the slide, and past its ends, lands between two keys.
    for (float t : {-1.0f, 0.0f, 0.37f, 0.5f, 1.0f, 2.0f}) {
        size_t first = 0;
        float weight = -1;
        clip.Locate(t, first, weight);
        if (first + 1 >= keys.size() || !(weight >= 0 && weight <= 1)) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<std::string> bones = pp::RigBoneNames();
    pp::PoseLibrary library;
    std::vector<std::string> faults;
    const bool clean = library.ParseText(
        std::string_view(reinterpret_cast<const char*>(data), size), "poses.json", bones, faults);
    if (clean != faults.empty()) std::abort();
    for (const std::string& fault : faults)
        if (fault.rfind("poses.json: ", 0) != 0) std::abort();  // unnamed failure
    if (library.clips().size() > 100) std::abort();
    for (const auto& [name, clip] : library.clips())
        CheckClip(*clip, bones);
    return 0;
}

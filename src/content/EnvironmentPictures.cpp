#include "content/EnvironmentPictures.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "content/DecorKit.h"
#include "content/EnvironmentLooks.h"
#include "platform/render/SoftRender.h"
#include "platform/scene/Log.h"

namespace pp {
namespace {

// The runway where a place leaves it to the level: the Home floor's warm wood.
const Color kDefaultRunway{0.91f, 0.84f, 0.71f, 1};

// Standing on the runway a little above head height, looking down the track wider than the
// game's camera, so the scenery on both sides is in the picture.
SoftCamera PictureCamera() {
    SoftCamera camera;
    camera.position = {0, 1.7f, -2.0f};
    camera.rotation = Quat::Euler(4.0f, 0, 0);
    camera.fieldOfView = 60.0f;
    return camera;
}

std::vector<uint8_t> PaintPicture(const EnvironmentLook& look) {
    MeshBatch scenery;
    look.build(scenery, 0);
    const MeshRef segment = scenery.Finish("Picture-scenery");
    MeshBatch runway;
    const Color floor = look.customFloor ? look.floor : kDefaultRunway;
    runway.Box({-decor::kRunwayHalfWidth, -0.1f, -4.0f}, {decor::kRunwayHalfWidth, 0, 200.0f},
               floor);
    const MeshRef track = runway.Finish("Picture-runway");
    std::vector<SoftDraw> draws;
    draws.push_back({track.get(), Mat4::Identity(), {1, 1, 1, 1}});
    for (int i = 0; i < 3; ++i)
        draws.push_back(
            {segment.get(),
             Mat4::TRS({0, 0, decor::kNear + i * decor::kSegment}, Quat::Identity(), Vec3::One()),
             {1, 1, 1, 1}});
    return SoftRender(draws, PictureCamera(), LookSettings(look), kEnvironmentPictureSize,
                      kEnvironmentPictureSize);
}

// The picture's pixels, made once for the picture and its four tiles alike. Painting ahead makes
// them here, outside the images' own painting (which holds one lock for every image).
struct SharedPainting {
    const EnvironmentLook* look = nullptr;
    std::once_flag once;
    std::vector<uint8_t> rgba;
    bool started = false;  // by PaintEnvironmentPicturesAhead, under its lock

    const std::vector<uint8_t>& Pixels() {
        std::call_once(once, [this] { rgba = PaintPicture(*look); });
        return rgba;
    }
};

struct Entry {
    EnvironmentPictureSet set;
    std::shared_ptr<SharedPainting> painting;
};

Entry MakePictures(const EnvironmentLook& look) {
    auto painting = std::make_shared<SharedPainting>();
    painting->look = &look;
    EnvironmentPictureSet set;
    set.full = std::make_shared<UiImage>();
    set.full->PaintLater(kEnvironmentPictureSize, kEnvironmentPictureSize,
                         [painting](UiImage& image) { image.rgba = painting->Pixels(); });
    for (int slot = 0; slot < kEnvironmentTileSlots; ++slot) {
        set.tiles[slot] = std::make_shared<UiImage>();
        set.tiles[slot]->PaintLater(
            kEnvironmentTileSize, kEnvironmentTileSize, [painting, slot](UiImage& image) {
                const std::vector<uint8_t>& whole = painting->Pixels();
                const int left = (slot % 2) * kEnvironmentTileSize;
                const int top = (slot / 2) * kEnvironmentTileSize;
                const size_t row = static_cast<size_t>(kEnvironmentTileSize) * 4;
                image.rgba.resize(row * kEnvironmentTileSize);
                for (int y = 0; y < kEnvironmentTileSize; ++y) {
                    const size_t from =
                        (static_cast<size_t>(top + y) * kEnvironmentPictureSize + left) * 4;
                    std::memcpy(&image.rgba[y * row], &whole[from], row);
                }
            });
    }
    return {set, painting};
}

const Entry& EntryOf(Environment environment) {
    static const std::array<Entry, kEnvironmentCount> entries = [] {
        std::array<Entry, kEnvironmentCount> made;
        for (int i = 0; i < kEnvironmentCount; ++i)
            made[i] = MakePictures(LookOf(static_cast<Environment>(i)));
        return made;
    }();
    const int index = static_cast<int>(environment);
    if (index >= 0 && index < kEnvironmentCount) return entries[index];
    Log::Warning("No pictures of environment {}: showing {}'s", index,
                 EnvironmentName(Environment::Home));
    return entries[0];
}

}  // namespace

const EnvironmentPictureSet& EnvironmentPictures(Environment environment) {
    return EntryOf(environment).set;
}

void PaintEnvironmentPicturesAhead(Environment environment) {
    const Entry& entry = EntryOf(environment);
    // Made after the pictures, so at exit it goes first: it waits for a painting still running
    // before the pictures it paints go.
    struct Painters {
        std::mutex mutex;
        std::vector<std::thread> threads;
        ~Painters() {
            for (std::thread& t : threads)
                t.join();
        }
    };
    static Painters painters;
    std::lock_guard<std::mutex> lock(painters.mutex);
    if (entry.painting->started || entry.set.full->Painted()) return;
    entry.painting->started = true;
    painters.threads.emplace_back([painting = entry.painting] { painting->Pixels(); });
}

}  // namespace pp

/*
 * Borrows a camera for one frame: Snapshot aims it at the render texture and switches it on, and a
 * routine at the end of the frame restores both and passes the pixels to the callback. Without a
 * camera the callback gets null before Snapshot returns.
 */
#include "ui/SnapshotController.h"

#include <memory>
#include <utility>

#include "core/Hub.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Log.h"

namespace pp {

void SnapshotController::Awake() {
    if (!camera)
        if (IGameManager* gm = Hub()) camera = gm->camera.Get();
    if (!renderTexture) renderTexture = std::make_shared<RenderTexture>(kSize, kSize);
}

void SnapshotController::Snapshot(std::function<void(UiImageRef)> onSnapshotDone) {
    // Looks again for a camera or texture still unset; what is already set is kept.
    Awake();
    Camera* cam = camera.get();
    if (!cam) {
        Log::Error("SnapshotController on \"{}\" has no camera to take a picture with",
                   gameObject()->name());
        if (onSnapshotDone) onSnapshotDone(nullptr);
        return;
    }
    RenderTextureRef texture = renderTexture;
    texture->readBack = true;
    // The texture is reused and may hold an earlier picture, so only a count above this one proves
    // a new draw.
    const uint64_t before = texture->renderedFrames;
    RenderTextureRef previous = cam->target;
    const bool wasShown = cam->gameObject()->activeSelf();
    cam->target = texture;
    cam->gameObject()->SetActive(true);
    // The camera may be gone when the routine resumes, so it is looked up again through a handle.
    Handle<Camera> handle(cam);
    StartRoutine(Routine().WaitEndOfFrame().Then(
        [handle, texture, previous, wasShown, before, done = std::move(onSnapshotDone)] {
            if (Camera* c = handle.Get()) {
                c->target = previous;
                c->gameObject()->SetActive(wasShown);
            }
            UiImageRef picture;
            const size_t bytes = static_cast<size_t>(texture->width()) * texture->height() * 4;
            if (texture->renderedFrames > before && texture->pixels.size() == bytes) {
                picture = std::make_shared<UiImage>();
                picture->width = texture->width();
                picture->height = texture->height();
                picture->rgba = texture->pixels;
            }
            if (done) done(picture);
        }));
}

}  // namespace pp

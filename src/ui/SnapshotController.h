#pragma once
// Takes a picture of what a camera sees: the camera draws one frame into a render texture whose
// pixels are read back, and the picture is handed over as an interface image. Without a
// renderer (a headless run) nothing is drawn and the picture handed over is null.

#include <functional>

#include "platform/render/RenderTexture.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectPtr.h"
#include "platform/ui/UiDrawList.h"

namespace pp {

class Camera;

class SnapshotController : public Cloneable<SnapshotController> {
  public:
    static constexpr int kSize = 256;  // the render texture made when none is given

    ObjectPtr<Camera> camera;        // the scene's camera when not set
    RenderTextureRef renderTexture;  // made when not set

    // The picture of the end of this frame, to `onSnapshotDone` (null when nothing was drawn).
    // A camera that was switched off is switched on for that frame only.
    void Snapshot(std::function<void(UiImageRef)> onSnapshotDone);

  protected:
    void Awake() override;
};

}  // namespace pp

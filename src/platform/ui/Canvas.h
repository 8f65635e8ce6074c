#pragma once
// The root of an interface: lays its children out on a reference resolution (portrait
// 1080 × 1920) scaled to the window, keeping the aspect ratio. Several canvases draw in order
// of `sortingOrder`, then creation.

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace pp {

class Engine;

enum class CanvasScaleMode {
    MatchWidth,   // the reference width fills the window's width
    MatchHeight,  // the reference height fills the window's height
    Fit,          // the whole reference rectangle fits inside the window
};

class Canvas : public Cloneable<Canvas> {
  public:
    float referenceWidth = 1080;
    float referenceHeight = 1920;
    CanvasScaleMode scaleMode = CanvasScaleMode::Fit;
    int sortingOrder = 0;

    // Window pixels per canvas unit.
    float ScaleFor(int windowWidth, int windowHeight) const;

    // The active canvases of `engine`, in drawing order, into `out` (emptied first; a buffer
    // kept by the caller, so a frame or a touch allocates nothing).
    static void ActiveCanvases(const Engine& engine, std::vector<Canvas*>& out);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace pp

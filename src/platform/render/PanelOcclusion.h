#pragma once
// Draws hidden wholly behind an opaque panel (see PanelOccluder) are left out of a camera's
// queue: the walls down the row, and the furniture and people beside them, stand behind the front
// wall and show only through its hole, yet cost software GL their vertices, their triangles and a
// depth test on every pixel they cover.

#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/RenderQueue.h"

namespace pp {

// An opaque draw's panel as a camera sees it: its corners and the box around its openings on the
// screen (normalised device coordinates), and its plane in the world.
struct ScreenPanel {
    const MeshRenderer* renderer = nullptr;
    Vec2 corners[4];
    Vec2 openMin{1, 1}, openMax{0, 0};
    Vec3 point{}, normal{};
    float eyeSide = 0;  // the eye's signed distance from the plane
};

// False when the draw has no panel, is see-through, or its panel does not lie wholly in front of
// the eye (then it hides nothing this frame).
bool ProjectPanel(const CameraView& view, const DrawItem& item, ScreenPanel& out);

// Whether every corner of the box `local` placed by `world` lies beyond the panel's plane, in front
// of the eye, and on the screen inside the panel and outside the box around its openings: then
// the panel hides what the box holds.
bool HiddenBehind(const CameraView& view, const ScreenPanel& panel, const Bounds& local,
                  const Mat4& world);
// The same for a draw, which its own panel never hides.
bool HiddenBehind(const CameraView& view, const ScreenPanel& panel, const DrawItem& item);
bool HiddenBehindAny(const CameraView& view, const std::vector<ScreenPanel>& panels,
                     const Bounds& local, const Mat4& world);

// Drops the draws that a panel of another draw in `items` hides, keeping the order of the rest;
// `panels` keeps the panels for what else the camera draws (the texts in the world).
void DropHiddenDraws(const CameraView& view, std::vector<DrawItem>& items,
                     std::vector<ScreenPanel>& panels);

}  // namespace pp

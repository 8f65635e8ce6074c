#pragma once
// Draws a few meshes into CPU pixels, lit, fogged and under the sky the way the window's renderer
// does it. The game makes pictures of its own 3D content with it (an environment's picture and
// its tiles): they need no GPU, so a headless run and a window get the same pixels, and they are
// made once, off the frame, whatever backend draws the frames.

#include <cstdint>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/RenderSettings.h"

namespace pp {

class Mesh;

struct SoftCamera {
    Vec3 position{};
    Quat rotation = Quat::Identity();  // looks along its +z
    float fieldOfView = 40;            // vertical, degrees
    float nearClip = 0.1f;
};

struct SoftDraw {
    const Mesh* mesh = nullptr;  // made first if it is made later (Mesh::Realize)
    Mat4 world;
    Color tint{1, 1, 1, 1};  // multiplies the vertex colours, as a material's "_Color" does
};

// `width` × `height` RGBA8 pixels, rows top first, opaque; each pixel averages `supersample`²
// samples so the edges are smooth.
std::vector<uint8_t> SoftRender(const std::vector<SoftDraw>& draws, const SoftCamera& camera,
                                const RenderSettingsState& look, int width, int height,
                                int supersample = 2);

}  // namespace pp

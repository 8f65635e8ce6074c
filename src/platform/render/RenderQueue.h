#pragma once
// The backend-neutral half of drawing a frame: which cameras draw, in which order, with which
// matrices, and which mesh renderers each one draws in which order (opaques grouped by material
// nearest first, then see-through ones back to front). No GPU calls here, so it is tested headless.

#include <vector>

#include "platform/math/Math.h"

namespace pp {

class Engine;
class Camera;
class Mesh;
class Material;
class MeshRenderer;

struct CameraView {
    Camera* camera = nullptr;
    Vec3 position{};
    Vec3 forward{0, 0, 1}, right{1, 0, 0}, up{0, 1, 0};
    Mat4 view, projection, viewProjection;
    float tanHalfFovY = 1, aspect = 1;
};

struct DrawItem {
    const MeshRenderer* renderer = nullptr;
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    const Mat4* world = nullptr;  // the transform's cached matrix, valid for this frame
    float distance = 0;           // along the view direction, for the see-through order
    bool transparent = false;
};

// World to camera space: x right, y up, z along the camera's forward.
Mat4 ViewMatrix(Vec3 position, Quat rotation);
// Camera space to clip space with the camera looking along +z; depth -1..1 from near to far.
Mat4 PerspectiveMatrix(float fovYDegrees, float aspect, float nearClip, float farClip);
// The inverse transpose of the upper 3x3 (normals under non-uniform scale), column-major.
void NormalMatrix(const Mat4& world, float out[9]);

CameraView MakeCameraView(Camera& camera, float aspect);

// The world point `depth` in front of the camera (along its forward) under the window pixel
// `pixel` (x right, y down) of a `width` × `height` window.
Vec3 ScreenToWorldPoint(Camera& camera, Vec2 pixel, float depth, int width, int height);

// Every fog mode as one expression of the view depth d:
//   clamp(linearScale * d + linearOffset, 0, 1) * 2^(-expRate * d - (exp2Rate * d)^2)
// (no fog: 1 everywhere).
struct FogTerms {
    float linearScale = 0, linearOffset = 1, expRate = 0, exp2Rate = 0;
};
struct RenderSettingsState;
FogTerms MakeFogTerms(const RenderSettingsState& settings);
// The fraction of a surface's own colour left at depth d (1: no fog).
float FogFactor(const FogTerms& terms, float depth);

// Active, enabled cameras, lowest depth first (creation order among equals).
void CollectCameras(Engine& engine, std::vector<Camera*>& out);
// The same from the active cameras found already (in creation order).
void OrderCameras(std::vector<Camera*>& cameras);

// A material is drawn see-through when its "_Color" alpha is below 1.
bool IsTransparent(const Material& material);

// The longest of the matrix's three axes: what a bounding sphere's radius grows by.
float LargestScale(const Mat4& world);

// Whether a sphere lies wholly outside the view's frustum (before the near plane, past the far
// one, or beyond a side).
bool OutsideView(const CameraView& view, Vec3 centre, float radius);

// The draws of one camera: active enabled renderers with a mesh and a material on a layer in the
// camera's culling mask, not wholly outside its view nor hidden wholly behind an opaque panel
// (PanelOccluder) of another of them. Opaques first, grouped by material (the group
// with the nearest draw first), nearest first inside a group; then see-through draws, farthest
// first.
void BuildDrawQueue(const std::vector<MeshRenderer*>& renderers, const CameraView& view,
                    std::vector<DrawItem>& out);
struct ScreenPanel;
// The same, keeping the panels that hid draws for what else the camera draws.
void BuildDrawQueue(const std::vector<MeshRenderer*>& renderers, const CameraView& view,
                    std::vector<DrawItem>& out, std::vector<ScreenPanel>& panels);

}  // namespace pp

#include "gameplay/DebrisCulling.h"

#include <cmath>

#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"

namespace pp {

namespace {

// Room for a fever's worth of pieces, so that tracking them never grows the list in play.
constexpr size_t kExpectedPieces = 512;

constexpr float kPortraitAspect = 9.0f / 16.0f;

}  // namespace

void DebrisCulling::Awake() {
    live_.bodies.reserve(kExpectedPieces);
}

void DebrisCulling::Track(Rigidbody* body) {
    if (!body) {
        Log::Error("DebrisCulling: asked to watch no body");
        return;
    }
    live_.bodies.push_back(Handle<Rigidbody>(body));
}

bool DebrisCulling::OutForGood(Vec3 p, Vec3 v, float halfWidthTangent) {
    // Behind the camera and going on back.
    if (p.z < -kMargin && v.z <= 0) return true;
    // Outside the wedge of the view's width, and its distance out, |x| - t z at least, can only
    // grow: x and z move in straight lines, as gravity pulls along y.
    const float side = p.x >= 0 ? 1.0f : -1.0f;
    const float out = side * p.x - halfWidthTangent * p.z;
    const float outward = side * v.x - halfWidthTangent * v.z;
    return out > kMargin && outward >= 0;
}

void DebrisCulling::FixedUpdate() {
    if (live_.bodies.empty()) return;
    const auto* camera = GetComponent<Camera>();
    if (!camera) {
        Log::Error("DebrisCulling on {}: no camera to see by", gameObject()->name());
        live_.bodies.clear();
        return;
    }
    const int w = Input::screenWidth(), h = Input::screenHeight();
    const float aspect =
        w > 0 && h > 0 ? static_cast<float>(w) / static_cast<float>(h) : kPortraitAspect;
    const float halfWidthTangent = std::tan(camera->fieldOfView * 0.5f * kDeg2Rad) * aspect;
    const Vec3 eye = transform().position();
    const Quat toCamera = transform().rotation().Inverse();
    std::vector<Handle<Rigidbody>>& bodies = live_.bodies;
    for (size_t i = 0; i < bodies.size();) {
        Rigidbody* body = bodies[i].Get();
        bool done = !body;
        if (body && !body->isKinematic() && !body->IsSleeping()) {
            const Vec3 p = toCamera * (body->transform().position() - eye);
            const Vec3 v = toCamera * body->velocity();
            if (OutForGood(p, v, halfWidthTangent)) {
                // Out of the world and the picture until its wall's lifetime takes it.
                body->gameObject()->SetActive(false);
                done = true;
            }
        }
        if (done) {
            bodies[i] = bodies.back();
            bodies.pop_back();
        } else {
            ++i;
        }
    }
}

}  // namespace pp

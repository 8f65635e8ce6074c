#pragma once
// Takes out of the world the loose pieces of a smashed wall that can never be seen again: gone
// out of the camera's view sideways and still heading away from it, or behind the camera and
// going on back. The camera stays put, gravity pulls only down and the pieces pass through each
// other, so such a piece cannot come back into the picture; the walls that might still meet it
// move toward the camera, which keeps it out. Three pieces in four that fly after a fever smash
// are such pieces, and each cost every step until its wall's lifetime ended. Put to sleep
// instead, they cost as much again: the walls sweeping through them kept their pairs busy. On
// the game camera, next to its Camera.

#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/PerInstance.h"

namespace pp {

class Rigidbody;

class DebrisCulling : public Cloneable<DebrisCulling> {
  public:
    // How far a piece's centre must be outside the view before it counts as out: more than
    // the half-size of the largest piece.
    static constexpr float kMargin = 1.0f;

    void Awake() override;
    void FixedUpdate() override;
    // A piece set free; it is watched until it goes out of sight for good or is destroyed.
    void Track(Rigidbody* body);
    size_t tracked() const { return live_.bodies.size(); }

    // In the camera's frame (looking along +z), with the tangent of the view's half-width angle:
    // whether a point moving at `velocity` is out of the view and can only get further out.
    static bool OutForGood(Vec3 position, Vec3 velocity, float halfWidthTangent);

  private:
    struct Live {
        std::vector<Handle<Rigidbody>> bodies;
    };
    PerInstance<Live> live_;
};

}  // namespace pp

#pragma once
// A slow-motion zone on a wall of the level's row: a trigger that moves with the row, from
// `length` metres before the wall to the wall's plane, so the run slows while the wall comes up
// and gets its speed back as the wall clears the body, well before the gates behind it.

namespace pp {

class GameObject;
class SlowMotion;
class Transform;

// A zone beside `wall` under `row` (the wall's parent), slowing the walls to `speed`.
SlowMotion* AddSlowMotionZone(Transform& row, const GameObject& wall, float speed, float length);

}  // namespace pp

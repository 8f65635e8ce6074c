#pragma once
// The short interface animations the screens play for their animator states.

namespace pp {

class Transform;

// Grows from nothing to full size with a slight overshoot, after `delay` seconds.
void PopIn(Transform& t, float delay = 0, float duration = 0.35f);
// Breathes between full size and a little larger, for ever.
void Pulse(Transform& t, float amount = 0.06f, float period = 0.9f);
// Slides back and forth along x by `distance` canvas units around where it is, for ever.
void SlideHint(Transform& t, float distance, float period = 1.2f);
// Shrinks away.
void ShrinkOut(Transform& t, float duration = 0.2f);

}  // namespace pp

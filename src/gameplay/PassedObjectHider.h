#pragma once
// Passed walls and gates waiting to be hidden: each goes a set time after its passage, or as soon
// as it is far enough past the judging line, whichever comes first. A plain list the stencil
// handler checks every frame, with room kept for the level's whole row, so that a passage
// allocates nothing (two timed routines per wall did).

#include <cstddef>
#include <vector>

#include "platform/scene/Handle.h"

namespace pp {

class GameObject;

class PassedObjectHider {
  public:
    // Room for `count` objects waiting at once.
    void Reserve(std::size_t count) { entries_.reserve(count); }
    // `object` is hidden at game time `hideAt`, or earlier once below the line Update is given.
    void Add(GameObject* object, double hideAt);
    // Hides every waiting object due at game time `now` or whose world z is below `hideBelowZ`,
    // and forgets those already gone.
    void Update(double now, float hideBelowZ);
    std::size_t waiting() const { return entries_.size(); }

  private:
    struct Entry {
        Handle<GameObject> object;
        double hideAt;
    };
    std::vector<Entry> entries_;
};

}  // namespace pp

#pragma once
// What a pass-test ray may meet besides a wall: something the character smashes on the way.

namespace pp {

class ICollided {
  public:
    virtual ~ICollided() = default;
    // Be smashed.
    virtual void OnCollision() = 0;
    // Whether meeting this ends a perfect streak (a plain person does; piles and props do not).
    virtual bool BreakStreak() = 0;
};

}  // namespace pp

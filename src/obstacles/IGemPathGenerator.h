#pragma once
// Chooses the gem path templates laid in front of the walls.

namespace pp {

class GameObject;

class IGemPathGenerator {
  public:
    virtual ~IGemPathGenerator() = default;
    // A gem path template, or nullptr when there is none to offer.
    virtual const GameObject* GetRandomPath() = 0;
};

}  // namespace pp

#pragma once
// Chooses the gem path templates laid in front of the walls.

#include <string_view>

namespace pp {

class GameObject;

class IGemPathGenerator {
  public:
    virtual ~IGemPathGenerator() = default;
    // A gem path template, or nullptr when there is none to offer.
    virtual const GameObject* GetRandomPath() = 0;
    // The template of that name, or nullptr when there is none.
    virtual const GameObject* FindPath(std::string_view name) const = 0;
};

}  // namespace pp

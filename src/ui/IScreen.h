/*
 * Lets callers show a screen without knowing its concrete class.
 */
#pragma once

namespace pp {

class IScreen {
  public:
    virtual ~IScreen() = default;
    virtual void ShowScreen() = 0;
};

}  // namespace pp

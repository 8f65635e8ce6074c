/*
 * Lets callers show a modal without knowing its concrete class.
 */
#pragma once

namespace pp {

class IModal {
  public:
    virtual ~IModal() = default;
    virtual void ShowModal() = 0;
};

}  // namespace pp

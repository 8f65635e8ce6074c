#pragma once
// What the fever manager tells the fever gauge of the interface when a fever starts. The gauge
// lives in ui/, above this folder, so the manager knows it only through this face.

namespace pp {

class IFeverBar {
  public:
    // Shown full, draining to empty over `duration` seconds.
    virtual void PlayFever(float duration) = 0;

  protected:
    IFeverBar() = default;
    IFeverBar(const IFeverBar&) = default;
    IFeverBar& operator=(const IFeverBar&) = default;
    ~IFeverBar() = default;
};

}  // namespace pp

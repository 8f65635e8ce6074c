#pragma once
// The wallet total as a number, kept up to date with every gain and loss.

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace pp {

class GemsManager;
class Text;

class TotalGemsDisplayer : public Cloneable<TotalGemsDisplayer> {
  public:
    Text* text = nullptr;

    void TotalGemsChanged();

  protected:
    void Awake() override;
    void Start() override;

  private:
    GemsManager* Gems();
    Handle<GemsManager> m_GemsManager;
};

}  // namespace pp

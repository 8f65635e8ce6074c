#pragma once
// The wallet total as a number, kept up to date with every gain and loss.

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/ObjectPtr.h"

namespace pp {

class GemsManager;
class Text;

class TotalGemsDisplayer : public Cloneable<TotalGemsDisplayer> {
  public:
    ObjectPtr<Text> text;

    void TotalGemsChanged();

  protected:
    void Awake() override;
    void Start() override;

  private:
    GemsManager* Gems();
    Handle<GemsManager> gems_;
};

}  // namespace pp

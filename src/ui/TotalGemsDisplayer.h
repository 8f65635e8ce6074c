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
    // When set, a total too wide for this many canvas units is written smaller, down from
    // `fullFontSize`, so a long number never runs over the icon beside it.
    float fitWidth = 0;
    float fullFontSize = 0;

    void TotalGemsChanged();

  protected:
    void Awake() override;
    void Start() override;

  private:
    GemsManager* Gems();
    void FitText();
    Handle<GemsManager> gems_;
};

}  // namespace pp

#pragma once
// One outfit variant of a character ("TCP_Female_Pants_11A" ...): an object directly under the
// character whose shown state switches its pieces, which sit on the bones they dress (a pant leg
// on each thigh and shin) so the pose moves them. Showing or hiding the variant object shows or
// hides every piece; hiding the whole character leaves the pieces' own state alone.

#include <string>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/PerInstance.h"

namespace pp {

class GameObject;

class OutfitVariant : public Cloneable<OutfitVariant> {
  public:
    // Names of the piece objects, found under the variant's parent (the character).
    std::vector<std::string> pieceNames;

    OutfitVariant() = default;
    explicit OutfitVariant(std::vector<std::string> pieces) : pieceNames(std::move(pieces)) {}

    // The pieces take the variant object's own shown state.
    void Sync();
    // The pieces go whatever the variant's state (a skin dresses the character instead); Sync
    // brings them back.
    void HidePieces();

  protected:
    void Awake() override;
    void OnEnable() override { Sync(); }
    void OnDisable() override { Sync(); }

  private:
    void Resolve();
    // The pieces, found by name on first use; a clone finds its own.
    struct Live {
        std::vector<Handle<GameObject>> pieces;
        bool resolved = false;
    };
    PerInstance<Live> live_;
};

}  // namespace pp

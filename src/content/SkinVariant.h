#pragma once
// One skin variant of a character model: a child of the model's skins root (child i is skin i).
// Shown, it dresses the character: the default skin shows the model's own outfit, any other
// hides that outfit and shows its own pieces, which sit on the bones they dress so the pose moves
// them, and gives the body its skin's tone. Whichever variant is shown last has the whole say, so
// the order in which a switch hides and shows variants does not matter; hiding the whole
// character leaves the pieces' own state alone.

#include <string>
#include <vector>

#include "platform/render/Material.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/PerInstance.h"

namespace pp {

class GameObject;
class MeshRenderer;
class OutfitVariant;

class SkinVariant : public Cloneable<SkinVariant> {
  public:
    std::vector<std::string> pieceNames;  // this skin's own pieces, under the character's bones
    bool wearsOwnOutfit = false;          // the default skin
    MaterialRef bodyMaterial;             // the body's colour while this skin is worn

    // Dresses the character in this skin.
    void Apply();

  protected:
    void OnEnable() override { Apply(); }
    void OnDisable() override;

  private:
    void Resolve();
    void ShowPieces(bool shown);
    // Found by name on first use; a clone finds its own.
    struct Live {
        std::vector<Handle<GameObject>> pieces;
        std::vector<Handle<GameObject>> ownHeadwear;  // the model's "Hair" and "Accessories"
        std::vector<Handle<OutfitVariant>> ownOutfit;
        std::vector<Handle<MeshRenderer>> body;
        bool resolved = false;
    };
    PerInstance<Live> live_;
};

}  // namespace pp

/*
 * Builds one child per skin under a character's skins root and, for the manager, one PlayerSkin
 * per skin. Both loops follow the SkinList's order, so index i means the same skin in playerSkins
 * and under each root. Pieces hang from the bones, not from their variant, which finds them by the
 * names recorded here. AddSkinVariants must have run on the player's characters before WireSkins
 * looks for their roots.
 */
#include "content/SkinVariants.h"

#include <memory>

#include "collections/PlayerSkin.h"
#include "collections/SkinsManager.h"
#include "content/CharacterRig.h"
#include "content/SkinVariant.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"

namespace pp {
namespace {

constexpr OutfitPart kParts[] = {OutfitPart::Pants, OutfitPart::Shirt, OutfitPart::Shoes,
                                 OutfitPart::Hair, OutfitPart::Accessory};

// A new material on each call, so recolouring one leaves the others alone.
MaterialRef Colored(const std::string& name, Color c) {
    auto m = std::make_shared<Material>(name);
    m->SetColor(c);
    return m;
}

void AddVariant(Engine& engine, GameObject& character, Transform& root, const SkinLook& look,
                const MaterialRef& ownBody) {
    GameObject* variant = engine.CreateGameObject(look.name, &root);
    variant->SetLayer(kCharacterLayer);
    auto* skin = variant->AddComponent<SkinVariant>();
    skin->wearsOwnOutfit = look.wearsOwnOutfit;
    // Skins without a tone, the default included, carry ownBody explicitly: otherwise the body
    // would keep the tone of the skin worn before.
    skin->bodyMaterial =
        look.skinTone ? Colored(character.name() + "_Skin_" + look.name, *look.skinTone) : ownBody;
    if (look.wearsOwnOutfit) return;
    for (OutfitPart part : kParts) {
        const SkinOutfitChoice& choice = look.Choice(part);
        const std::vector<RigPiece> pieces = OutfitStylePieces(part, choice.style);
        if (pieces.empty()) continue;  // "none"
        const MaterialRef material =
            Colored(character.name() + "_" + look.name + "_" + choice.style, choice.color);
        for (size_t i = 0; i < pieces.size(); ++i) {
            Transform* bone = character.transform().FindInDescendants(pieces[i].bone);
            if (!bone) continue;  // every style names bones of the rig
            // Piece 1 of style "cap" in skin "Red" becomes "Skin_Red_cap_1". The number is the
            // place in the style's list, so a missing bone leaves a gap.
            const std::string name =
                "Skin_" + look.name + "_" + choice.style + "_" + std::to_string(i);
            GameObject* piece = engine.CreateGameObject(name, bone);
            piece->SetLayer(kCharacterLayer);
            piece->AddComponent<MeshRenderer>(
                pieces[i].mesh, pieces[i].color ? Colored(name, *pieces[i].color) : material);
            // Pieces sit outside the variant's own subtree, so switching the variant off would not
            // hide them by itself.
            piece->SetActive(false);
            skin->pieceNames.push_back(name);
        }
    }
}

}  // namespace

GameObject* AddSkinVariants(Engine& engine, GameObject& character, const SkinList& list) {
    GameObject* root = engine.CreateGameObject(kSkinsRootName, &character.transform());
    root->SetLayer(kCharacterLayer);
    Transform* hips = character.transform().Find("Hips");
    auto* hipsRenderer = hips ? hips->gameObject()->GetComponent<MeshRenderer>() : nullptr;
    // Read before any variant is built, since applying a toned one replaces materials on the body.
    const MaterialRef ownBody = hipsRenderer ? hipsRenderer->sharedMaterial() : nullptr;
    for (const SkinLook& look : list.skins)
        AddVariant(engine, character, root->transform(), look, ownBody);
    // The default skin, first in the list, is what a model wears until a skin is shown.
    for (int i = 0; i < root->transform().childCount(); ++i)
        root->transform().GetChild(i)->gameObject()->SetActive(i == 0);
    return root;
}

void WireSkins(Engine& engine, SkinsManager& skins, GameObject& player, const SkinList& list) {
    skins.defaultSkinName = list.defaultSkinName;
    GameObject* holder = engine.CreateGameObject("PlayerSkins");
    for (const SkinLook& look : list.skins) {
        auto* skin =
            engine.CreateGameObject(look.name, &holder->transform())->AddComponent<PlayerSkin>();
        skin->name = look.name;
        skin->price = look.price;
        // Appends: a second call on the same manager would list each skin twice.
        skins.playerSkins.push_back(skin);
    }
    // Characters without a skins root are passed over; just a player with none at all is reported.
    for (Transform* character : player.transform().children())
        if (Transform* root = character->Find(kSkinsRootName))
            skins.skinsRoot.push_back(root->gameObject());
    if (skins.skinsRoot.empty())
        Log::Error("Player \"{}\" has no skin variants: skins cannot be shown", player.name());
}

}  // namespace pp

#include "content/PlayerBuilder.h"

#include "content/SkinVariants.h"

#include "gameplay/Player.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Handle.h"

namespace pp {

namespace {

// What touches the track's pickups and the demo's finish line is the body itself: every part
// with a collider carries the player's tag, not only the root that holds the parts.
void TagBody(Transform& t) {
    if (t.gameObject()->GetComponent<Collider>()) t.gameObject()->SetTag("Player");
    for (Transform* child : t.children())
        TagBody(*child);
}

// The player's prototype, built once per engine: every level's scene clones it.
GameObject* BuildPrototype(Engine& engine) {
    GameObject* root = engine.CreatePrototype("Player");
    root->SetTag("Player");

    // Default outfits: the first entries of each character's tables.
    CharacterLook first;
    first.skin = Color::FromRgb(0xf3c4a0);
    first.hair = "TCP_Female_Hairstyle_10A";
    first.pants = "TCP_Female_Pants_11A";
    first.shirt = "TCP_Female_Shirt_11E";
    first.shoes = "TCP_Female_Shoes_11A";
    first.accessory = "Headband";
    CharacterLook second;
    second.skin = Color::FromRgb(0x8d5a3b);
    second.hair = "TCP_Female_Hairstyle_10B";
    second.pants = "TCP_Female_Pants_11A";
    second.shirt = "TCP_Female_Shirt_11E";
    second.shoes = "TCP_Female_Shoes_11E";
    second.accessory = "Glasses";

    const CharacterParts c1 = BuildCharacter(engine, &root->transform(), "Character1", {}, first);
    // Hidden until a two-character mode shows it; its bodies join the physics then.
    const CharacterParts c2 = BuildCharacter(engine, &root->transform(), "Character2",
                                             {kCharacterSpacing, 0, 0}, second, false);

    const SkinList& skins = *LoadSkinList();
    AddSkinVariants(engine, *c1.root, skins);
    AddSkinVariants(engine, *c2.root, skins);

    TagBody(*c1.hips);
    TagBody(*c2.hips);

    auto* player = root->AddComponent<Player>();
    player->boneRoots = {c1.hips, c2.hips};
    player->p1HairParent = c1.hairParent;
    player->p1AccessoriesParent = c1.accessoriesParent;
    player->p1HairString = first.hair;
    player->p1PantsString = first.pants;
    player->p1ShirtsString = first.shirt;
    player->p1ShoesString = first.shoes;
    player->p2HairParent = c2.hairParent;
    player->p2AccessoriesParent = c2.accessoriesParent;
    player->p2HairString = second.hair;
    player->p2PantsString = second.pants;
    player->p2ShirtsString = second.shirt;
    player->p2ShoesString = second.shoes;
    return root;
}

Handle<GameObject>& Cache() {
    static Handle<GameObject> prototype;
    return prototype;
}

}  // namespace

GameObject* BuildPlayer(Engine& engine, Transform* parent, Vec3 position) {
    GameObject* prototype = Cache().Get();
    if (!prototype || &prototype->engine() != &engine) {
        prototype = BuildPrototype(engine);
        Cache() = prototype;
    }
    GameObject* root = engine.Instantiate(*prototype, parent);
    root->transform().SetLocalPosition(position);
    return root;
}

}  // namespace pp

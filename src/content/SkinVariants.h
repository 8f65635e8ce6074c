#pragma once
// The skins on the player: under each character model a root "Skins" whose child i is the
// variant of skin i (SkinVariant), and one PlayerSkin object per skin that the skins manager
// lists, in the same order.

#include "content/SkinContent.h"

namespace pp {

class Engine;
class GameObject;
class SkinsManager;

constexpr const char* kSkinsRootName = "Skins";

// Builds the root of `character`'s skin variants (the default skin shown, the others hidden).
GameObject* AddSkinVariants(Engine& engine, GameObject& character, const SkinList& list);

// The skin list for the scene: a PlayerSkin per skin under one scene object, and every model's
// skins root of the live `player`.
void WireSkins(Engine& engine, SkinsManager& skins, GameObject& player, const SkinList& list);

}  // namespace pp

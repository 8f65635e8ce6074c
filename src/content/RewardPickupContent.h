#pragma once
// The reward pickup on the track: a gift box floating at the waist, which the character's body
// picks up like a gem (rewards/CollectableReward) and which grants one of the rewards of
// data/chests.json's "pickup".

namespace pp {

class Engine;
class GameObject;
struct ChestVariants;

// Built once per engine and cached; its rewards follow `variants`.
GameObject* BuildRewardPickupTemplate(Engine& engine, const ChestVariants& variants);

}  // namespace pp
